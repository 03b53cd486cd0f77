/*
 * Maps KanaScope to and from its stored name and to debug text.
 */
#include "domain/kana_scope.h"

namespace mirelto {

QString kanaScopeName(KanaScope s) {
    switch (s) {
    case KanaScope::none: return QStringLiteral("none");
    case KanaScope::katakana: return QStringLiteral("katakana");
    case KanaScope::all: return QStringLiteral("all");
    }
    return QStringLiteral("none");
}

KanaScope kanaScopeFromStorage(const QString &value) {
    // Matching against kanaScopeName keeps reading and writing in step; case counts, so "All"
    // falls through to none.
    for (KanaScope s : {KanaScope::none, KanaScope::katakana, KanaScope::all})
        if (kanaScopeName(s) == value) return s;
    return KanaScope::none;
}

QString toString(KanaScope s) { return QStringLiteral("KanaScope.") + kanaScopeName(s); }

}  // namespace mirelto
