#pragma once
// The player's --profile file: a CSV with a row per engine frame, the time of each phase of the
// player loop in milliseconds ("frame,scripts,physics,navigation,animation,particles,audio,
// rendering,gui,total"; total is the whole loop, at least the phases' sum). Main thread only.
// The times are the wall's, or the main thread's own CPU time: a GL driver that rasterizes on
// threads of its own is then charged only for its work on the main thread, and waits for its
// threads, or for the machine's other processes, not at all.

#include <string>

namespace Tarne
{
enum class FrameProfileClock
{
    kWall,
    kMainThreadCpu,
};

// Creates (or empties) the file and writes the header, and measures the player loop's phases on
// clock from then on; false with the reason in error. Call it on the main thread.
bool OpenFrameProfile(const std::string& path, FrameProfileClock clock, std::string& error);
// The row of the loop just run; nothing when no file is open.
void WriteFrameProfileRow();
// Closes the file and gives the player loop back its monotonic clock.
void CloseFrameProfile();
} // namespace Tarne
