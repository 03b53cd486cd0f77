#pragma once

// The question source of the reading race: which reading belongs to a kanji the learner reads
// (kanji questions), and, every third question, how a word with an irregular reading is read.
// The pools, both caches, both cursors and the irregular credit live as long as the service, so
// they carry over from one round to the next; a change of the settings builds a new service.

#include "data/content/content_models.h"
#include "domain/kanji_readings.h"
#include "domain/random_source.h"
#include "features/games/common/intrusion_round.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace mirelto {

class ContentRepository;
class ProgressRepository;
class UsefulReadingsTable;

enum class ReadingRaceQuestionKind { kanjiReading, irregularReading };

struct ReadingRaceQuestion {
    std::optional<KanjiData> kanji;  // absent for an irregular question
    ReadingRaceQuestionKind kind = ReadingRaceQuestionKind::kanjiReading;
    std::optional<VocabData> vocab;  // absent for a kanji question
    QString answer;                  // the correct option, exactly as shown
    QStringList options;             // four distinct texts, the answer among them

    static ReadingRaceQuestion ofKanji(QString answer, QStringList options, KanjiData kanji);
    static ReadingRaceQuestion ofIrregular(QString answer, QStringList options, VocabData vocab);

    // The kanji's literal, or the word's written form.
    QString prompt() const;
    // The kanji's literal, or the word's id; kanji and words share the set of recent targets.
    QString targetKey() const;
    bool operator==(const ReadingRaceQuestion &) const = default;
};

// Fewer pool kanji than this and the game does not open.
inline constexpr int kReadingRaceMinKanji = 4;

// Excluded targets are skipped while another entry of the pool gives a question.
class ReadingRaceQuestionSource : public IntrusionQuestionSourceBase<ReadingRaceQuestion> {};

// Reads through the repositories and never writes. Repository failures propagate; a pool whose
// building failed stays unbuilt and the next call tries again.
class ReadingRaceGameService final : public ReadingRaceQuestionSource {
public:
    // Both repositories must outlive the service. With a table of useful readings the service
    // looks them up there; without one it has the repository judge them as they are needed.
    ReadingRaceGameService(ContentRepository &content, ProgressRepository &progress, int targetLevel,
                           std::shared_ptr<RandomSource> random = makeSystemRandom(),
                           std::shared_ptr<const UsefulReadingsTable> usefulTable = nullptr);

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<std::optional<ReadingRaceQuestion>> nextQuestion(
        QSet<QString> excludeLiterals = {}) override;

    double irregularCredit() const { return irregularCredit_; }

private:
    QCoro::Task<const QList<KanjiData> *> ensureKanjiPool();
    QCoro::Task<const QList<VocabData> *> ensureIrregularPool();
    void ensureUsefulReadings(const QStringList &literals);
    bool shouldAskIrregular(const QList<VocabData> &pool);
    std::optional<ReadingRaceQuestion> nextKanjiQuestion(const QSet<QString> &exclude);
    std::optional<ReadingRaceQuestion> nextIrregularQuestion(const QSet<QString> &exclude);
    std::optional<ReadingRaceQuestion> buildKanjiQuestion(const KanjiData &kanji);
    std::optional<ReadingRaceQuestion> pickIrregular(const VocabData &word);

    ContentRepository *content_;
    ProgressRepository *progress_;
    int targetLevel_;
    std::shared_ptr<RandomSource> random_;
    std::shared_ptr<const UsefulReadingsTable> usefulTable_;
    std::optional<QList<KanjiData>> kanjiPool_;
    std::optional<QList<VocabData>> irregularPool_;
    QHash<QString, QList<ReadingDistractorData>> distractorCache_;
    QHash<QString, QList<UsefulKanjiReading>> usefulReadings_;
    int kanjiCursor_ = 0;
    int irregularCursor_ = 0;
    double irregularCredit_ = 0.0;
};

// A kanji question over one of the asked kanji's useful readings, or nothing when neither kind
// of reading yields three distinct distractors.
std::optional<ReadingRaceQuestion> buildKanjiReadingQuestion(
    RandomSource &random, const QList<KanjiData> &sameLevel, const QList<KanjiData> &similar,
    const KanjiData &asked, const QHash<QString, QList<UsefulKanjiReading>> &usefulReadings);

// An irregular question with the word's reading in hiragana, or nothing with fewer than three
// usable distractors.
std::optional<ReadingRaceQuestion> buildIrregularReadingQuestion(
    const QList<ReadingDistractorData> &distractors, RandomSource &random, const VocabData &word);

// Up to `count` distinct folded readings other than the correct one, the "composed" ones first.
QStringList irregularReadingDistractors(const QString &correctReading,
                                        const QList<ReadingDistractorData> &distractors,
                                        RandomSource &random, int count = 3);

// The words at the learner's level whose kanji the learner studies come first; see the sort.
QList<VocabData> prioritizeReadingRaceVocab(const QSet<QString> &studiedLiterals, int priorityLevel,
                                            RandomSource &random, const QList<VocabData> &words,
                                            const QMap<QString, QStringList> &kanjiOfWord);

// The easiest level at which a kanji is not yet consolidated, never harder than the target.
int readingRacePriorityLevel(const QList<int> &levels, int targetLevel);

}  // namespace mirelto
