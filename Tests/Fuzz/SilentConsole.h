#pragma once
// The fuzzers feed damaged input on purpose, so every run reports errors. Writing them out would
// cost most of a run's time: the console's writer is replaced by one that discards.

#include "Runtime/Utilities/Logging.h"

namespace Tarne::FuzzSupport
{
inline void DiscardConsoleText(int, const char*) {}

inline void SilenceConsole()
{
    SetConsoleWriter(&DiscardConsoleText);
}
} // namespace Tarne::FuzzSupport
