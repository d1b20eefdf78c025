#pragma once
// The entries through which code running in the player makes input of its own, by name for the
// scripts' native imports: the demo's and the tests' bots act only through these, so what they do
// takes the path a player's touches, keys, mouse and controller take. Each call queues one host
// event for the next refresh (Host::InjectInput); positions are pixels of the main screen from its
// top-left corner, as the host reports them. Main thread only; each answers 1 when queued, 0 when
// there is no host, the arguments are out of range or the queue is full. The player's entry adds
// them to the scripts' native table by these names.

extern "C" {
// kind: 0 down, 1 move, 2 up. finger 0..15, or a mouse button 1..3 when mouse is 1 (0 for a move
// of the pointer with no button down).
int TarneInjectPointer(int kind, int mouse, int number, float x, float y);
// kind: 0 down, 1 up; key a host key code.
int TarneInjectKey(int kind, int key);
// The key of that name ("return", "a", "page up"; any case), as the input script names keys.
int TarneInjectNamedKey(int kind, const char* name);
// UTF-8 text as the keyboard types it.
int TarneInjectText(const char* text);
// joystick 1..11, axis 0..19, value -1..1.
int TarneInjectJoystickAxis(int joystick, int axis, float value);
// joystick 1..11, button 0..19; down 1 or 0.
int TarneInjectJoystickButton(int joystick, int button, int down);
// Movement of the locked pointer in pixels, dx right and dy down as the host reports it; each
// within 10000.
int TarneInjectMouseMotion(float dx, float dy);
// Wheel notches, positive away from the user; within 100.
int TarneInjectMouseWheel(float notches);
}
