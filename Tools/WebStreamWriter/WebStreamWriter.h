#pragma once
// Writes web streams ("TarneWeb" with an LZMA payload, "TarneRaw" with a stored one): the
// payload directory and files, the big-endian header with its levels, and the LZMA stream made
// by the SDK's encoder. Used by the command-line tool beside it and by the tests and benchmarks,
// which build their fixtures with it.

#include "Runtime/Misc/WebStreamLayout.h"

namespace Tarne::WebStreamWriter
{
// The CRC-32 that a download expects of the payload: over the files' bytes in directory order.
uint32_t FilesCRC(const std::vector<PayloadFile>& files);
// 5 property bytes, the 8-byte little-endian size, the compressed data (no end mark).
Bytes CompressLzma(const Bytes& data, uint32_t dictionarySize);
// The whole stream: header, then the payload (compressed or stored as the layout says).
Bytes WriteWebStream(const StreamLayout& layout, const Bytes& payload);
} // namespace Tarne::WebStreamWriter
