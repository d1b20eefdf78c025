#pragma once
// Reading a committed bundle cache entry back. A cached download writes its payload's files into
// an entry folder instead of memory blocks, and serialized files are read only from memory
// blocks; so the entry's files are read from disk into a finished memory web stream, from which
// the bundle is made, held and unloaded exactly as one downloaded into memory. Main thread.

#include <cstddef>
#include <string>

namespace Tarne
{
class WebStreamData;

// An entry's files together may not be larger; a bigger entry is refused before it is read.
constexpr size_t kMaxCachedBundleBytes = size_t(256) << 20;

// The folder of the committed entry of (url, version) in the current cache; empty when there is
// none (no folder, or no readable "__info").
std::string FindCachedBundleEntry(const std::string& url, int version);
// The entry's files as a finished memory stream; the caller holds one reference. Null, with the
// reason logged, when the entry is damaged or too large, or missing unless reportMissing is false.
WebStreamData* OpenCachedBundleStream(const std::string& url, int version, bool reportMissing = true);
} // namespace Tarne
