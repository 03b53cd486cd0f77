#pragma once

// The words of one read-word round: kana words (and the kana readings of N5 words written with
// kanji) that the learner can read with the kana introduced so far, at most 10, with a quota of
// katakana words, in random order. N4 kana words fill in only when the N5 ones run short.

#include "data/content/content_models.h"
#include "domain/kana_scope.h"
#include "domain/meaning_display.h"
#include "domain/random_source.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace mirelto {

class ContentRepository;
class ProgressRepository;

inline constexpr int kReadWordRoundMax = 10;
inline constexpr int kReadWordKatakanaQuota = 3;

struct ReadWord {
    QString kana;                  // the text shown and read
    std::optional<QString> kanji;  // the written form of a word written with kanji
    MeaningDisplay meaning;
    // The transcription shown as the answer; empty only for a word no round ever takes.
    QString canonicalRomaji() const;
    bool operator==(const ReadWord &) const = default;
};

ReadWord readWordFromVocab(const VocabData &vocab);

// Whether every syllable of the text is among the introduced kana: a combined syllable (きゃ)
// needs its own entry, a small tsu needs the syllable after it, the long mark needs a syllable
// before it.
bool isKanaSequenceIntroduced(const QString &text, const QSet<QString> &introduced);

QList<ReadWord> selectReadWordRound(const QSet<QString> &introduced, const QList<VocabData> &fallback,
                                    const QList<VocabData> &primary, RandomSource &random,
                                    KanaScope scope);

class ReadWordSource {
public:
    virtual ~ReadWordSource() = default;
    virtual QCoro::Task<QList<ReadWord>> round() = 0;
};

// Reads the introduced kana and the word lists anew for every round.
class ReadWordGameService final : public ReadWordSource {
public:
    // Both repositories must outlive the service.
    ReadWordGameService(ContentRepository &content, ProgressRepository &progress, KanaScope scope,
                        std::shared_ptr<RandomSource> random = makeSystemRandom());
    QCoro::Task<QList<ReadWord>> round() override;

private:
    ContentRepository *content_;
    ProgressRepository *progress_;
    KanaScope scope_;
    std::shared_ptr<RandomSource> random_;
};

}  // namespace mirelto
