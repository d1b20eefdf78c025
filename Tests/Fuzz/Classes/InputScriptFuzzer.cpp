// Feeds arbitrary bytes to the input-script reader of the player's --input option. Every accepted
// script must hold only events the hosts can deliver: known types, pointer numbers of a mouse
// button or a finger, finite coordinates, refreshes within the bound; a refusal must say why.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus and exits.

#include "Classes/InputScript.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
void WriteSeeds(const std::string& folder)
{
    const char* const seeds[] = {
        "# a tap\nframe 10 touch-down 0 160 240\nframe 12 touch-up 0 160 240\n",
        "time 0.5 mouse-down 1 10 20\ntime 0.75 mouse-move 0 11 21\ntime 1 mouse-up 1 11 21\n",
        "frame 3 key-down 32\nframe 4 key-up 32\nframe 5 text hello world\r\n",
        "frame 1 touch-move 15 -3.5 1e3\n\n\t# done\n",
    };
    int index = 0;
    for (const char* seed : seeds)
        FuzzSupport::WriteSeed(folder, index++, seed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copied so that the sanitizer sees the exact end of the input.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptedHostEvent> events;
    std::string error;
    if (!ParseInputScript(text, 60.0, events, error))
    {
        Check(events.empty() && !error.empty());
        return 0;
    }
    for (const ScriptedHostEvent& event : events)
    {
        Check(event.input.has_value() && event.atRefresh <= 60ull * 60 * 60 * 24);
        const HostInputEvent& input = *event.input;
        switch (input.type)
        {
        case HostInputEvent::kPointerDown:
        case HostInputEvent::kPointerMove:
        case HostInputEvent::kPointerUp:
            Check(input.pointerID >= 0 && input.pointerID < 32 && std::isfinite(input.x) && std::isfinite(input.y));
            break;
        case HostInputEvent::kKeyDown:
        case HostInputEvent::kKeyUp: Check(input.key >= 0); break;
        case HostInputEvent::kText: Check(!input.text.empty() && input.text.size() <= kMaxInputScriptLine); break;
        }
    }
    return 0;
}
