#pragma once

// The reading race's screen: the timed-game screen over the reading round, with the prompt of
// either kind of question, wider option boxes for readings, what the answer teaches (the kanji's
// readings and meaning, or the word's reading and why it is special) and its own result rows.

#include "features/games/common/game_views_vm.h"
#include "features/games/reading_race/reading_race_source.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The prompt and the feedback's extra lines of the question shown.
struct ReadingRaceDetailModel {
    Q_GADGET
    QML_VALUE_TYPE(readingRaceDetailModel)
    Q_PROPERTY(bool irregular MEMBER irregular)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(QString kanjiQuestion MEMBER kanjiQuestion)
    Q_PROPERTY(QString onReadings MEMBER onReadings)
    Q_PROPERTY(QString kunReadings MEMBER kunReadings)
    Q_PROPERTY(QString reading MEMBER reading)
    Q_PROPERTY(QStringList meanings MEMBER meanings)
    Q_PROPERTY(bool meaningEnglish MEMBER meaningEnglish)
    Q_PROPERTY(bool meaningDraft MEMBER meaningDraft)
public:
    bool irregular = false;
    QString prompt;         // the kanji's literal or the word's written form
    QString kanjiQuestion;  // "Quale di queste è una lettura di 日?" (kanji questions)
    QString onReadings;     // every on reading of the kanji, joined by ", "; empty without any
    QString kunReadings;    // every kun reading, okurigana in parentheses
    QString reading;        // the word's reading in hiragana (irregular questions)
    QStringList meanings;
    bool meaningEnglish = false;
    bool meaningDraft = false;
    bool operator==(const ReadingRaceDetailModel &) const = default;
};

TimedRoundModel readingRaceRoundModel(const IntrusionRoundUiState<ReadingRaceQuestion> &state);
ReadingRaceDetailModel readingRaceDetail(const IntrusionRoundUiState<ReadingRaceQuestion> &state);
// The rows of the race's result: right answers, special readings guessed, questions.
QList<GameResultRowData> readingRaceResultRows(const IntrusionRoundUiState<ReadingRaceQuestion> &state);

class ReadingRaceVm : public mirelto::TimedGameVm {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadingRaceVM)
    Q_PROPERTY(mirelto::ReadingRaceDetailModel detail READ detail NOTIFY changed)
public:
    using TimedGameVm::TimedGameVm;
    ReadingRaceDetailModel detail() const { return detail_; }

    void answer(const QString &text) override;
    void next() override;
    void replay() override;

protected:
    void attach() override;

private:
    void update();
    ReadingRaceDetailModel detail_;
};

}  // namespace mirelto
