#pragma once

// The updater's three persistent values, on the platform's key-value preference store (an INI
// file on the desktop, which keeps every value as text). Reads are typed: a stored text that is
// not what the key holds (a decimal integer, true or false) is a read failure, never a guess.

#include "app/platform/platform_services.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace mirelto {

inline const QString kUpdateLastCheckKey = QStringLiteral("update_last_check");
inline const QString kUpdateIgnoredVersionKey = QStringLiteral("update_ignored_version");
inline const QString kUpdateCheckOnStartupKey = QStringLiteral("update_check_on_startup");

class UpdatePreferencesStore {
public:
    virtual ~UpdatePreferencesStore() = default;
    // The stored value, or nothing; a value of another type fails with a FormatError.
    virtual std::optional<std::int64_t> getInt(const QString &key) = 0;
    virtual std::optional<QString> getString(const QString &key) = 0;
    virtual std::optional<bool> getBool(const QString &key) = 0;
    // True when the store took the write; false without a store. A failing store throws.
    virtual bool setInt(const QString &key, std::int64_t value) = 0;
    virtual bool setString(const QString &key, const QString &value) = 0;
    virtual bool setBool(const QString &key, bool value) = 0;
};

class SharedPreferencesUpdateStore final : public UpdatePreferencesStore {
public:
    // Gives the platform store (or nothing); asked once, on the first call.
    using Source = std::function<std::shared_ptr<PreferenceStore>()>;
    explicit SharedPreferencesUpdateStore(Source source = platformSource());
    static Source platformSource();

    std::optional<std::int64_t> getInt(const QString &key) override;
    std::optional<QString> getString(const QString &key) override;
    std::optional<bool> getBool(const QString &key) override;
    bool setInt(const QString &key, std::int64_t value) override;
    bool setString(const QString &key, const QString &value) override;
    bool setBool(const QString &key, bool value) override;

private:
    PreferenceStore *store();
    bool set(const QString &key, const QVariant &value);

    Source source_;
    bool requested_ = false;
    std::shared_ptr<PreferenceStore> store_;
};

}  // namespace mirelto
