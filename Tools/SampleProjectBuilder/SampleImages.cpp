/*
 * Draws the sample project's test images from JSON descriptions, so that no picture files have to
 * be kept. WriteSampleImage reads the name and size, picks a painter by the "pattern" string and
 * collects the encoded bytes in one buffer, which it writes at the very end. The gradient fills a
 * packed RGB buffer for the JPEG writer; the other patterns hand PaintPNG a lambda that fills one
 * pixel at a time. Bad values throw before the target file is touched.
 */
#include "Tools/SampleProjectBuilder/SampleImages.h"

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Tarne
{
using nlohmann::json;

namespace
{
// Every pixel of a width × height image painted by paint(x, y, pixel), then encoded as PNG.
// channels: 3 (RGB) or 4 (RGBA).
template <class Paint>
std::vector<uint8_t> PaintPNG(const std::string& file, int width, int height, int channels, Paint&& paint)
{
    // The channel count picks the pixel format and also the byte step between pixels, so the
    // painter must write exactly that many bytes.
    Image image(width, height, channels == 4 ? kTexFormatRGBA32 : kTexFormatRGB24);
    // Rows are found through GetRowBytes, not width times channels, so any padding at a row's end
    // is stepped over.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            paint(x, y, image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) + size_t(x) * size_t(channels));
    std::vector<uint8_t> bytes;
    if (!EncodeImageToPNG(image.GetView(), bytes))
        throw std::runtime_error(file + ": cannot be encoded");
    return bytes;
}

// Returns a reference into values, which must stay alive while the painter runs. Just the shape is
// checked here; each component is converted later, when a pixel is painted.
const json& ColorBytes(const json& values, const char* key, const std::string& file)
{
    const json& color = values.at(key);
    if (!color.is_array() || color.size() != 3)
        throw std::runtime_error(file + ": \"" + key + "\" must be three bytes");
    return color;
}

// The distance of the pixel's centre from the image's centre, 1 at the middle of an edge.
float Radius(int x, int y, int width, int height)
{
    // The half pixel makes the result symmetric: at width 4 the columns give -0.75, -0.25, 0.25
    // and 0.75. Corners lie beyond 1, up to about 1.41.
    const float dx = (float(x) + 0.5f) / float(width) * 2.0f - 1.0f;
    const float dy = (float(y) + 0.5f) / float(height) * 2.0f - 1.0f;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

void WriteSampleImage(const json& values, const std::string& dataFolder)
{
    const std::string file = values.at("file").get<std::string>();
    const std::string pattern = values.at("pattern").get<std::string>();
    const int width = values.at("width").get<int>(), height = values.at("height").get<int>();
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSide || height > Texture2D::kMaxSide)
        throw std::runtime_error(file + ": image size out of range");
    const std::string path = AppendPathName(dataFolder, file);
    std::vector<uint8_t> bytes;
    if (pattern == "checker")
    {
        bytes = PaintPNG(file, width, height, 3, [](int x, int y, uint8_t* pixel) {
            // Pixel (0, 0) is dark (40), (8, 0) is white and (8, 8) is dark again.
            pixel[0] = pixel[1] = pixel[2] = ((x / 8 + y / 8) % 2) != 0 ? 255 : 40;
        });
    }
    else if (pattern == "tiles")
    {
        // Squares of "cell" pixels (8 by default) alternating the RGB bytes of "color" and "second".
        const json& first = ColorBytes(values, "color", file);
        const json& second = ColorBytes(values, "second", file);
        // The check guards the divisions below against zero. It covers the default too, so an
        // image under 8 pixels both ways must name its own cell.
        const int cell = values.value("cell", 8);
        if (cell < 1 || cell > std::max(width, height))
            throw std::runtime_error(file + ": \"cell\" out of range");
        bytes = PaintPNG(file, width, height, 3, [&](int x, int y, uint8_t* pixel) {
            const json& color = ((x / cell + y / cell) % 2) != 0 ? second : first;
            for (size_t c = 0; c < 3; ++c)
                pixel[c] = color[c].get<uint8_t>();
        });
    }
    else if (pattern == "gradient")
    {
        std::vector<uint8_t> pixels;
        pixels.reserve(size_t(width) * size_t(height) * 3);
        // The divisor is at least 1, so a one-pixel side yields 0 and not a division by zero. At
        // width 5, column 2 gives 255 * 2 / 4 = 127.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.insert(pixels.end(), {uint8_t(255 * x / std::max(1, width - 1)),
                                             uint8_t(255 * y / std::max(1, height - 1)), 96});
        bytes = WriteJpegBytes(width, height, 3, pixels.data(), 90);
    }
    else if (pattern == "radial" || pattern == "soft")
    {
        // "soft": the same disc in the alpha of a white image.
        const bool soft = pattern == "soft";
        bytes = PaintPNG(file, width, height, soft ? 4 : 3, [&](int x, int y, uint8_t* pixel) {
            // Clamped at 0 because corners have a radius above 1. Half way out the value is 255 *
            // 0.25, rounded to 64.
            const float falloff = std::max(0.0f, 1.0f - Radius(x, y, width, height));
            const uint8_t value = uint8_t(std::lround(255.0f * falloff * falloff));
            pixel[0] = pixel[1] = pixel[2] = soft ? 255 : value;
            if (soft)
                pixel[3] = value;
        });
    }
    else if (pattern == "ring")
    {
        // A disc of the RGB bytes of "color" inside a white rim, transparent outside.
        const json& color = ColorBytes(values, "color", file);
        bytes = PaintPNG(file, width, height, 4, [&](int x, int y, uint8_t* pixel) {
            // The rim is white from 0.75 on and stays white outside, where the alpha alone drops
            // to 0.
            const float r = Radius(x, y, width, height);
            for (size_t c = 0; c < 3; ++c)
                pixel[c] = r < 0.75f ? color[c].get<uint8_t>() : 255;
            pixel[3] = r < 1.0f ? 255 : 0;
        });
    }
    else if (pattern == "bordered" || pattern == "solid")
    {
        // "bordered": the RGB bytes of "color" inside a one-pixel frame of the bytes of "border".
        const bool bordered = pattern == "bordered";
        const json& color = ColorBytes(values, "color", file);
        // For "solid" the border is the colour itself, so the edge test changes nothing and
        // "border" need not be given.
        const json& border = bordered ? ColorBytes(values, "border", file) : color;
        bytes = PaintPNG(file, width, height, bordered ? 4 : 3, [&](int x, int y, uint8_t* pixel) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            for (size_t c = 0; c < 3; ++c)
                pixel[c] = (edge ? border : color)[c].get<uint8_t>();
            if (bordered)
                pixel[3] = 255;
        });
    }
    else
        throw std::runtime_error(file + ": unknown pattern " + pattern);
    // An empty buffer counts as a failed write; the JPEG branch has no check of its own.
    if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), path))
        throw std::runtime_error("cannot write " + path);
}
} // namespace Tarne
