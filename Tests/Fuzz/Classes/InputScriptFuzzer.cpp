// Feeds arbitrary bytes to the input-script reader of the player's --input option. Every accepted
// script must hold only events the hosts can deliver: known types, pointer numbers of a mouse
// button or a finger, finite coordinates (on the canvas when there is one), refreshes in order and
// within the bound, plain screenshot names, no more events than the bound; a refusal must say why.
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
        ("# the game's canvas\ncanvas 960 640\nframe 6 tap 480 320\ntime 0.5 hold 10 10 0.25\n"
         "time 1 drag 0 0 959 639 0.1\nframe 90 shot boot-1.png\nframe 92 quit\n"),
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
    InputScript script;
    std::string error;
    if (!ParseInputScript(text, 60.0, script, error))
    {
        Check(script.events.empty() && !error.empty());
        return 0;
    }
    Check(script.events.size() <= kMaxInputScriptEvents);
    uint64_t previous = 0;
    for (const ScriptedHostEvent& event : script.events)
    {
        Check(event.atRefresh >= previous && event.atRefresh <= kMaxInputScriptRefresh);
        previous = event.atRefresh;
        if (!event.screenshot.empty() || event.quit)
        {
            Check(!event.input && event.screenshot.find('/') == std::string::npos &&
                  event.screenshot.find("..") != 0);
            continue;
        }
        Check(event.input.has_value());
        const HostInputEvent& input = *event.input;
        switch (input.type)
        {
        case HostInputEvent::kPointerDown:
        case HostInputEvent::kPointerMove:
        case HostInputEvent::kPointerUp:
            Check(input.pointerID >= 0 && input.pointerID < 32 && std::isfinite(input.x) && std::isfinite(input.y));
            Check(script.canvasWidth == 0 || (input.x >= 0.0f && input.x <= static_cast<float>(script.canvasWidth) &&
                                              input.y >= 0.0f && input.y <= static_cast<float>(script.canvasHeight)));
            break;
        case HostInputEvent::kKeyDown:
        case HostInputEvent::kKeyUp: Check(input.key >= 0); break;
        case HostInputEvent::kText: Check(!input.text.empty() && input.text.size() <= kMaxInputScriptLine); break;
        case HostInputEvent::kJoystickAxis:
        case HostInputEvent::kJoystickButton:
            Check(input.pointerID >= 1 && input.pointerID <= 11 && input.key >= 0 && input.key < 20 &&
                  input.x >= -1.0f && input.x <= 1.0f);
            break;
        }
    }
    const std::vector<ScriptedHostEvent> placed = PlaceInputScript(script, HostScreen{1280, 720, 1.0f});
    Check(placed.size() == script.events.size());
    return 0;
}
