#pragma once

#include "app/providers/settings_store.h"
#include "app/rx/rx.h"

#include <functional>

namespace mirelto {

// The asynchronous notifier behind `settingsProvider`: loads (or creates) the settings row,
// copies the content database's version into it, and saves the learner's changes.
//
// Writes are serialised: each save or export mark starts only after the previous one finished,
// so two quick changes are stored and published in the order they were made and the later one
// always wins.
class SettingsController final : public rx::AsyncNotifier<AppSettings> {
public:
    QCoro::Task<AppSettings> build(rx::Ref ref) override;

    // Stores the settings, then makes them the provider's value. A failed write propagates and
    // leaves the value unchanged.
    QFuture<void> save(AppSettings settings);
    // Sets the last export to now, stores it and makes the result the provider's value.
    QFuture<AppSettings> markExported();
    // Applies one change to the latest value (after every earlier write has ended), stores the
    // result and publishes it: two quick changes of different fields both survive.
    QFuture<void> update(std::function<AppSettings(const AppSettings &)> change);

private:
    // Waits for the previous write, then yields the store (fails once the notifier is gone).
    static QCoro::Task<std::shared_ptr<SettingsStore>> takeTurn(SettingsController *self,
                                                                std::shared_ptr<const bool> alive,
                                                                QFuture<void> previous);
    static QCoro::Task<void> doSave(SettingsController *self, std::shared_ptr<const bool> alive,
                                    QFuture<void> previous, AppSettings settings);
    static QCoro::Task<AppSettings> doMarkExported(SettingsController *self,
                                                   std::shared_ptr<const bool> alive,
                                                   QFuture<void> previous);
    static QCoro::Task<void> doUpdate(SettingsController *self, std::shared_ptr<const bool> alive,
                                      QFuture<void> previous,
                                      std::function<AppSettings(const AppSettings &)> change);
    QFuture<void> tail_ = rx::readyFuture();
};

}  // namespace mirelto
