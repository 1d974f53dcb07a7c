#include <QDirIterator>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "window/controls/Pictures.h"

// Every SVG picture the program shows, rendered as the program renders it, and the icon as the
// build renders it for the hicolor theme.

// Q_INIT_RESOURCE must be used at global scope.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

constexpr QRgb black = qRgb(0, 0, 0);
// The screen scales the pictures are rendered for.
constexpr qreal ratios[] = {1, 1.25, 1.5, 1.75, 2};

QSize scaled(QSize size, qreal ratio) {
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

std::uint32_t colourNumber(QRgb rgb) {
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 |
           std::uint32_t(qBlue(rgb)) << 16;
}

// The board draws the queen as the pure-black pixels of its picture and leaves out every pixel
// with a colour number above 250, taking the bottom-left pixel's colour as the ground's.
::testing::AssertionResult isQueenPicture(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    if (image.pixel(0, height - 1) == black)
        return ::testing::AssertionFailure() << "the bottom-left pixel is the queen's";
    QRect queen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == black)
                queen |= QRect(x, y, 1, 1);
            else if (colourNumber(pixel) <= 250)
                return ::testing::AssertionFailure()
                       << "pixel " << std::hex << pixel << std::dec << " at (" << x << "," << y
                       << ") is neither queen nor ground";
        }
    // About 40 x 44 of the 50 x 50, in the middle, clear of the edges.
    const QRectF share(queen.x() / double(width), queen.y() / double(height),
                       queen.width() / double(width), queen.height() / double(height));
    if (share.width() < 0.74 || share.width() > 0.86 || share.height() < 0.82 ||
        share.height() > 0.94 || std::abs(share.center().x() - 0.5) > 0.03 ||
        std::abs(share.center().y() - 0.5) > 0.03)
        return ::testing::AssertionFailure()
               << "the queen fills " << queen.width() << " x " << queen.height() << " at "
               << queen.x() << "," << queen.y();
    // Solid: every ground pixel is reached from the corner without crossing the queen.
    std::vector<bool> reached(std::size_t(width * height), false);
    std::vector<QPoint> toVisit{{0, height - 1}};
    while (!toVisit.empty()) {
        const QPoint p = toVisit.back();
        toVisit.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) == black ||
            reached[std::size_t(p.y() * width + p.x())])
            continue;
        reached[std::size_t(p.y() * width + p.x())] = true;
        toVisit.insert(toVisit.end(),
                       {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image.pixel(x, y) != black && !reached[std::size_t(y * width + x)])
                return ::testing::AssertionFailure()
                       << "ground enclosed by the queen at (" << x << "," << y << ")";
    return ::testing::AssertionSuccess();
}

// Nothing drawn in the corners, the picture itself opaque in the middle.
::testing::AssertionResult hasTransparentGround(const QImage& picture) {
    const QRect r = picture.rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (qAlpha(picture.pixel(corner)) != 0)
            return ::testing::AssertionFailure()
                   << "corner (" << corner.x() << "," << corner.y() << ") is drawn";
    if (qAlpha(picture.pixel(r.center())) != 255)
        return ::testing::AssertionFailure() << "the middle is not opaque";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PicturesTest, EveryPictureRendersAtEveryScale) {
    initPictures();
    QStringList files;
    for (QDirIterator it(QStringLiteral(":/pictures")); it.hasNext();)
        files << it.next();
    files.sort();
    EXPECT_EQ(files, QStringList({QStringLiteral(":/pictures/help.svg"),
                                  QStringLiteral(":/pictures/logo.svg"),
                                  QStringLiteral(":/pictures/queen.svg")}));
    for (const QString& file : files) {
        const QSize size = window::pictureSize(file);
        ASSERT_FALSE(size.isEmpty()) << qPrintable(file);
        for (const qreal ratio : ratios) {
            SCOPED_TRACE(testing::Message() << qPrintable(file) << " at " << ratio);
            const QImage picture = window::renderedPicture(file, scaled(size, ratio));
            ASSERT_EQ(picture.size(), scaled(size, ratio));
            if (file == window::queenPictureFile)
                EXPECT_TRUE(isQueenPicture(picture));
            else
                EXPECT_TRUE(hasTransparentGround(picture));
        }
    }
}

// At their own size the pictures are drawn as they have always been: the images kept beside this
// test were drawn before the pictures' rasteriser changed. The queen, of which the board takes
// only the pure-black pixels, has exactly those black pixels; elsewhere a pixel an edge runs
// through may differ by a few steps in a channel, at most as much as when the rasteriser changed
// (the help picture's most on the question mark's curved stroke).
TEST(PicturesTest, AtTheirOwnSizeThePicturesAreDrawnAsBefore) {
    initPictures();
    const struct {
        const char* name;
        int largestDifference;
    } pictures[] = {{"queen", 32}, {"logo", 14}, {"help", 53}};
    for (const auto& [name, largestDifference] : pictures) {
        SCOPED_TRACE(name);
        const QImage before =
            QImage(QStringLiteral(QUEENS_PICTURES_AT_SCALE_ONE "/%1.png").arg(QLatin1String(name)))
                .convertToFormat(QImage::Format_ARGB32);
        const QString file = QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name));
        const QImage now = window::renderedPicture(file, window::pictureSize(file))
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(before.isNull());
        ASSERT_EQ(now.size(), before.size());
        int blackBefore = 0;
        int blackChanged = 0;
        int worst = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x) {
                const QRgb was = before.pixel(x, y);
                const QRgb is = now.pixel(x, y);
                blackBefore += was == black;
                blackChanged += (was == black) != (is == black);
                for (const int shift : {0, 8, 16, 24})
                    worst = std::max(worst,
                                     std::abs(int(was >> shift & 0xff) - int(is >> shift & 0xff)));
            }
        if (QLatin1String(name) == QLatin1String("queen")) {
            EXPECT_EQ(blackBefore, 772);
            EXPECT_EQ(blackChanged, 0) << "pixels that became or ceased to be pure black";
        }
        EXPECT_LE(worst, largestDifference);
    }
}

TEST(PicturesTest, QueenPictureIsFiftyPixelsSquare) {
    initPictures();
    EXPECT_EQ(window::pictureSize(window::queenPictureFile), QSize(50, 50));
}

TEST(PicturesTest, IconAtEveryHicolorSizeIsTheQueenOnATransparentGround) {
    const QString folder = QStringLiteral(QUEENS_ICON_FOLDER);
    for (const int size : {QUEENS_ICON_SIZES}) {
        SCOPED_TRACE(size);
        const QImage icon =
            QImage(QStringLiteral("%1/%2x%2/apps/queens-puzzle.png").arg(folder).arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(hasTransparentGround(icon));
        // A dark queen with a light edge, to stand out on light and dark panels alike.
        int dark = 0;
        int light = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) < 255)
                    continue;
                dark += qGray(pixel) < 64;
                light += qGray(pixel) > 192;
            }
        EXPECT_GT(dark, size * size / 8);
        EXPECT_GT(light, size / 2);
    }
}
