#pragma once
// The engine side of the shell's engine table, as far as the engine exists today: the start
// without graphics checks for "mainData" with the engine's own line and runs the class
// registration; frames only count; there is no script runtime and no graphics device yet, so
// those steps succeed without doing anything. Each member is replaced by the real engine call
// as that part of the engine arrives.

#include "Classes/PlayerEngine.h"

#include <cstdint>

namespace Tarne
{
PlayerEngine InProcessPlayerEngine();

// Each frame of the in-process engine clears the screen to this colour (RGBA, 0..1).
inline constexpr float kInProcessEngineClearColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};

// The engine start runs this once to register the engine's classes.
void SetEngineClassRegistration(int (*registerAllClasses)());

// Frames the in-process engine ran since the process started.
uint64_t GetInProcessEngineFrameCount();
} // namespace Tarne
