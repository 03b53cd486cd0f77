#pragma once

// How a stamp is named and captioned on the screens. A literal is a kana-row stamp when it is a
// well-formed kana-row key ("kana:katakana:kya"); anything else, a malformed kana key included, is
// named as a kanji stamp.

#include "data/progress/progress_records.h"
#include "domain/kana_table.h"
#include "l10n/app_localizations.h"

#include <QString>

namespace mirelto {

// The character on the seal: the literal, or the kana row's first kana.
QString stampGlyph(const StampRecord &stamp);
// The literal, or the row's kana joined by blanks and the system: "キャ キュ キョ (Katakana)".
QString stampName(const AppLocalizations &messages, const StampRecord &stamp);
QString stampSemanticLabel(const AppLocalizations &messages, const StampRecord &stamp);
QString stampObtainedSemanticLabel(const AppLocalizations &messages, const StampRecord &stamp,
                                   const QString &date);
QString kanaSystemLabel(const AppLocalizations &messages, KanaSystem system);

}  // namespace mirelto
