#pragma once

#include <QAccessibleWidget>
#include <QObject>
#include <QStringList>
#include <deque>

namespace window {
class MessageLine;
} // namespace window

namespace window::accessibility {

// What the window has to say to a screen reader, said as announcements of its message line.
//
// Everything said in one event pass goes out as one announcement once the pass is done, the
// played square's new state before the messages: a screen reader cuts short what it is saying
// when the next announcement comes.
//
// Before Qt 6.8 there is no announcement event, and a screen reader of that time speaks a change
// of a status bar only while the status bar has the focus. It does speak an object with the
// notification role as soon as it is shown, wherever the focus is: each announcement is such an
// object inside the message line, shown once. It keeps its words, so that a screen reader that
// comes to it late still reads what it was shown for; the last few are kept.
class Announcer : public QObject {
    Q_OBJECT

public:
    // The message line's announcer, made when first asked for.
    static Announcer* of(MessageLine* line);

    void sayPlayedSquare(const QString& state);
    void sayMessage(const QString& message);

    // The announcements still kept, oldest first.
    const std::deque<QAccessible::Id>& announcements() const { return announcements_; }

private:
    explicit Announcer(MessageLine* line);
    ~Announcer() override;

    void announceWhenThePassIsDone();
    void announce();

    MessageLine* line_;
    QString playedSquare_;
    QStringList messages_;
    std::deque<QAccessible::Id> announcements_;
};

// The message line as a status bar named by the message it shows, holding its announcements.
class AccessibleMessageLine : public QAccessibleWidget {
public:
    explicit AccessibleMessageLine(MessageLine* line);

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    MessageLine* line() const;
};

} // namespace window::accessibility
