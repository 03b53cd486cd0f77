#pragma once

// Where the learner stands with a kanji or a kana, as QML compares it
// (`entry.status === StudyStatus.Learning`); the members mirror KanjiStudyStatus, so a view model
// hands either the enum or the domain's status as a number.

#include "domain/kanji_status.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mirelto {
namespace study_status {
Q_NAMESPACE
QML_NAMED_ELEMENT(StudyStatus)

enum class Status {
    NewCard = int(KanjiStudyStatus::newCard),
    Learning = int(KanjiStudyStatus::learning),
    Consolidated = int(KanjiStudyStatus::consolidated),
};
Q_ENUM_NS(Status)

}  // namespace study_status

using StudyStatus = study_status::Status;

inline StudyStatus toStudyStatus(KanjiStudyStatus s) { return StudyStatus(int(s)); }
inline KanjiStudyStatus toKanjiStudyStatus(StudyStatus s) { return KanjiStudyStatus(int(s)); }

}  // namespace mirelto
