/*
 * Gives Qt the accessible objects for the window's own controls, through which a screen reader
 * reads and works them. Once install has registered accessibleInterfaceFor, Qt calls it when it
 * needs an interface for an object that has none yet, and the function picks a wrapper by the
 * object's type. The wrappers keep no state of their own: they ask the control at each call and
 * pass actions on to it, leaving the rest to QAccessibleWidget. Qt keeps and deletes the
 * interfaces handed to it.
 */
#include <QAccessibleWidget>

#include "window/accessibility/AccessibleBoard.h"
#include "window/accessibility/AccessibleMessageLine.h"
#include "window/accessibility/Factory.h"
#include "window/board/BoardView.h"
#include "window/controls/ClickableImage.h"
#include "window/controls/MessageLine.h"
#include "window/controls/ModeButton.h"
#include "window/controls/UpDown.h"

namespace window::accessibility {

namespace {

// A control whose one action is to be pressed, which clicks it.
template <class Control> class AccessiblePressable : public QAccessibleWidget {
public:
    AccessiblePressable(Control* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // Only the press is handled here. Other names, such as the base class's action to set the
    // focus, must go on to it, since actionNames lists them too.
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<Control*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

class AccessibleRadioButton : public AccessiblePressable<ModeButton> {
public:
    explicit AccessibleRadioButton(ModeButton* button)
        : AccessiblePressable(button, QAccessible::RadioButton) {}

    // A name the base class finds, such as one set as the widget's accessible name, comes first;
    // the button's own text stands in only where there is none.
    QString text(QAccessible::Text type) const override {
        const QString text = AccessiblePressable::text(type);
        return type == QAccessible::Name && text.isEmpty() ? button()->text() : text;
    }
    // The base class knows nothing of being checked, so both flags are added to what it reports,
    // read from the button at each call.
    QAccessible::State state() const override {
        QAccessible::State state = AccessiblePressable::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

private:
    ModeButton* button() const { return static_cast<ModeButton*>(widget()); }
};

// A control holding mode buttons lists them to a screen reader as the screen shows them, left to
// right, which gives their order and each one's position in the group; the other controls keep
// their places. The widgets' own order is their stacking, which decides the pixel column the
// buttons share.
class AccessibleModeButtonHolder : public QAccessibleWidget {
public:
    AccessibleModeButtonHolder(QWidget* holder, QAccessible::Role role)
        : QAccessibleWidget(holder, role) {}

    // Swaps mode buttons among the places they hold, so the number of children stays the same.
    // With the children label, B, A and the screen showing A, B, the button places are 1 and 2:
    // child(1) finds B at slot 0 and answers with A, the first on screen. Where the group on
    // screen has no button for the slot, the stacked one is returned.
    QAccessibleInterface* child(int index) const override {
        QAccessibleInterface* stacked = QAccessibleWidget::child(index);
        auto* button = stacked ? qobject_cast<ModeButton*>(stacked->object()) : nullptr;
        if (!button)
            return stacked;
        const qsizetype slot = buttonSlots().indexOf(index);
        return QAccessible::queryAccessibleInterface(button->groupOnScreen().value(slot, button));
    }
    // The inverse of child(), and the two must stay so, or a screen reader gets a wrong position
    // for a button. In the example there, A is at place 0 on screen and so has index 1, though it
    // is stacked at 2.
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* button = child ? qobject_cast<ModeButton*>(child->object()) : nullptr;
        if (!button)
            return QAccessibleWidget::indexOfChild(child);
        const qsizetype place = button->groupOnScreen().indexOf(button);
        return buttonSlots().value(place, QAccessibleWidget::indexOfChild(child));
    }

private:
    // The indices the mode buttons take among the children, in the widgets' order.
    QList<int> buttonSlots() const {
        QList<int> places;
        // The calls name the base class on purpose: this class's child() itself calls
        // buttonSlots(), so an unqualified call would recurse without end.
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface* stacked = QAccessibleWidget::child(index);
            if (stacked && qobject_cast<ModeButton*>(stacked->object()))
                places.append(index);
        }
        return places;
    }
};

class AccessibleSpinBox : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinBox(UpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    // The cast matters: the caller takes the bare pointer for a QAccessibleValueInterface, and
    // with two base classes that part of the object does not lie at the address of this.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return QString::number(upDown()->position());
        return QAccessibleWidget::text(type);
    }

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == increaseAction())
            upDown()->setPosition(upDown()->position() + 1);
        else if (action == decreaseAction())
            upDown()->setPosition(upDown()->position() - 1);
        else
            QAccessibleWidget::doAction(action);
    }

    QVariant currentValue() const override { return upDown()->position(); }
    void setCurrentValue(const QVariant& value) override { upDown()->setPosition(value.toInt()); }
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }
};

// Qt asks with the object's own class name first and then with those of its base classes until it
// gets an interface. A board or a button is thus matched by its type in the casts below before
// "QWidget" comes up, and the first branch sees only widgets that got no interface under a more
// derived name, a subclass of QWidget included.
QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object) {
    // A window made of a plain widget would be a mere client area, not the window a screen
    // reader names.
    if (className == QLatin1String("QWidget") && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        const QAccessible::Role role =
            widget->isWindow() ? QAccessible::Window : QAccessible::Client;
        // Tested before the plain window case, so that a window holding mode buttons directly gets
        // both the window role and the screen order. Only direct children count, as only they are
        // children of this interface.
        if (widget->findChild<ModeButton*>(QString(), Qt::FindDirectChildrenOnly))
            return new AccessibleModeButtonHolder(widget, role);
        if (widget->isWindow())
            return new QAccessibleWidget(widget, role);
    }
    if (auto* board = qobject_cast<BoardView*>(object))
        return new AccessibleBoard(board);
    if (auto* button = qobject_cast<ModeButton*>(object))
        return new AccessibleRadioButton(button);
    if (auto* upDown = qobject_cast<UpDown*>(object))
        return new AccessibleSpinBox(upDown);
    if (auto* picture = qobject_cast<ClickableImage*>(object))
        return new AccessiblePressable<ClickableImage>(picture, QAccessible::Button);
    if (auto* line = qobject_cast<MessageLine*>(object))
        return new AccessibleMessageLine(line);
    // Null leaves the object to Qt, which tries the next base class name and its own interfaces.
    return nullptr;
}

} // namespace

// Qt keeps the interface it has made for an object, so a widget asked about before this call would
// stay with its generic one. The flag makes further calls do nothing.
void install() {
    static bool installed = false;
    if (installed)
        return;
    QAccessible::installFactory(accessibleInterfaceFor);
    installed = true;
}

} // namespace window::accessibility
