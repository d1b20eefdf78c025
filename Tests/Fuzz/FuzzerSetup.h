#pragma once
// The start of every fuzz target. The fuzzers feed damaged input on purpose, so every run
// reports errors; writing them out would cost most of a run's time, so the console's writer is
// replaced by one that discards. With TARNE_FUZZ_SEED_DIR set the target writes its seed corpus
// there and exits.

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Tarne::FuzzSupport
{
inline void DiscardConsoleText(int, const char*) {}

inline void SilenceConsole()
{
    SetConsoleWriter(&DiscardConsoleText);
}

// A broken promise of the code under test stops the run where libFuzzer sees it.
inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// One seed of the corpus: folder/seed<index>, holding exactly the bytes of the text.
inline void WriteSeed(const std::string& folder, int index, const std::string& text)
{
    WriteBytesToFile(text.data(), text.size(), folder + "/seed" + std::to_string(index));
}

// The input copied into a buffer of its exact size, so that the sanitizer sees where it ends; the
// data pointer is never null, as a download's buffer never is.
inline std::vector<uint8_t> CopyInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(size + 1);
    bytes.assign(data, data + size);
    return bytes;
}

inline int InitializeFuzzer(void (*writeSeeds)(const std::string& folder))
{
    SilenceConsole();
    if (const char* folder = std::getenv("TARNE_FUZZ_SEED_DIR"))
    {
        writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}
} // namespace Tarne::FuzzSupport
