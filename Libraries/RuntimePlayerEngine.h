#pragma once
// The engine behind the shell's engine table: the player's start-up, frame and shutdown, with the
// shell's own services (preferences, the frame present, the screen manager) installed as the
// engine's shell and graphics services. Subsystems that do not exist yet keep their empty
// services.

#include "Classes/PlayerEngine.h"

namespace Tarne
{
PlayerEngine RuntimePlayerEngine();
} // namespace Tarne
