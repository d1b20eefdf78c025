/*
 * Builds a web stream in memory in two steps: BuildPayload lays out a directory followed by the
 * file bytes, and WrapWebStream puts a header in front of a body. The payload size is passed
 * beside the body because the body may be the compressed form, whose length says nothing about the
 * levels. Both steps grow one byte vector through the two append helpers.
 */
#include "Runtime/Misc/WebStreamLayout.h"

namespace Tarne::WebStreamWriter
{
void AppendU32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendString(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

Bytes BuildPayload(const std::vector<PayloadFile>& files)
{
    // Every file starts at a multiple of 4 in the payload: serialized files are read in place,
    // and their alignment padding is computed on payload positions.
    const auto aligned = [](size_t position) { return (position + 3) & ~size_t(3); };
    // The directory takes 4 bytes for the count, then each name, its zero and two integers. Files
    // "a" (5 bytes) and "b" give 4 + 10 + 10 = 24, so "a" starts at 24 and "b" at aligned(29) =
    // 32.
    size_t directorySize = 4;
    for (const PayloadFile& file : files)
        directorySize += file.name.size() + 1 + 8;
    Bytes out;
    AppendU32(out, static_cast<uint32_t>(files.size()));
    size_t offset = aligned(directorySize);
    for (const PayloadFile& file : files)
    {
        AppendString(out, file.name);
        AppendU32(out, static_cast<uint32_t>(offset));
        AppendU32(out, static_cast<uint32_t>(file.data.size()));
        offset = aligned(offset + file.data.size());
    }
    for (const PayloadFile& file : files)
    {
        // Must pad exactly as the offsets above were computed, or the directory points beside the
        // data. The last file gets no padding after it.
        out.resize(aligned(out.size()), 0);
        out.insert(out.end(), file.data.begin(), file.data.end());
    }
    return out;
}

Bytes WrapWebStream(const StreamLayout& layout, uint32_t payloadSize, const Bytes& body)
{
    std::vector<uint32_t> levelEnds = layout.levelEnds;
    if (levelEnds.empty())
        levelEnds.push_back(payloadSize);

    Bytes header;
    AppendString(header, layout.compressed ? "TarneWeb" : "TarneRaw");
    AppendU32(header, layout.streamVersion);
    AppendString(header, "3.x.x");
    AppendString(header, "4.0.0");
    AppendU32(header, 0);
    const size_t headerSizeAt = header.size();
    AppendU32(header, 0); // patched below
    AppendU32(header, layout.levelsBeforeReady);
    AppendU32(header, static_cast<uint32_t>(levelEnds.size()));
    for (uint32_t end : levelEnds)
    {
        AppendU32(header, 0);
        AppendU32(header, end);
    }
    const size_t completeSizeAt = header.size();
    if (layout.streamVersion >= 2)
        AppendU32(header, 0); // patched below
    if (layout.streamVersion >= 3)
        AppendU32(header, 0);
    const uint32_t headerSize = static_cast<uint32_t>(header.size());
    // Counts the body as stored, while the level ends count decompressed bytes.
    const uint32_t completeSize = static_cast<uint32_t>(header.size() + body.size());
    for (int i = 0; i < 4; ++i)
    {
        header[headerSizeAt + i] = static_cast<uint8_t>(headerSize >> (24 - 8 * i));
        if (layout.streamVersion >= 2)
            header[completeSizeAt + i] = static_cast<uint8_t>(completeSize >> (24 - 8 * i));
    }
    header.insert(header.end(), body.begin(), body.end());
    return header;
}
} // namespace Tarne::WebStreamWriter
