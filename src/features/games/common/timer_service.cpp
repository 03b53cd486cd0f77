/*
 * Runs timer callbacks either from Qt's event loop or on a clock moved by hand. In both cases the
 * returned handle owns the timer, and destroying it cancels whatever has not fired. The manual
 * service keeps its time and entries in one shared block, which its clocks hold strongly and its
 * handles weakly, so both may outlive the service. Its callbacks run inside `advance` or
 * `fireNext`, on the caller's stack.
 */
#include "features/games/common/timer_service.h"

#include <QTimer>

#include <algorithm>

namespace mirelto {

namespace {

class QtHandle final : public TimerHandle {
public:
    QtHandle(Micros interval, bool repeat, std::function<void()> action) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(!repeat);
        // Fractions of a millisecond are dropped: 1,999 µs becomes 1 ms. A negative delay becomes
        // 0.
        const auto ms = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(interval).count());
        timer_.setInterval(int(std::min<std::int64_t>(ms, std::numeric_limits<int>::max())));
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(action));
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<TimerHandle> QtTimerService::singleShot(Micros delay, std::function<void()> action) {
    return std::make_unique<QtHandle>(delay, false, std::move(action));
}

std::unique_ptr<TimerHandle> QtTimerService::periodic(Micros interval, std::function<void()> action) {
    return std::make_unique<QtHandle>(interval, true, std::move(action));
}

class ManualTimerService::Handle final : public TimerHandle {
public:
    Handle(std::weak_ptr<Shared> shared, std::uint64_t id) : shared_(std::move(shared)), id_(id) {}
    ~Handle() override {
        // After a one-shot has fired its entry is already gone, and erasing the id does nothing.
        if (auto s = shared_.lock()) s->timers.erase(id_);
    }

private:
    std::weak_ptr<Shared> shared_;
    std::uint64_t id_;
};

ManualTimerService::ManualTimerService(Instant start) : shared_(std::make_shared<Shared>()) {
    shared_->now = start;
}

ManualTimerService::~ManualTimerService() = default;

std::unique_ptr<TimerHandle> ManualTimerService::singleShot(Micros delay, std::function<void()> action) {
    return add(delay, false, std::move(action));
}

std::unique_ptr<TimerHandle> ManualTimerService::periodic(Micros interval, std::function<void()> action) {
    // At least 1 µs, because a zero interval would stay due forever and `advance` would never end.
    return add(std::max(interval, Micros(1)), true, std::move(action));
}

std::unique_ptr<TimerHandle> ManualTimerService::add(Micros interval, bool repeat, std::function<void()> action) {
    const std::uint64_t id = shared_->nextId++;
    shared_->timers.emplace(id, Entry{shared_->now + std::max(interval, Micros::zero()), interval, repeat,
                                      std::move(action)});
    return std::make_unique<Handle>(shared_, id);
}

Instant ManualTimerService::now() const { return shared_->now; }

Clock ManualTimerService::clock() const {
    std::shared_ptr<Shared> s = shared_;
    return [s] { return s->now; };
}

int ManualTimerService::activeTimers() const { return int(shared_->timers.size()); }

std::optional<Instant> ManualTimerService::nextDue() const {
    std::optional<Instant> best;
    for (const auto &[id, e] : shared_->timers)
        if (!best || e.due < *best) best = e.due;
    return best;
}

// Fires the earliest timer due by `limit`; on equal due times the strict comparison keeps the one
// met first.
bool ManualTimerService::fireOneDueBy(Instant limit) {
    auto s = shared_;
    auto chosen = s->timers.end();
    for (auto it = s->timers.begin(); it != s->timers.end(); ++it)
        if (it->second.due <= limit && (chosen == s->timers.end() || it->second.due < chosen->second.due))
            chosen = it;
    if (chosen == s->timers.end()) return false;
    // After `lag` a timer can be overdue; the clock then stays where it is instead of going back.
    s->now = std::max(s->now, chosen->second.due);
    // The action may cancel or start timers (itself included): run a copy, after the bookkeeping.
    std::function<void()> action = chosen->second.action;
    // Steps from the due time, not from now, so missed ticks are made up: a 1 s timer first due at
    // 1 s, with the clock lagged to 3.5 s, fires three times on `advance(0)`.
    if (chosen->second.repeat) chosen->second.due += chosen->second.interval;
    else s->timers.erase(chosen);
    action();
    return true;
}

void ManualTimerService::advance(Micros span) {
    // The target is fixed first, and timers started by callbacks still run if due by then.
    const Instant target = shared_->now + std::max(span, Micros::zero());
    while (fireOneDueBy(target)) {
    }
    shared_->now = std::max(shared_->now, target);
}

// Fires nothing; timers passed over wait for the next `advance` or `fireNext`.
void ManualTimerService::lag(Micros span) { shared_->now += std::max(span, Micros::zero()); }

bool ManualTimerService::fireNext() {
    const std::optional<Instant> due = nextDue();
    if (!due) return false;
    return fireOneDueBy(*due);
}

}  // namespace mirelto
