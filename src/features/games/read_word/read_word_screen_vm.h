#pragma once

#include "app/screen_binding_vm.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

struct ReadWordUiState;

// One unit of the word as shown: a syllable, a small tsu, a long mark or the nasal.
struct ReadWordSegmentModel {
    Q_GADGET
    QML_VALUE_TYPE(readWordSegment)
    Q_PROPERTY(int start MEMBER start)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool wrong MEMBER wrong)
public:
    int start = 0;
    QString text;
    bool wrong = false;  // the first segment read wrongly
    bool operator==(const ReadWordSegmentModel &) const = default;
};

// The word's segments, the wrong one marked; empty when the word cannot be split.
QList<ReadWordSegmentModel> readWordSegments(const QString &kana, std::optional<int> wrongStart);

// The read-word game's screen: the controller's state as display values, and its actions.
class ReadWordScreenVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadWordScreenVM)
public:
    enum class Status { loading, error, playing, feedback, finished, unavailable };
    Q_ENUM(Status)

private:
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasWord READ hasWord NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int wordNumber READ wordNumber NOTIFY changed)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY changed)
    Q_PROPERTY(QString word READ word NOTIFY changed)
    Q_PROPERTY(QList<mirelto::ReadWordSegmentModel> segments READ segments NOTIFY changed)
    Q_PROPERTY(QString kanjiForm READ kanjiForm NOTIFY changed)
    Q_PROPERTY(QStringList meanings READ meanings NOTIFY changed)
    Q_PROPERTY(bool meaningsEnglish READ meaningsEnglish NOTIFY changed)
    Q_PROPERTY(bool meaningsDraft READ meaningsDraft NOTIFY changed)
    Q_PROPERTY(bool answerCorrect READ answerCorrect NOTIFY changed)
    Q_PROPERTY(QString canonicalRomaji READ canonicalRomaji NOTIFY changed)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY changed)
    // {key, label, value} per line of the round's result.
    Q_PROPERTY(QVariantList resultRows READ resultRows NOTIFY changed)

public:
    using ScreenBinding::ScreenBinding;

    Status status() const { return status_; }
    QString errorText() const { return errorText_; }
    bool hasWord() const { return hasWord_; }
    int index() const { return index_; }
    int wordNumber() const { return wordNumber_; }
    int wordCount() const { return wordCount_; }
    QString word() const { return word_; }
    QList<ReadWordSegmentModel> segments() const { return segments_; }
    QString kanjiForm() const { return kanjiForm_; }
    QStringList meanings() const { return meanings_; }
    bool meaningsEnglish() const { return meaningsEnglish_; }
    bool meaningsDraft() const { return meaningsDraft_; }
    bool answerCorrect() const { return answerCorrect_; }
    QString canonicalRomaji() const { return canonicalRomaji_; }
    int correctCount() const { return correctCount_; }
    int answeredCount() const { return answeredCount_; }
    QVariantList resultRows() const;

    // A blank answer is ignored.
    Q_INVOKABLE void submit(const QString &answer);
    Q_INVOKABLE void next();
    // A new round with a new selection (also the error view's retry).
    Q_INVOKABLE void replay();
    Q_INVOKABLE void exit();

protected:
    void attach() override;

private:
    void update();
    void show(const ReadWordUiState &s);

    Status status_ = Status::loading;
    QString errorText_;
    bool hasWord_ = false;
    int index_ = 0;
    int wordNumber_ = 1;
    int wordCount_ = 0;
    QString word_;
    QList<ReadWordSegmentModel> segments_;
    QString kanjiForm_;
    QStringList meanings_;
    bool meaningsEnglish_ = false;
    bool meaningsDraft_ = false;
    bool answerCorrect_ = false;
    QString canonicalRomaji_;
    int correctCount_ = 0;
    int answeredCount_ = 0;
};

}  // namespace mirelto
