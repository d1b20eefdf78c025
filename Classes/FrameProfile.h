#pragma once
// The player's --profile file: a CSV with a row per engine frame, the time of each phase of the
// player loop in milliseconds ("frame,scripts,physics,navigation,animation,particles,audio,
// rendering,gui,total"; total is the whole loop, at least the phases' sum). Main thread only.

#include <string>

namespace Tarne
{
// Creates (or empties) the file and writes the header; false with the reason in error.
bool OpenFrameProfile(const std::string& path, std::string& error);
// The row of the loop just run; nothing when no file is open.
void WriteFrameProfileRow();
void CloseFrameProfile();
} // namespace Tarne
