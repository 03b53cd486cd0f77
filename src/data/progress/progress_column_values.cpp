/*
 * Converts single SQLite values to display text, JSON, hashes and typed C++ values, choosing by
 * the type actually stored and not by the column's declared one. The column kind matters only for
 * integers, which may stand for booleans. The readValue specialisations accept values stored under
 * another type where they can be converted, and numeric reads refuse blobs and unparsable text
 * with a FormatError. The functions keep no state between calls.
 */
#include "data/progress/progress_tables.h"

#include <QLocale>

#include <cmath>

namespace mirelto {

namespace {

QString realText(double d) {
    // NaN and the infinities go first, since the suffix rule below would otherwise turn "nan" into
    // "nan.0".
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Uses the fewest digits that read back as the same double. 3.0 prints as "3" and gets ".0" to
    // stay recognisable as a real; 1e+30 has an exponent and stays as it is.
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}

}  // namespace

namespace detail {

// An integer 1 gives "true" in a boolean column and "1" in others. Types without a branch here,
// such as blobs, fall through to the debug text.
QString valueText(const sql::Value &v, ColumnKind kind) {
    if (sql::isNull(v)) return QStringLiteral("null");
    if (const auto *i = std::get_if<std::int64_t>(&v)) {
        if (kind == ColumnKind::boolean) return *i != 0 ? QStringLiteral("true") : QStringLiteral("false");
        return QString::number(*i);
    }
    if (const auto *d = std::get_if<double>(&v)) return realText(*d);
    if (const auto *s = std::get_if<QString>(&v)) return *s;
    return sql::valueDebugString(v);
}

QJsonValue jsonValue(const sql::Value &v, ColumnKind kind) {
    if (sql::isNull(v)) return QJsonValue(QJsonValue::Null);
    if (const auto *i = std::get_if<std::int64_t>(&v)) {
        if (kind == ColumnKind::boolean) return QJsonValue(*i != 0);
        // Passed on as a 64-bit integer, not a double, which could not hold every value above 2^53
        // exactly.
        return QJsonValue(static_cast<qint64>(*i));
    }
    if (const auto *d = std::get_if<double>(&v)) return QJsonValue(*d);
    if (const auto *s = std::get_if<QString>(&v)) return QJsonValue(*s);
    return QJsonValue(sql::valueDebugString(v));
}

// Mixes the type index in first, so the integer 1 and the text "1" start from different seeds. A
// null has no content to add and returns that mixed seed. Passing each result as the next seed
// chains several values.
std::size_t hashValue(const sql::Value &v, std::size_t seed) {
    seed = ::qHash(static_cast<int>(v.index()), seed);
    if (const auto *i = std::get_if<std::int64_t>(&v)) return ::qHash(static_cast<qint64>(*i), seed);
    if (const auto *d = std::get_if<double>(&v)) return ::qHash(*d, seed);
    if (const auto *s = std::get_if<QString>(&v)) return ::qHash(*s, seed);
    if (const auto *b = std::get_if<QByteArray>(&v)) return ::qHash(*b, seed);
    return seed;
}

namespace {
// A text that is no number in a numeric column (a damaged or hand-edited file) is refused:
// read as 0 it would silently lose a card's schedule.
[[noreturn]] void throwNotANumber(const ColumnSpec &column, const QString &text) {
    throw FormatError(QStringLiteral("Valore non numerico nella colonna %1 dei progressi: %2")
                          .arg(QString::fromLatin1(column.name), text));
}
}  // namespace

// Reals lose their fraction towards zero: 2.9 gives 2 and -2.9 gives -2. Text may have outer
// spaces, so " 12 " gives 12, but "12.5" is refused. A null gives 0 without an error.
template <>
std::int64_t readValue<std::int64_t>(const sql::Value &v, const ColumnSpec &column) {
    if (const auto *i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto *d = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::trunc(*d));
    if (const auto *s = std::get_if<QString>(&v)) {
        bool ok = false;
        const std::int64_t parsed = s->trimmed().toLongLong(&ok);
        if (!ok) throwNotANumber(column, *s);
        return parsed;
    }
    if (std::holds_alternative<QByteArray>(v)) throwNotANumber(column, QStringLiteral("<blob>"));
    return 0;
}

// Text is parsed with a point as decimal sign whatever the system's language: "2.5" is read, "2,5"
// is refused. A null gives 0.0.
template <>
double readValue<double>(const sql::Value &v, const ColumnSpec &column) {
    if (const auto *d = std::get_if<double>(&v)) return *d;
    if (const auto *i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto *s = std::get_if<QString>(&v)) {
        bool ok = false;
        const double parsed = s->trimmed().toDouble(&ok);
        if (!ok) throwNotANumber(column, *s);
        return parsed;
    }
    if (std::holds_alternative<QByteArray>(v)) throwNotANumber(column, QStringLiteral("<blob>"));
    return 0.0;
}

// Converts without refusing anything: blobs are decoded as UTF-8 and a null gives an empty string.
// A real 3.0 reads as "3" here, while valueText shows "3.0".
template <>
QString readValue<QString>(const sql::Value &v, const ColumnSpec &) {
    if (const auto *s = std::get_if<QString>(&v)) return *s;
    if (const auto *i = std::get_if<std::int64_t>(&v)) return QString::number(*i);
    if (const auto *d = std::get_if<double>(&v)) return QString::number(*d, 'g', QLocale::FloatingPointShortest);
    if (const auto *b = std::get_if<QByteArray>(&v)) return QString::fromUtf8(*b);
    return {};
}

template <>
bool readValue<bool>(const sql::Value &v, const ColumnSpec &) {
    if (const auto *i = std::get_if<std::int64_t>(&v)) return *i != 0;
    if (const auto *d = std::get_if<double>(&v)) return *d != 0.0;
    // Spaces around the digit are ignored, so " 0 " is false as well.
    if (const auto *s = std::get_if<QString>(&v)) return s->trimmed() != QLatin1String("0");
    return true;
}

void throwNullValue(const TableLayout &table, const ColumnSpec &column, const QString &entry) {
    throw StateError(QStringLiteral("Valore nullo o assente nella colonna obbligatoria %1 della tabella %2 (%3)")
                         .arg(QString::fromLatin1(column.name), QString::fromLatin1(table.name), entry));
}

// Names the column as table.column, with no entry to point at as throwNullValue has. Both end in a
// StateError, while unreadable numbers end in a FormatError.
void throwNullInNonNullable(const TableLayout &table, const ColumnSpec &column) {
    throw StateError(QStringLiteral("La colonna %1.%2 non accetta NULL")
                         .arg(QString::fromLatin1(table.name), QString::fromLatin1(column.name)));
}

}  // namespace detail

}  // namespace mirelto
