#include "Announcer.h"

#include <QPointer>
#include <QWindow>

#include "controls/MessageLine.h"

namespace window::accessibility {

namespace {

// Enough for a screen reader that falls a few announcements behind.
constexpr std::size_t keptAnnouncements = 4;

// One announcement: an object with the notification role, named by its words for good, in no
// parent's list of children.
class AccessibleAnnouncement : public QAccessibleInterface {
public:
    AccessibleAnnouncement(MessageLine* line, QString words)
        : line_(line), words_(std::move(words)) {}

    bool isValid() const override { return line_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return line_ ? line_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(line_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? words_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!line_)
            return {};
        return {line_->mapToGlobal(QPoint(0, 0)), line_->size()};
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<MessageLine> line_;
    QString words_;
};

} // namespace

Announcer::Announcer(MessageLine* line, QObject* parent) : QObject(parent), line_(line) {}

Announcer::~Announcer() {
    for (const QAccessible::Id id : announcements_)
        QAccessible::deleteAccessibleInterface(id);
}

void Announcer::sayPlayedSquare(const QString& state) {
    announceWhenThePassIsDone();
    playedSquare_ = state;
}

void Announcer::say(const QString& words) {
    announceWhenThePassIsDone();
    words_.append(words);
}

void Announcer::announceWhenThePassIsDone() {
    if (playedSquare_.isEmpty() && words_.isEmpty())
        QMetaObject::invokeMethod(this, &Announcer::announce, Qt::QueuedConnection);
}

void Announcer::announce() {
    // Each answer a sentence of its own: joined by commas, a list of numbers would run on into
    // the next answer's first number ("rij 8: kolom 2, 7, 3 koninginnen").
    QString words = words_.join(QStringLiteral(". "));
    if (!playedSquare_.isEmpty())
        words = words.isEmpty() ? playedSquare_ : playedSquare_ + QStringLiteral(", ") + words;
    playedSquare_.clear();
    words_.clear();
    auto* announcement = new AccessibleAnnouncement(line_, words);
    announcements_.push_back(QAccessible::registerAccessibleInterface(announcement));
    if (announcements_.size() > keptAnnouncements) {
        QAccessible::deleteAccessibleInterface(announcements_.front());
        announcements_.pop_front();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(announcement, words);
#else
    QAccessibleEvent event(announcement, QAccessible::ObjectShow);
#endif
    QAccessible::updateAccessibility(&event);
}

} // namespace window::accessibility
