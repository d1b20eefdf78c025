#pragma once
// Host key and text events into the engine. A key down holds the engine's code of the host key in
// the input manager until its key up (or ReleaseHostKeys) and queues the GUI's key-down event with
// that code; text is one GUI key-down per UTF-16 code unit with that unit as its character, and on
// the desktop player the frame's typed text too (Input.inputString; Return and Backspace stay
// keys). The shell routes them here only while the on-screen keyboard is not taking the text.
// Main thread only.

#include "Classes/Host/Host.h"
#include "Classes/HostKeyCodes.h"

namespace Tarne
{
// Writes and queues a key down, key up or text event; false for any other event.
bool QueueHostKeyEvent(const HostInputEvent& event);
// A key up the keyboard took still releases its key: a key held while the keyboard opened must
// not stay down once the keyboard is gone.
void ReleaseHostKey(const HostInputEvent& event);
// Every key held through this route goes up (the window lost its focus).
void ReleaseHostKeys();
} // namespace Tarne
