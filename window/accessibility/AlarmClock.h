#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "game/ScreenReaderPolicy.h"

namespace window::accessibility {

// The time the screen reader's policy goes by, and its alarm: a steady clock and one timer. A
// test's clock takes its place, whose time passes as the test says.
class AlarmClock : public QObject {
    Q_OBJECT

public:
    explicit AlarmClock(QObject* parent = nullptr);

    virtual game::Time now() const;
    // Emits woken once at the time or soon after, at the next event pass where the time is
    // past; none: not at all. Replaces the time asked for before.
    void wakeAt(std::optional<game::Time> time);

signals:
    void woken();

protected:
    // The time asked for, until it has come.
    std::optional<game::Time> wakeTime() const { return wakeTime_; }
    // The time asked for has come.
    void wake();
    // Sets the alarm to go off after the delay, which is never negative.
    virtual void setAlarm(game::Time delay);

private:
    QTimer alarm_;
    std::optional<game::Time> wakeTime_;
};

} // namespace window::accessibility
