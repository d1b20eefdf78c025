#pragma once
// What the shell's input layer writes into the engine: key states by key code, the mouse
// position and movement, joystick axes, typed text and the immediate-mode GUI's event queue. The input manager and the
// GUI manager install themselves here when they start; until then every write is dropped and
// every read answers zero. Main thread only.

#include "Runtime/Input/InputEvent.h"

#include <string_view>

namespace Tarne
{
// Key codes of the emulated mouse buttons 0, 1 and 2 in the input manager's numbering.
constexpr int kMouseButtonKeyCode = 323;

struct EngineInput
{
    // InputManager::SetKeyState.
    void (*setKeyState)(int keyCode, bool down) = nullptr;
    // Held or pressed in this frame.
    bool (*getKey)(int keyCode) = nullptr;
    void (*setMousePosition)(float x, float y) = nullptr;
    void (*getMousePosition)(float& x, float& y) = nullptr;
    void (*setMouseDelta)(float x, float y, float z) = nullptr;
    void (*getMouseDelta)(float& x, float& y, float& z) = nullptr;
    // InputManager::SetJoystickPosition: joystick 1..11, axis 0..19.
    void (*setJoystickPosition)(int joystick, int axis, float value) = nullptr;
    // InputManager::AppendInputString: the frame's typed text, UTF-8.
    void (*appendInputString)(std::string_view text) = nullptr;
    // GUIManager::QueueEvent.
    void (*queueGUIEvent)(const InputEvent& event) = nullptr;
};

// Members left null keep their dropping default.
void SetEngineInput(const EngineInput& input);
const EngineInput& GetEngineInput();

// The engine's input manager, looked up at each call (nothing while none is loaded). The GUI
// event queue keeps its dropping default until the GUI manager exists.
EngineInput InputManagerEngineInput();
} // namespace Tarne
