#pragma once

// Timers behind an interface, so that anything timed (the rounds of the timed games) can run on
// a manual clock in tests and benchmarks with no real waiting.
//
// A timer lives as long as its handle: destroying the handle cancels it, and a cancelled timer
// never calls its action again. Actions run on the thread that owns the service (the UI thread).
//
// `QtTimerService` is the program's; `ManualTimerService` owns a manual clock and fires the timers
// that fall due, in order, when the test moves the clock forward.

#include "domain/instant.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace mirelto {

class TimerHandle {
public:
    virtual ~TimerHandle() = default;
};

class TimerService {
public:
    virtual ~TimerService() = default;
    // Calls `action` once after `delay`.
    virtual std::unique_ptr<TimerHandle> singleShot(Micros delay, std::function<void()> action) = 0;
    // Calls `action` every `interval`, the first time one interval from now.
    virtual std::unique_ptr<TimerHandle> periodic(Micros interval, std::function<void()> action) = 0;
};

// Real timers on the Qt event loop (millisecond precision, precise timer type).
class QtTimerService final : public TimerService {
public:
    std::unique_ptr<TimerHandle> singleShot(Micros delay, std::function<void()> action) override;
    std::unique_ptr<TimerHandle> periodic(Micros interval, std::function<void()> action) override;
};

// A clock that moves only when told, with the timers that run on it.
class ManualTimerService final : public TimerService {
public:
    explicit ManualTimerService(Instant start);
    ~ManualTimerService() override;

    std::unique_ptr<TimerHandle> singleShot(Micros delay, std::function<void()> action) override;
    std::unique_ptr<TimerHandle> periodic(Micros interval, std::function<void()> action) override;

    Instant now() const;
    // Reads this service's "now"; stays valid after the service is gone (it then keeps the last time).
    Clock clock() const;
    // Moves "now" forward by `span`, stopping at every due time on the way to fire what is due
    // there, oldest timer first. Timers started by an action fire too when they fall due within
    // the span.
    void advance(Micros span);
    // Moves "now" to the next due time and fires what is due there; false when no timer is set.
    bool fireNext();
    // Moves "now" forward without firing anything, as when the event loop is late for its timers.
    void lag(Micros span);
    int activeTimers() const;
    std::optional<Instant> nextDue() const;

private:
    struct Entry {
        Instant due;
        Micros interval;
        bool repeat = false;
        std::function<void()> action;
    };
    struct Shared {
        Instant now;
        std::uint64_t nextId = 1;
        std::map<std::uint64_t, Entry> timers;  // by id: creation order breaks ties
    };
    class Handle;
    std::unique_ptr<TimerHandle> add(Micros interval, bool repeat, std::function<void()> action);
    // Fires the oldest timer due at or before `limit`; false when none is.
    bool fireOneDueBy(Instant limit);
    std::shared_ptr<Shared> shared_;
};

}  // namespace mirelto
