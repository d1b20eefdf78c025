#pragma once
// Host key downs and text as the GUI's key-down events: a key down with the engine's code of the
// host key, text as one event per UTF-16 code unit with that unit as its character. The shell
// routes them here only while the on-screen keyboard is not taking the text. Main thread only.

#include "Classes/Host/Host.h"
#include "Classes/HostKeyCodes.h"

namespace Tarne
{
// Queues the GUI events of a key down or text event; false for any other event.
bool QueueHostKeyEvent(const HostInputEvent& event);
} // namespace Tarne
