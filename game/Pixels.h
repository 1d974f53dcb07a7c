#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Pixels as every front end draws them: whole device pixels of the screen, each a 32-bit number.
namespace game {

// A logical length in whole device pixels on a screen that shows one logical pixel with `ratio`
// of its own, rounded half away from zero. Every measure of the board and the window goes through
// this one rule, so that what meets in logical pixels meets in device pixels alike everywhere.
inline int devicePixels(double logical, double ratio) {
    const double exact = logical * ratio;
    return int(exact + std::copysign(0.5, exact));
}

// A pixel as 0xAARRGGBB: the layout of the 32-bit images of the window systems we draw on.
using Pixel = std::uint32_t;

// A rectangle of pixels: its top-left pixel and its size.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

// Rows of pixels that someone else holds, such as a window system's image, which is drawn into
// where it lies: row y starts `stride` pixels after row y - 1. PixelType is Pixel, or const Pixel
// where the pixels are only read.
template <typename PixelType> struct PixelRows {
    PixelType* origin = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    PixelType* row(int y) const { return origin + std::ptrdiff_t(y) * stride; }
    PixelType& at(int x, int y) const { return row(y)[x]; }

    // Rows that may be written are rows that may be read. The type converted to depends on the
    // template's own parameter, so that the rows that are only read declare no conversion to
    // themselves.
    template <typename Same = PixelType, typename = std::enable_if_t<!std::is_const_v<Same>>>
    operator PixelRows<const Same>() const {
        return {origin, width, height, stride};
    }
};
using PixelView = PixelRows<Pixel>;
using ConstPixelView = PixelRows<const Pixel>;

// An image that holds its own pixels, row after row without gaps.
class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = 0)
        : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return pixels_.empty(); }
    Pixel pixel(int x, int y) const { return view().at(x, y); }

    PixelView view() { return {pixels_.data(), width_, height_, width_}; }
    ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// Premultiplied pixels carry their colour already weighed by their alpha, as pictures are
// rendered and blended.

// The channel weighed by the alpha, both 0 to 255, by the shift-and-add division by 255 that the
// window systems' image conversions use: pictures come out exactly as they have always been drawn.
constexpr std::uint32_t weighed(std::uint32_t channel, std::uint32_t alpha) {
    const std::uint32_t product = channel * alpha;
    return (product + (product >> 8) + 0x80) >> 8;
}

// The premultiplied channel restored to the full colour, rounded to the nearest.
constexpr std::uint32_t unweighed(std::uint32_t channel, std::uint32_t alpha) {
    return alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha;
}

constexpr Pixel pixelOf(std::uint32_t alpha, std::uint32_t red, std::uint32_t green,
                        std::uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr Pixel premultiplied(Pixel pixel) {
    const std::uint32_t alpha = pixel >> 24;
    return pixelOf(alpha, weighed(pixel >> 16 & 0xFF, alpha), weighed(pixel >> 8 & 0xFF, alpha),
                   weighed(pixel & 0xFF, alpha));
}

constexpr Pixel unpremultiplied(Pixel pixel) {
    const std::uint32_t alpha = pixel >> 24;
    return pixelOf(alpha, unweighed(pixel >> 16 & 0xFF, alpha), unweighed(pixel >> 8 & 0xFF, alpha),
                   unweighed(pixel & 0xFF, alpha));
}

} // namespace game
