/*
 * Builds TrueType fonts in memory from box glyphs, as single faces or collections, with every
 * number big-endian. BuildTables turns a face into bytes keyed by table tag. AssembleFace then
 * lays those tables out behind a directory whose offsets count from the start of the whole file,
 * so its caller must work out the directory's size beforehand. Sorting the glyphs by character
 * fixes their numbers, and the outline, metrics and character map tables all rely on that one
 * order.
 */
#include "Tests/Support/TrueTypeWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Tarne::TestSupport
{
namespace
{
using Bytes = std::vector<uint8_t>;

void U16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void U32(Bytes& b, uint32_t v)
{
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}
// Overwrites four bytes that b already holds, so at + 4 must not pass its end.
void Put32(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
}

std::map<std::string, Bytes> BuildTables(const TrueTypeFace& face)
{
    std::vector<TrueTypeGlyph> glyphs = face.glyphs;
    // Format 4 needs its segments in ascending order. The loops below all walk this order, so
    // index k here is glyph k + 1 in each table.
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.character < b.character; });
    const uint32_t glyphCount = uint32_t(glyphs.size()) + 1; // glyph 0 is the empty .notdef
    std::map<std::string, Bytes> t;

    // References into a std::map stay valid while further tables are inserted.
    Bytes& glyf = t["glyf"];
    Bytes& loca = t["loca"];
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    U32(loca, 0), U32(loca, 0); // the .notdef glyph has no outline
    for (const TrueTypeGlyph& g : glyphs)
    {
        // An empty box adds no bytes, so its start and end in loca are equal, which marks a glyph
        // without an outline.
        if (g.xMax > g.xMin && g.yMax > g.yMin)
        {
            U16(glyf, 1);
            U16(glyf, uint16_t(g.xMin)), U16(glyf, uint16_t(g.yMin)), U16(glyf, uint16_t(g.xMax)), U16(glyf, uint16_t(g.yMax));
            U16(glyf, 3); // last point of the one contour
            U16(glyf, 0); // no instructions
            for (int k = 0; k < 4; ++k)
                glyf.push_back(0x01); // on curve, 16-bit deltas
            // Clockwise: lower left, upper left, upper right, lower right.
            const int16_t xs[4] = {g.xMin, g.xMin, g.xMax, g.xMax}, ys[4] = {g.yMin, g.yMax, g.yMax, g.yMin};
            // Points are stored as steps from the one before, starting at 0: x values 50, 50, 550,
            // 550 become 50, 0, 500, 0.
            int16_t px = 0, py = 0;
            for (int k = 0; k < 4; ++k)
                U16(glyf, uint16_t(int16_t(xs[k] - px))), px = xs[k];
            for (int k = 0; k < 4; ++k)
                U16(glyf, uint16_t(int16_t(ys[k] - py))), py = ys[k];
            // A box takes 34 bytes and is padded to 36, so the next glyph starts on a four-byte
            // boundary.
            while (glyf.size() % 4 != 0)
                glyf.push_back(0);
            xMin = std::min(xMin, g.xMin), yMin = std::min(yMin, g.yMin);
            xMax = std::max(xMax, g.xMax), yMax = std::max(yMax, g.yMax);
        }
        // The end of this glyph is the start of the next, so loca has one entry more than there
        // are glyphs.
        U32(loca, uint32_t(glyf.size()));
    }

    uint16_t advanceMax = 0;
    Bytes& hmtx = t["hmtx"];
    U16(hmtx, 0), U16(hmtx, 0);
    for (const TrueTypeGlyph& g : glyphs)
    {
        U16(hmtx, g.advance), U16(hmtx, uint16_t(g.xMin));
        advanceMax = std::max(advanceMax, g.advance);
    }

    Bytes& head = t["head"];
    U32(head, 0x00010000), U32(head, 0x00010000), U32(head, 0), U32(head, 0x5F0F3CF5);
    U16(head, 0x000B), U16(head, face.unitsPerEm);
    U32(head, 0), U32(head, 0), U32(head, 0), U32(head, 0);
    U16(head, uint16_t(xMin)), U16(head, uint16_t(yMin)), U16(head, uint16_t(xMax)), U16(head, uint16_t(yMax));
    // The bold and italic flags reach the font only here; the style name is written separately and
    // need not agree.
    U16(head, (face.bold ? 1 : 0) | (face.italic ? 2 : 0));
    // The 1 declares 32-bit loca offsets, matching the U32 writes above.
    U16(head, 8), U16(head, 2), U16(head, 1), U16(head, 0);

    Bytes& hhea = t["hhea"];
    U32(hhea, 0x00010000), U16(hhea, uint16_t(face.ascender)), U16(hhea, uint16_t(face.descender)), U16(hhea, 0);
    U16(hhea, advanceMax), U16(hhea, 0), U16(hhea, 0), U16(hhea, uint16_t(xMax));
    U16(hhea, 1), U16(hhea, 0), U16(hhea, 0);
    for (int k = 0; k < 4; ++k)
        U16(hhea, 0);
    U16(hhea, 0), U16(hhea, glyphCount);

    Bytes& maxp = t["maxp"];
    U32(maxp, 0x00010000), U16(maxp, glyphCount), U16(maxp, 4), U16(maxp, 1);
    U16(maxp, 0), U16(maxp, 0), U16(maxp, 2);
    for (int k = 0; k < 8; ++k)
        U16(maxp, 0);

    // Format 4, one segment a character, and the closing 0xFFFF segment.
    Bytes& cmap = t["cmap"];
    const uint16_t segments = uint16_t(glyphs.size() + 1);
    U16(cmap, 0), U16(cmap, 1), U16(cmap, 3), U16(cmap, 1), U32(cmap, 12);
    // 16 fixed bytes and 8 a segment: the 63 glyphs of MakeBoxFace give 64 segments and 528 bytes.
    U16(cmap, 4), U16(cmap, uint16_t(16 + 8 * segments)), U16(cmap, 0), U16(cmap, uint16_t(2 * segments));
    uint16_t power = 1, log = 0;
    // The largest power of two not above the segment count, for the search fields: 64 segments
    // give 128, 6 and 0.
    while (power * 2 <= segments)
        power *= 2, ++log;
    U16(cmap, uint16_t(2 * power)), U16(cmap, log), U16(cmap, uint16_t(2 * segments - 2 * power));
    for (const TrueTypeGlyph& g : glyphs)
        U16(cmap, g.character);
    U16(cmap, 0xFFFF), U16(cmap, 0);
    for (const TrueTypeGlyph& g : glyphs)
        U16(cmap, g.character);
    U16(cmap, 0xFFFF);
    // A reader adds this delta to the character modulo 65536. Space (32) as glyph 1 stores 1 - 32,
    // that is 65505, and 32 + 65505 wraps to 1.
    for (size_t k = 0; k < glyphs.size(); ++k)
        U16(cmap, uint16_t(k + 1 - glyphs[k].character));
    // 0xFFFF + 1 wraps to 0, the .notdef glyph.
    U16(cmap, 1);
    for (size_t k = 0; k <= glyphs.size(); ++k)
        U16(cmap, 0);

    Bytes& name = t["name"];
    std::vector<std::pair<uint16_t, std::string>> records;
    if (face.writeNames)
        records = {{1, face.family}, {2, face.style}, {4, face.family + " " + face.style}};
    U16(name, 0), U16(name, uint16_t(records.size())), U16(name, uint16_t(6 + 12 * records.size()));
    Bytes strings;
    for (const auto& [id, text] : records)
    {
        U16(name, 3), U16(name, 1), U16(name, 0x409), U16(name, id);
        U16(name, uint16_t(text.size() * 2)), U16(name, uint16_t(strings.size()));
        // Each byte becomes one 16-bit unit, hence the doubled length above; names must hold one
        // byte a character.
        for (char c : text)
            U16(strings, uint8_t(c));
    }
    name.insert(name.end(), strings.begin(), strings.end());

    Bytes& post = t["post"];
    U32(post, 0x00030000);
    for (int k = 0; k < 7; ++k)
        U32(post, 0);
    return t;
}

// One face's offset table and tables, with table offsets counted from base.
Bytes AssembleFace(const std::map<std::string, Bytes>& tables, size_t base, Bytes& directory)
{
    const uint16_t count = uint16_t(tables.size());
    U32(directory, 0x00010000), U16(directory, count);
    uint16_t power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    U16(directory, uint16_t(power * 16)), U16(directory, log), U16(directory, uint16_t(count * 16 - power * 16));
    Bytes data;
    size_t offset = base;
    // The map yields its tags in ascending order, as the directory requires.
    for (const auto& [tag, bytes] : tables)
    {
        for (char c : tag)
            directory.push_back(uint8_t(c));
        // The length leaves out the padding, but the next offset counts it. Tables are aligned in
        // the file only if base is a multiple of 4.
        U32(directory, 0), U32(directory, uint32_t(offset)), U32(directory, uint32_t(bytes.size()));
        data.insert(data.end(), bytes.begin(), bytes.end());
        while (data.size() % 4 != 0)
            data.push_back(0);
        offset = base + data.size();
    }
    return data;
}
} // namespace

TrueTypeFace MakeBoxFace(const std::string& family, const std::string& style)
{
    TrueTypeFace face;
    face.family = family;
    face.style = style;
    // Boxes start 50 units right of the origin, and the advances leave 50 after them: a capital
    // spans 50 to 550 of 600.
    auto add = [&face](uint32_t c, int16_t w, int16_t h, uint16_t advance) {
        face.glyphs.push_back({c, 50, 0, int16_t(50 + w), h, advance});
    };
    for (uint32_t c = 'A'; c <= 'Z'; ++c)
        add(c, 500, 700, 600);
    for (uint32_t c = 'a'; c <= 'z'; ++c)
        add(c, 400, 500, 500);
    for (uint32_t c = '0'; c <= '9'; ++c)
        add(c, 400, 700, 500);
    face.glyphs.push_back({' ', 0, 0, 0, 0, 300});
    return face;
}

std::vector<uint8_t> WriteTrueTypeFont(const TrueTypeFace& face)
{
    const auto tables = BuildTables(face);
    Bytes directory;
    const size_t base = 12 + 16 * tables.size();
    Bytes data = AssembleFace(tables, base, directory);
    directory.insert(directory.end(), data.begin(), data.end());
    return directory;
}

std::vector<uint8_t> WriteTrueTypeCollection(const std::vector<TrueTypeFace>& faces)
{
    Bytes out;
    U32(out, 0x74746366), U32(out, 0x00010000), U32(out, uint32_t(faces.size()));
    const size_t offsetsAt = out.size();
    for (size_t k = 0; k < faces.size(); ++k)
        U32(out, 0);
    for (size_t k = 0; k < faces.size(); ++k)
    {
        const auto tables = BuildTables(faces[k]);
        const size_t start = out.size();
        // Table offsets count from the start of the collection, not of the face, so start goes
        // into both this entry and the base below.
        Put32(out, offsetsAt + 4 * k, uint32_t(start));
        Bytes directory;
        Bytes data = AssembleFace(tables, start + 12 + 16 * tables.size(), directory);
        out.insert(out.end(), directory.begin(), directory.end());
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

bool WriteFontFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed after a short write too; it can also fail
    // itself while flushing.
    return std::fclose(file) == 0 && ok;
}
} // namespace Tarne::TestSupport
