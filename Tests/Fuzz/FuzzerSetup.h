#pragma once
// The start of every fuzz target: the engine's console is silenced for the run, and with
// TARNE_FUZZ_SEED_DIR set the target writes its seed corpus there and exits.

#include "Tests/Fuzz/SilentConsole.h"

#include <cstdlib>
#include <string>

namespace Tarne::FuzzSupport
{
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
