// Feeds arbitrary bytes to the web stream header parser and to the payload directory reader,
// both on the raw bytes and, when a header parses, on the payload behind it, through a memory
// store so that the directory is read from its blocks and the CRC walks every listed file. No
// read may leave the data, no size may be trusted before it is checked, and every entry the
// directory accepts must lie inside the payload (the sanitizers check the rest).
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/Utilities/UncompressedFileStream.h"
#include "Runtime/Misc/WebStreamHeader.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
void WriteSeeds(const std::string& folder)
{
    using namespace WebStreamWriter;
    const std::vector<PayloadFile> files = {{"CAB-a", Bytes(300, 7)}, {"CAB-b", {1, 2, 3}}, {"", {}}};
    const Bytes payload = BuildPayload(files);
    StreamLayout raw;
    raw.compressed = false;
    StreamLayout levels = raw;
    levels.levelEnds = {20, uint32_t(payload.size())};
    StreamLayout old = raw;
    old.streamVersion = 1;
    StreamLayout lzma;
    lzma.lzmaDictionarySize = 1u << 16;
    const Bytes seeds[] = {WriteWebStream(raw, payload), WriteWebStream(levels, payload), WriteWebStream(old, payload),
                           WriteWebStream(lzma, payload), payload};
    int index = 0;
    for (const Bytes& seed : seeds)
    {
        const std::string path = folder + "/seed" + std::to_string(index++);
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(seed.data(), 1, seed.size(), file);
            std::fclose(file);
        }
    }
}

// The directory of a payload of these bytes, read straight and from a store's blocks.
void ReadDirectory(const uint8_t* data, size_t size)
{
    UncompressedFileStream store;
    store.SetTotalSize(int64_t(size));
    store.SetExpectedCRC(1);
    store.ReadDirectory(data, size);
    store.FeedData(data, size);
    store.UpdateDirectory(true);
    store.Finish();
    for (const FileStream::Entry& entry : store.CopyDirectory())
        Check(entry.start <= entry.end && entry.end <= size);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    const uint8_t* begin = bytes.data();
    WebStreamHeader header;
    if (header.Parse(begin, begin + size) == WebStreamHeader::kParsed)
    {
        Check(header.headerSize <= size);
        Check(header.levelsBeforeReady <= header.levels.size());
        Check(header.levels.size() * 8 <= header.headerSize);
        // The header alone is enough: nothing behind it was read.
        WebStreamHeader again;
        Check(again.Parse(begin, begin + header.headerSize) == WebStreamHeader::kParsed);
        Check(again.headerSize == header.headerSize && again.levels == header.levels);
        if (!header.compressed)
            ReadDirectory(begin + header.headerSize, size - header.headerSize);
    }
    ReadDirectory(begin, size);
    return 0;
}
