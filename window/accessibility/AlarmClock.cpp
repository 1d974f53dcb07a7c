/*
 * Keeps one pending wake-up on the steady clock, which changes to the system time don't move; each
 * wakeAt replaces the last, and none cancels it.
 */
#include "window/accessibility/AlarmClock.h"

#include <algorithm>
#include <chrono>

namespace window::accessibility {

AlarmClock::AlarmClock(QObject* parent) : QObject(parent) {
    alarm_.setSingleShot(true);
    connect(&alarm_, &QTimer::timeout, this, &AlarmClock::wake);
}

game::Time AlarmClock::now() const {
    return std::chrono::duration_cast<game::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void AlarmClock::wakeAt(std::optional<game::Time> time) {
    wakeTime_ = time;
    alarm_.stop();
    // A time already past gives a delay of zero, not a negative one.
    if (time)
        setAlarm(std::max(game::Time(0), *time - now()));
}

void AlarmClock::wake() {
    // Cleared before the signal, so a receiver can set the next time from within it.
    wakeTime_.reset();
    alarm_.stop();
    emit woken();
}

void AlarmClock::setAlarm(game::Time delay) {
    alarm_.start(delay);
}

} // namespace window::accessibility
