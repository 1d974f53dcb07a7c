#include "game/PictureRendering.h"

#include <cmath>
#include <memory>
#include <string>

#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvgrast.h>

namespace game {

namespace {

struct PictureDeleter {
    void operator()(NSVGimage* picture) const { nsvgDelete(picture); }
};
using ParsedPicture = std::unique_ptr<NSVGimage, PictureDeleter>;

struct RasteriserDeleter {
    void operator()(NSVGrasterizer* rasteriser) const { nsvgDeleteRasterizer(rasteriser); }
};

// The parsed picture, or none where the text is no SVG picture of a size.
ParsedPicture parsed(std::string_view svg) {
    // The parser works in the text it is given, so it gets a copy of its own.
    std::string text(svg);
    ParsedPicture picture(nsvgParse(text.data(), "px", 96));
    if (picture && !(picture->width > 0 && picture->height > 0))
        picture.reset();
    return picture;
}

// The rasteriser samples five rows a pixel and flattens curves to within a quarter pixel. Drawn at
// twice the size each way with curves kept within a tenth of a pixel there, and averaged, the
// pictures come out as they were first drawn at their own size, the queen's pure-black pixels
// exactly so.
constexpr int samplesPerPixel = 2;
constexpr float curveTolerance = 0.1f;

// The rasteriser's pixels are bytes red, green, blue, alpha, not premultiplied.
Pixel premultipliedSample(const unsigned char* sample) {
    return premultiplied(pixelOf(sample[3], sample[0], sample[1], sample[2]));
}

// Every pixel of the picture drawn at samplesPerPixel times the size each way: the average of its
// samples, premultiplied.
Image averagedSamples(const std::vector<unsigned char>& samples, int width, int height) {
    Image result(width, height);
    const PixelView pixels = result.view();
    const std::size_t sampleRow = std::size_t(width) * samplesPerPixel * 4;
    constexpr std::uint32_t count = samplesPerPixel * samplesPerPixel;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t sums[4] = {};
            for (int row = 0; row < samplesPerPixel; ++row)
                for (int column = 0; column < samplesPerPixel; ++column) {
                    const Pixel sample = premultipliedSample(
                        &samples[(std::size_t(y) * samplesPerPixel + std::size_t(row)) * sampleRow +
                                 (std::size_t(x) * samplesPerPixel + std::size_t(column)) * 4]);
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += sample >> (8 * channel) & 0xFF;
                }
            Pixel average = 0;
            for (int channel = 0; channel < 4; ++channel)
                average |= (sums[channel] + count / 2) / count << (8 * channel);
            pixels.at(x, y) = average;
        }
    return result;
}

// The rasteriser's coverage comes in 255ths, each rounded: a channel of the full colour within
// one step of none or full is taken as none or full, so that a pixel the picture covers whole
// shows the pure colour it is drawn in.
void snapRounding(Image& picture) {
    const PixelView pixels = picture.view();
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const Pixel colour = unpremultiplied(pixels.at(x, y));
            Pixel snapped = 0;
            for (int channel = 0; channel < 4; ++channel) {
                const std::uint32_t value = colour >> (8 * channel) & 0xFF;
                snapped |= (value <= 1 ? 0 : value >= 254 ? 255 : value) << (8 * channel);
            }
            pixels.at(x, y) = premultiplied(snapped);
        }
}

// The parsed picture stretched to fill the given size in pixels: the rasteriser itself scales
// alike in both directions only.
void stretch(NSVGimage& picture, int width, int height) {
    const float scaleX = float(width) / picture.width;
    const float scaleY = float(height) / picture.height;
    for (NSVGshape* shape = picture.shapes; shape; shape = shape->next) {
        for (NSVGpath* path = shape->paths; path; path = path->next)
            for (int point = 0; point < path->npts; ++point) {
                path->pts[2 * point] *= scaleX;
                path->pts[2 * point + 1] *= scaleY;
            }
        for (int corner = 0; corner < 4; corner += 2) {
            shape->bounds[corner] *= scaleX;
            shape->bounds[corner + 1] *= scaleY;
        }
        shape->strokeWidth *= std::sqrt(scaleX * scaleY);
    }
    picture.width = float(width);
    picture.height = float(height);
}

} // namespace

std::optional<PictureExtent> pictureExtent(std::string_view svg) {
    const ParsedPicture picture = parsed(svg);
    if (!picture)
        return std::nullopt;
    return PictureExtent{picture->width, picture->height};
}

Image renderedPicture(std::string_view svg, int width, int height) {
    const ParsedPicture picture = parsed(svg);
    if (!picture)
        return {};
    const int sampleWidth = width * samplesPerPixel;
    const int sampleHeight = height * samplesPerPixel;
    stretch(*picture, sampleWidth, sampleHeight);
    std::vector<unsigned char> samples(std::size_t(sampleWidth) * std::size_t(sampleHeight) * 4);
    const std::unique_ptr<NSVGrasterizer, RasteriserDeleter> rasteriser(nsvgCreateRasterizer());
    rasteriser->tessTol = curveTolerance;
    nsvgRasterize(rasteriser.get(), picture.get(), 0, 0, 1, samples.data(), sampleWidth,
                  sampleHeight, sampleWidth * 4);
    Image result = averagedSamples(samples, width, height);
    snapRounding(result);
    return result;
}

} // namespace game
