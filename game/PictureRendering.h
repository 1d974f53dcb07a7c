#pragma once

#include <optional>
#include <string_view>

#include "game/Pixels.h"

// The pictures are SVG text, rendered for the resolution of the screen they are shown on by the
// same rasteriser in every front end, so that every front end shows the same pixels. They are
// plain fills and strokes, without gradients. The front end reads the text and hands it in.
namespace game {

// An SVG picture's own size in pixels, as its width and height give it.
struct PictureExtent {
    float width;
    float height;
};

// The picture's own size; none where the text is no SVG picture of a size.
std::optional<PictureExtent> pictureExtent(std::string_view svg);

// The picture stretched to fill the given size in pixels (both above 0), on a transparent ground,
// premultiplied; an empty image where the text is no SVG picture of a size.
Image renderedPicture(std::string_view svg, int width, int height);

} // namespace game
