/*
 * Converts between UTF-16 text and code points, and counts or splits text by them.
 * codePointStrings and codePointCount walk the units with the same surrogate-pair test, so the
 * length of the list equals the count.
 */
#include "domain/code_points.h"

#include <QStringList>

namespace mirelto {

QList<char32_t> codePoints(QStringView text) {
    QList<char32_t> out;
    out.reserve(text.size());
    // toUcs4() turns an unpaired surrogate into U+FFFD, whereas codePointStrings keeps it as it
    // is.
    for (char32_t cp : text.toUcs4()) out.push_back(cp);
    return out;
}

QString fromCodePoint(char32_t cp) { return QString::fromUcs4(&cp, 1); }

QString fromCodePoints(const QList<char32_t> &cps) {
    return QString::fromUcs4(cps.constData(), cps.size());
}

QStringList codePointStrings(QStringView text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        // The bounds test must come before text[i + 1] is read; a lone surrogate advances by one
        // unit.
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() &&
                             text[i + 1].isLowSurrogate())
                                ? 2
                                : 1;
        out.push_back(text.mid(i, n).toString());
        i += n;
    }
    return out;
}

qsizetype codePointCount(QStringView text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

bool isSingleCodePoint(QStringView text) { return !text.isEmpty() && codePointCount(text) == 1; }

}  // namespace mirelto
