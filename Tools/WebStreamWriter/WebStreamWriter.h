#pragma once
// Writes web streams ("TarneWeb" with an LZMA payload, "TarneRaw" with a stored one): the
// payload directory and files, the big-endian header with its levels, and the LZMA stream made
// by the SDK's encoder. Used by the command-line tool beside it and by the tests and benchmarks,
// which build their fixtures with it.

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
// The CRC-32 that a download expects of the payload: over the files' bytes in directory order.
uint32_t FilesCRC(const std::vector<PayloadFile>& files);
// 5 property bytes, the 8-byte little-endian size, the compressed data (no end mark).
Bytes CompressLzma(const Bytes& data, uint32_t dictionarySize);
// The whole stream: header, then the payload (compressed or stored as the layout says).
Bytes WriteWebStream(const StreamLayout& layout, const Bytes& payload);

void AppendU32(Bytes& out, uint32_t value); // big-endian
void AppendString(Bytes& out, const std::string& text); // with its zero byte
} // namespace Tarne::WebStreamWriter
