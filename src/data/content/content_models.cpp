/*
 * Derives display values from the stored content fields, applying the Italian-to-English fallback
 * and the kana normalisation on demand while the fields themselves stay as read.
 */
#include "data/content/content_models.h"

#include "domain/kana_text.h"

namespace mirelto {

QStringList KanjiData::allReadings() const { return onReadings + kunReadings; }

MeaningDisplay VocabData::meaning() const { return vocabMeaningDisplay(glossesEn, glossesIt); }

QString VocabData::readingGame() const { return normalizeKana(reading); }

bool SentenceData::hasItalian() const { return it && !isBlank(*it); }

QString SentenceData::translation() const { return hasItalian() ? *it : en; }

}  // namespace mirelto
