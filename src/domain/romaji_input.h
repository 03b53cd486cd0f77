#pragma once

#include <QString>
#include <QStringView>

namespace mirelto {

// Latin letters typed into a kana answer turned into hiragana as they come, the way an input
// method writes them, so that a learner without a Japanese input method can answer: the kana
// table's romaji (canonical spellings first), "nn" or "n'" for ん (a plain "n" before a
// consonant too), a doubled consonant for っ ("kk", "tch"), "-" for ー, and a few spellings of
// loan words (fa, ti, she, xa, xtsu, ...). Kana and other characters are left alone; capitals
// count as small letters. Letters that may still begin a syllable ("k", "ky", a last "n") stay
// Latin until the next letter decides, unless `finished` (the answer is being sent), when a last
// "n" becomes ん.
QString romajiToKanaAsTyped(QStringView text, bool finished = false);

}  // namespace mirelto
