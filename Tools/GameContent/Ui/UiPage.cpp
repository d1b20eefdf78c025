/*
 * Lays images out on a square page, copies them there with their borders repeated, and turns the
 * page into PNG bytes; small file and text helpers stand beside that. PackShelves yields the
 * places and page size that ComposePage needs with the same image list, and EncodePng takes the
 * composed page. Nothing is kept between calls, and failures leave as UiToolError.
 */
#include "Tools/GameContent/Ui/UiPage.h"

#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace Tarne
{
std::vector<UiPlacement> PackShelves(const std::vector<const UiImage*>& images, int& pageSize)
{
    // Indices are sorted, not the images, so places[i] still belongs to images[i] whatever the
    // packing order.
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return images[a]->height > images[b]->height; });
    // Each size starts again from an empty page. Two 60 x 60 images take 64 x 64 with gutters: at
    // 64 the second needs a new shelf at y = 64 and fails, at 128 they land at (2, 2) and (66, 2).
    for (int size = 64; size <= kUiMaxPage; size *= 2)
    {
        std::vector<UiPlacement> places(images.size());
        int x = 0, y = 0, shelf = 0;
        bool fits = true;
        for (size_t i : order)
        {
            const int w = images[i]->width + 2 * kUiGutter, h = images[i]->height + 2 * kUiGutter;
            if (w > size || h > size)
            {
                fits = false;
                break;
            }
            // The width check above ensures that a fresh shelf can take this image.
            if (x + w > size)
            {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            if (y + h > size)
            {
                fits = false;
                break;
            }
            places[i] = {x + kUiGutter, y + kUiGutter};
            x += w;
            shelf = std::max(shelf, h);
        }
        if (fits)
        {
            pageSize = size;
            return places;
        }
    }
    throw UiToolError("the page is overfull: the images do not fit on " + std::to_string(kUiMaxPage) + " x " +
                      std::to_string(kUiMaxPage) + " pixels");
}

UiImage ComposePage(const std::vector<const UiImage*>& images, const std::vector<UiPlacement>& places, int pageSize)
{
    UiImage page(pageSize, pageSize);
    for (size_t i = 0; i < images.size(); ++i)
    {
        const UiImage& image = *images[i];
        // An empty image has no edge pixel to repeat, and clamp would get an upper bound of -1.
        if (image.width == 0 || image.height == 0)
            continue;
        for (int y = -kUiGutter; y < image.height + kUiGutter; ++y)
            for (int x = -kUiGutter; x < image.width + kUiGutter; ++x)
            {
                // For a width of 5, x = -2 and -1 read column 0, and x = 5 and 6 read column 4.
                const int sx = std::clamp(x, 0, image.width - 1), sy = std::clamp(y, 0, image.height - 1);
                std::copy_n(image.At(sx, sy), 4, page.At(places[i].x + x, places[i].y + y));
            }
    }
    return page;
}

std::vector<uint8_t> EncodePng(const UiImage& image)
{
    PngFileDescription png;
    png.width = image.width;
    png.height = image.height;
    png.colorType = 6;
    // Four bytes a pixel match colour type 6 at the description's default depth of 8.
    png.rows = image.rgba;
    std::vector<uint8_t> bytes = WritePngBytes(png);
    if (bytes.empty())
        throw UiToolError("the PNG encoder refused the page");
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw UiToolError("cannot write " + path);
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string ReadTextFile(const std::string& path)
{
    // Binary mode leaves carriage returns in the text; SplitLines strips them.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UiToolError("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line end adds no empty line, but blank lines inside are kept: "a\r\n\nb\n" gives
    // "a", "" and "b".
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\', out += char(c);
        else if (c < 0x20)
        {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        }
        else
            out += char(c);
    }
    return out + "\"";
}
} // namespace Tarne
