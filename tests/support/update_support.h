#pragma once

// What the updater's tests share: the desktop's preference file in a folder of the test's own,
// and a manifest for the local test server.

#include "domain/errors.h"
#include "features/update/update_preferences.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>

namespace mirelto::testing {

// The desktop's preference store (an INI file), in a file of the test's own.
class IniPreferenceStore final : public PreferenceStore {
public:
    explicit IniPreferenceStore(QString path) : path_(std::move(path)) {}
    std::optional<QVariant> value(const QString &key) override {
        QSettings s(path_, QSettings::IniFormat);
        if (!s.contains(key)) return std::nullopt;
        return s.value(key);
    }
    void setValue(const QString &key, const QVariant &value) override {
        if (failWrites) throw Error(QStringLiteral("Impossibile salvare la preferenza ") + key);
        QSettings s(path_, QSettings::IniFormat);
        s.setValue(key, value);
        s.sync();
    }
    void remove(const QString &key) override { QSettings(path_, QSettings::IniFormat).remove(key); }
    bool failWrites = false;

private:
    QString path_;
};

// A manifest for the test server, as text.
inline QByteArray manifestFor(const QString &version, bool critical = false,
                              const QString &notes = QStringLiteral("## Novità\n\n- **Giochi** più rapidi")) {
    nlohmann::json m{{"schema", 1},
                     {"app", "mirelto"},
                     {"version", version.toStdString()},
                     {"page", "https://mirelto.app/release/" + version.toStdString()},
                     {"notes", notes.toStdString()},
                     {"critical", critical}};
    return QByteArray::fromStdString(m.dump(2));
}

}  // namespace mirelto::testing
