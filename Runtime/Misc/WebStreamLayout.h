#pragma once
// The web stream format as written: the payload directory and files, and the big-endian header
// with its levels ("TarneWeb" with an LZMA payload, "TarneRaw" with a stored one). The engine
// writes stored streams of cache entries with it; the web stream writer tool adds the LZMA
// encoder on top.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::WebStreamWriter
{
using Bytes = std::vector<uint8_t>;

struct PayloadFile
{
    std::string name;
    Bytes data;
};

struct StreamLayout
{
    bool compressed = true;
    uint32_t streamVersion = 3;
    // Payload bytes that must be present for each level; empty = one level covering the payload.
    std::vector<uint32_t> levelEnds;
    uint32_t levelsBeforeReady = 1;
    uint32_t lzmaDictionarySize = 1u << 23;
};

// fileCount, {name, offset, size} per file (big-endian), then the files, each at a multiple of 4.
Bytes BuildPayload(const std::vector<PayloadFile>& files);
// The header the layout describes for a payload of payloadSize bytes, followed by body (the
// payload itself, or its compressed form).
Bytes WrapWebStream(const StreamLayout& layout, uint32_t payloadSize, const Bytes& body);

void AppendU32(Bytes& out, uint32_t value); // big-endian
void AppendString(Bytes& out, const std::string& text); // with its zero byte
} // namespace Tarne::WebStreamWriter
