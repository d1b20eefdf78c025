// Feeds arbitrary bytes to the binary read transfer of a class with every field kind, through
// the memory cacher and through small blocks that make every value cross boundaries. Reads must
// stay inside the data, allocate only what the data can hold, and leave nothing uninitialised
// (the sanitizers check the rest).
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the engine's own writer and exits.

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"

#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Runtime/Serialize/EveryFieldKind.h"

#include <cstdlib>
#include <string>

using namespace Tarne;
using TestSupport::EveryFieldKind;

namespace
{
void WriteSeeds(const std::string& folder)
{
    EveryFieldKind sample = EveryFieldKind::MakeSample();
    EveryFieldKind empty;
    EveryFieldKind small = sample;
    small.raw.resize(3);
    small.names.clear();
    int index = 0;
    for (EveryFieldKind* value : {&sample, &empty, &small})
    {
        std::vector<uint8_t> bytes;
        WriteToVector(*value, bytes);
        WriteBytesToFile(bytes.data(), bytes.size(), folder + "/seed" + std::to_string(index++));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    {
        EveryFieldKind value;
        ReadFromVector(value, bytes);
        // Whatever was read writes and reads back to the same bytes (compared as bytes: floats
        // may be NaN).
        std::vector<uint8_t> written, rewritten;
        WriteToVector(value, written);
        EveryFieldKind second;
        if (!ReadFromVector(second, written))
            __builtin_trap();
        WriteToVector(second, rewritten);
        if (written != rewritten)
            __builtin_trap();
    }
    {
        // 16-byte blocks, the object at stream position 4.
        constexpr int kBlock = 16;
        std::vector<uint8_t> stream(4, 0);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        std::vector<std::vector<uint8_t>> storage;
        std::vector<uint8_t*> blocks;
        for (size_t start = 0; start < stream.size(); start += kBlock)
            storage.emplace_back(stream.begin() + start, stream.begin() + std::min(start + kBlock, stream.size()));
        for (auto& block : storage)
            blocks.push_back(block.data());
        MemoryCacherReadBlocks cacher(blocks.data(), stream.size(), kBlock);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cacher, 4, size);
        EveryFieldKind value;
        transfer.Transfer(value, "Base");
        transfer.GetCachedReader().End();
    }
    return 0;
}
