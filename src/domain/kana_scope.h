#pragma once

#include <QString>

namespace mirelto {

// Which kana the learner still has to learn; stored by member name.
enum class KanaScope { none, katakana, all };

QString kanaScopeName(KanaScope s);                    // "none", "katakana", "all"
KanaScope kanaScopeFromStorage(const QString &value);  // exact name, else none
QString toString(KanaScope s);                         // "KanaScope.none"

}  // namespace mirelto
