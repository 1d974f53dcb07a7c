#include "game/PictureRendering.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {
namespace {

constexpr Pixel black = 0xFF000000;
constexpr Pixel white = 0xFFFFFFFF;

// A 10 x 10 picture: a white ground on the left half, a black square in its middle, nothing on
// the right half.
constexpr std::string_view halfWhite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
         <rect width="5" height="10" fill="#ffffff"/>
         <rect x="1" y="4" width="2" height="2" fill="#000000"/>
       </svg>)";

TEST(PictureRenderingTest, PictureHasTheSizeItsWidthAndHeightGive) {
    const std::optional<PictureExtent> extent =
        pictureExtent(R"(<svg xmlns="http://www.w3.org/2000/svg" width="79" height="19.5"></svg>)");
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->width, 79);
    EXPECT_EQ(extent->height, 19.5);
}

TEST(PictureRenderingTest, TextThatIsNoPictureOfASizeRendersNothing) {
    for (const std::string_view text :
         {std::string_view("not a picture"), std::string_view(""),
          std::string_view(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="5"/>)")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pictureExtent(text));
        EXPECT_TRUE(renderedPicture(text, 10, 10).isEmpty());
    }
}

// Whole pixels the picture covers show its pure colours; what it leaves out stays transparent.
TEST(PictureRenderingTest, PictureIsStretchedToFillTheSizeOnATransparentGround) {
    const std::pair<int, int> sizes[] = {{10, 10}, {20, 10}, {30, 40}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Image picture = renderedPicture(halfWhite, width, height);
        ASSERT_EQ(picture.width(), width);
        ASSERT_EQ(picture.height(), height);
        const int unitX = width / 10;
        const int unitY = height / 10;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inBlack = x >= unitX && x < 3 * unitX && y >= 4 * unitY && y < 6 * unitY;
                const Pixel expected = x >= 5 * unitX ? 0 : inBlack ? black : white;
                ASSERT_EQ(picture.pixel(x, y), expected) << "(" << x << "," << y << ")";
            }
    }
}

// An edge through the middle of a pixel leaves it half covered, and premultiplied.
TEST(PictureRenderingTest, EdgeThroughAPixelCoversItInPart) {
    const Image picture = renderedPicture(halfWhite, 9, 10);
    const Pixel edge = picture.pixel(4, 0); // the white ground ends at 4.5
    const Pixel alpha = edge >> 24;
    EXPECT_GT(alpha, 100u);
    EXPECT_LT(alpha, 155u);
    EXPECT_EQ(edge, alpha << 24 | alpha << 16 | alpha << 8 | alpha) << std::hex << edge;
}

} // namespace
} // namespace game
