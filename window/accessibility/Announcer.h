#pragma once

#include <QAccessible>
#include <QObject>
#include <QStringList>
#include <deque>

namespace window {
class MessageLine;
} // namespace window

namespace window::accessibility {

// What the window has to say to a screen reader, said as announcements beside its message line.
//
// Everything said in one event pass goes out as one announcement once the pass is done, the
// played square's new state first, then each answer as a sentence of its own ("koningin, puzzel
// opgelost"; "...; rij 8: kolom 2, 7. 3 koninginnen: ..."): a screen reader cuts short what it is
// saying when the next announcement comes.
//
// Each announcement is an object of its own with the notification role, named by its words, that
// is no child of anything: a screen reader reads it where it is told of it and nowhere else, so
// that its status-bar command and its review of the window find only what the message line shows
// now. A screen reader drops a second event of one kind from one application that comes within a
// tenth of a second, but not an event from a notification, which it must not miss.
//
// Qt 6.8 sends an announcement event, which a screen reader speaks as its bare words. Before it
// there is none, and a screen reader of that time speaks a notification as soon as it is shown.
// Either way the object keeps its words a while, so that a screen reader that comes to it late
// still reads what it was made for; the last few are kept.
class Announcer : public QObject {
    Q_OBJECT

public:
    Announcer(MessageLine* line, QObject* parent);
    ~Announcer() override;

    void sayPlayedSquare(const QString& state);
    void say(const QString& words);

private:
    void announceWhenThePassIsDone();
    void announce();

    MessageLine* line_;
    QString playedSquare_;
    QStringList words_;
    // Oldest first.
    std::deque<QAccessible::Id> announcements_;
};

} // namespace window::accessibility
