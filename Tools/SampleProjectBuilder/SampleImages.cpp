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
        Image image(width, height, kTexFormatRGB24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint8_t value = ((x / 8 + y / 8) % 2) != 0 ? 255 : 40;
                uint8_t* pixel = image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) + size_t(x) * 3;
                pixel[0] = pixel[1] = pixel[2] = value;
            }
        if (!EncodeImageToPNG(image.GetView(), bytes))
            throw std::runtime_error(file + ": cannot be encoded");
    }
    else if (pattern == "gradient")
    {
        std::vector<uint8_t> pixels;
        pixels.reserve(size_t(width) * size_t(height) * 3);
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
        const int channels = soft ? 4 : 3;
        Image image(width, height, soft ? kTexFormatRGBA32 : kTexFormatRGB24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const float dx = (float(x) + 0.5f) / float(width) * 2.0f - 1.0f;
                const float dy = (float(y) + 0.5f) / float(height) * 2.0f - 1.0f;
                const float falloff = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                const uint8_t value = uint8_t(std::lround(255.0f * falloff * falloff));
                uint8_t* pixel =
                    image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) + size_t(x) * size_t(channels);
                pixel[0] = pixel[1] = pixel[2] = soft ? 255 : value;
                if (soft)
                    pixel[3] = value;
            }
        if (!EncodeImageToPNG(image.GetView(), bytes))
            throw std::runtime_error(file + ": cannot be encoded");
    }
    else if (pattern == "ring")
    {
        // A disc of the RGB bytes of "color" inside a white rim, transparent outside.
        const json& color = values.at("color");
        if (!color.is_array() || color.size() != 3)
            throw std::runtime_error(file + ": \"color\" must be three bytes");
        Image image(width, height, kTexFormatRGBA32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const float dx = (float(x) + 0.5f) / float(width) * 2.0f - 1.0f;
                const float dy = (float(y) + 0.5f) / float(height) * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                uint8_t* pixel = image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) + size_t(x) * 4;
                for (size_t c = 0; c < 3; ++c)
                    pixel[c] = r < 0.75f ? color[c].get<uint8_t>() : 255;
                pixel[3] = r < 1.0f ? 255 : 0;
            }
        if (!EncodeImageToPNG(image.GetView(), bytes))
            throw std::runtime_error(file + ": cannot be encoded");
    }
    else if (pattern == "bordered")
    {
        // The RGB bytes of "color" inside a one-pixel frame of the bytes of "border".
        const json& color = values.at("color");
        const json& border = values.at("border");
        if (!color.is_array() || color.size() != 3 || !border.is_array() || border.size() != 3)
            throw std::runtime_error(file + ": \"color\" and \"border\" must be three bytes");
        Image image(width, height, kTexFormatRGBA32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                uint8_t* pixel = image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) + size_t(x) * 4;
                for (size_t c = 0; c < 3; ++c)
                    pixel[c] = (edge ? border : color)[c].get<uint8_t>();
                pixel[3] = 255;
            }
        if (!EncodeImageToPNG(image.GetView(), bytes))
            throw std::runtime_error(file + ": cannot be encoded");
    }
    else if (pattern == "solid")
    {
        const json& color = values.at("color");
        if (!color.is_array() || color.size() != 3)
            throw std::runtime_error(file + ": \"color\" must be three bytes");
        Image image(width, height, kTexFormatRGB24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* pixel = image.GetImageData() + size_t(y) * size_t(image.GetRowBytes()) + size_t(x) * 3;
                for (size_t c = 0; c < 3; ++c)
                    pixel[c] = color[c].get<uint8_t>();
            }
        if (!EncodeImageToPNG(image.GetView(), bytes))
            throw std::runtime_error(file + ": cannot be encoded");
    }
    else
        throw std::runtime_error(file + ": unknown pattern " + pattern);
    if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), path))
        throw std::runtime_error("cannot write " + path);
}
} // namespace Tarne
