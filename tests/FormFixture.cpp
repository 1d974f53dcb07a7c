/*
 * Drives the real form for GUI tests. SetUp shows the form over the fixture's puzzle and waits for
 * its window, the click helpers send mouse events to controls looked up by name, and the read
 * helpers return text, pixels or cells to check. The helpers that use the form work only between
 * SetUp and TearDown, while it exists.
 */
#include "FormFixture.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QTest>
#include <QTimer>

#include "PaintBox.h"
#include "UpDown.h"

// Squares are 60 pixels wide and numbered from 1, so (4,5) gives the point (210,270).
QPoint squareCentre(int column, int row) {
    return {(column - 1) * 60 + 30, (row - 1) * 60 + 30};
}

QRgb squareColour(int column, int row) {
    return (column ^ row) % 2 == 0 ? qRgb(255, 192, 128) : qRgb(255, 128, 128);
}

UrlRecorder::UrlRecorder() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

// The handler is registered for the whole process, so it has to go before this object does.
UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void FormFixture::SetUp() {
    form = std::make_unique<TForm1>(puzzle);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void FormFixture::TearDown() {
    form.reset();
}

void FormFixture::clickSquare(int column, int row, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(control<PaintBox>("PaintBox1"), button, modifiers, squareCentre(column, row));
}

void FormFixture::click(const char* controlName) {
    QTest::mouseClick(control<QAbstractButton>(controlName), Qt::LeftButton);
}

void FormFixture::setTarget(int target) {
    auto* upDown = control<UpDown>("UpDown1");
    // The arrow is chosen once, so the clicks must land exactly on target; otherwise the loop does
    // not end.
    const char* arrow = target > upDown->position() ? "up" : "down";
    while (upDown->position() != target)
        QTest::mouseClick(upDown->findChild<QAbstractButton*>(QString::fromLatin1(arrow)),
                          Qt::LeftButton);
}

void FormFixture::atNextEventPass(std::function<void()> action) {
    // The form is the timer's context object: if it is destroyed first, the action is dropped.
    QTimer::singleShot(0, form.get(), std::move(action));
}

QString FormFixture::message() const {
    return control<QLabel>("msglabel")->text();
}

QImage FormFixture::screen() const {
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QImage& FormFixture::boardImage() const {
    return control<PaintBox>("PaintBox1")->canvas();
}

std::vector<queens::Cell> FormFixture::cells() const {
    std::vector<queens::Cell> all;
    for (std::uint8_t row = 1; row <= queens::boardSize; ++row)
        for (std::uint8_t column = 1; column <= queens::boardSize; ++column)
            all.push_back(puzzle.board(column, row));
    return all;
}
