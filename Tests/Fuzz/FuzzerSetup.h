#pragma once
// The start of every fuzz target. The fuzzers feed damaged input on purpose, so every run
// reports errors; writing them out would cost most of a run's time, so the console's writer is
// replaced by one that discards. With TARNE_FUZZ_SEED_DIR set the target writes its seed corpus
// there and exits.

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdlib>
#include <string>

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
