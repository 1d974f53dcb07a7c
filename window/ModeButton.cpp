#include "ModeButton.h"

#include <QStyleOptionToolButton>
#include <algorithm>

namespace window {

ModeButton::ModeButton(QWidget* parent) : QToolButton(parent) {}

void ModeButton::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    // QPalette's == compares the colours, not the identities.
    const auto drawnBefore =
        std::find(drawnPalettes.cbegin(), drawnPalettes.cend(), option->palette);
    if (drawnBefore == drawnPalettes.cend()) {
        drawnPalettes.append(option->palette);
        return;
    }
    // The colour group in use (active, inactive) is the widget's state, not part of the colours.
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    option->palette = *drawnBefore;
    option->palette.setCurrentColorGroup(group);
}

} // namespace window
