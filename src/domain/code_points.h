#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace mirelto {

// Code-point helpers: some component characters lie outside the BMP, so a "character" of a
// literal is a code point, never a UTF-16 unit.
QList<char32_t> codePoints(QStringView text);
QString fromCodePoint(char32_t cp);
QString fromCodePoints(const QList<char32_t> &cps);
// The text split into one string per code point.
QStringList codePointStrings(QStringView text);
qsizetype codePointCount(QStringView text);
// True when the text is exactly one code point.
bool isSingleCodePoint(QStringView text);

}  // namespace mirelto
