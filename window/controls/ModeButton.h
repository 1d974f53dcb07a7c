#pragma once

#include <QList>
#include <QPalette>
#include <QToolButton>

namespace window {

// A checkable tool button of an exclusive button group that behaves as a radio button: it hands
// its arrow keys on as steps, which the window moves the focus by (the game decides where), and
// Space clicks it. Unlike Qt's grouped buttons, each stays a stop of its own for Tab.
//
// Its caption colour is switched back and forth through its palette. The style caches its
// drawings of a button under the identity of the palette drawn with, and every palette set on a
// widget is a new identity, even one with the colours of an earlier palette. Drawn with the
// palette as set, each switch would add drawings to the cache that are never used again. So the
// button draws with the first palette of the same colours it drew with before.
class ModeButton : public QToolButton {
    Q_OBJECT

public:
    explicit ModeButton(QWidget* parent = nullptr);

    // The buttons of its group as the screen shows them, left to right; itself alone without one.
    QList<ModeButton*> groupOnScreen() const;

signals:
    // An arrow key: back (-1) or on (1) through the buttons in the order the screen shows them.
    void stepAsked(int step);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionToolButton* option) const override;

private:
    // One palette for each set of colours the button has been drawn in.
    mutable QList<QPalette> drawnPalettes;
};

} // namespace window
