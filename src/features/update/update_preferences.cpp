/*
 * Reads and writes typed update preferences over a store of variants that is looked up on first
 * use. The getters tell three cases apart: no store or no value gives nothing, a readable value is
 * returned, and a value of the wrong type throws FormatError. Numbers and booleans are also
 * accepted as text. The setters share set(), which reports a missing store as false.
 */
#include "features/update/update_preferences.h"

#include "domain/errors.h"

#include <QDebug>
#include <QRegularExpression>

namespace mirelto {

namespace {

// Declared as never returning, which lets getBool() end with this call and no return statement.
[[noreturn]] void wrongType(const QString &key, const char *expected) {
    throw FormatError(QStringLiteral("Preferenza ") + key + QStringLiteral(" non di tipo ") +
                      QLatin1String(expected));
}

bool isText(const QVariant &v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

}  // namespace

SharedPreferencesUpdateStore::SharedPreferencesUpdateStore(Source source) : source_(std::move(source)) {}

SharedPreferencesUpdateStore::Source SharedPreferencesUpdateStore::platformSource() {
    // The registered store is looked up when the source is called, not when it is made, so it may
    // be registered in between.
    return [] {
        auto store = PlatformServices::instance().preferences;
        if (!store) throw StateError(QStringLiteral("nessun archivio registrato"));
        return store;
    };
}

PreferenceStore *SharedPreferencesUpdateStore::store() {
    if (!requested_) {
        // Set before the attempt, so a failed lookup is neither repeated nor logged again; this
        // object then stays without a store.
        requested_ = true;
        try {
            store_ = source_();
            if (!store_) throw StateError(QStringLiteral("nessun archivio registrato"));
        } catch (...) {
            store_.reset();
            qDebug().noquote() << QStringLiteral("UpdatePreferences: archivio delle preferenze non disponibile: ") +
                                      describeCurrentException();
        }
    }
    return store_.get();
}

std::optional<std::int64_t> SharedPreferencesUpdateStore::getInt(const QString &key) {
    PreferenceStore *s = store();
    if (!s) return std::nullopt;
    const std::optional<QVariant> v = s->value(key);
    if (!v) return std::nullopt;
    switch (v->typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v->toLongLong();
    default:
        break;
    }
    if (!isText(*v)) wrongType(key, "intero");
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,19}$"));
    const QString text = v->toString();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Both tests are needed. toLongLong() alone accepts " 42" and "+42", which the pattern
    // refuses; the pattern alone accepts 9999999999999999999, which has 19 digits but does not fit
    // in 64 bits.
    if (!decimal.match(text).hasMatch() || !ok) wrongType(key, "intero");
    return n;
}

std::optional<QString> SharedPreferencesUpdateStore::getString(const QString &key) {
    PreferenceStore *s = store();
    if (!s) return std::nullopt;
    const std::optional<QVariant> v = s->value(key);
    if (!v) return std::nullopt;
    if (!isText(*v)) wrongType(key, "testo");
    return v->toString();
}

std::optional<bool> SharedPreferencesUpdateStore::getBool(const QString &key) {
    PreferenceStore *s = store();
    if (!s) return std::nullopt;
    const std::optional<QVariant> v = s->value(key);
    if (!v) return std::nullopt;
    if (v->typeId() == QMetaType::Bool) return v->toBool();
    // Only the exact lower-case words count: "True" or "1" ends in the exception below.
    if (isText(*v)) {
        const QString text = v->toString();
        if (text == QLatin1String("true")) return true;
        if (text == QLatin1String("false")) return false;
    }
    wrongType(key, "booleano");
}

bool SharedPreferencesUpdateStore::set(const QString &key, const QVariant &value) {
    PreferenceStore *s = store();
    // False means only that there is no store; an exception from the write itself passes to the
    // caller.
    if (!s) return false;
    s->setValue(key, value);
    return true;
}

bool SharedPreferencesUpdateStore::setInt(const QString &key, std::int64_t value) {
    // The cast fixes the variant's type to LongLong, which getInt() accepts. Where std::int64_t is
    // `long`, the variant would otherwise hold Long, which getInt() refuses.
    return set(key, QVariant::fromValue(qlonglong(value)));
}
bool SharedPreferencesUpdateStore::setString(const QString &key, const QString &value) {
    return set(key, value);
}
bool SharedPreferencesUpdateStore::setBool(const QString &key, bool value) { return set(key, value); }

}  // namespace mirelto
