#pragma once
// The game's input bindings (Game/Content/Settings/controls.txt): one row per axis record of the
// project's input settings, "|"-separated: name | kind | positive | negative | alt positive |
// alt negative | axis | joystick | tuning | action. Kinds key, button, mouse and joystick start
// from the input manager's defaults of that kind; tuning overrides them ("sensitivity=0.5
// invert=true"); action is the player-facing text of a name's first row ("-": not shown). Lines
// starting with "//" and blank lines are skipped. The same rows make the InputManager's stored
// axes and the README's table of controls, so the two cannot drift apart.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tarne
{
struct ControlBinding
{
    std::string name;
    std::string kind;    // "key", "button", "mouse" or "joystick"
    std::string keys[4]; // positive, negative, alt positive, alt negative; "" none
    int axis = 0;        // mouse 0-2, joystick 0-19
    int joystick = 0;    // 0 every pad, 1-11 one
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;
    std::string action;
    int line = 0;
};

// Bounds on what a bindings file may hold.
inline constexpr size_t kMaxControlBindingsBytes = 64 * 1024;
inline constexpr size_t kMaxControlBindings = 256;
inline constexpr size_t kMaxControlBindingCell = 64;

// Throws std::runtime_error "<source>:<line>: <what>" for a malformed row: a wrong cell count, an
// unknown kind or key name, keys on a mouse or joystick row, an axis or joystick out of range, an
// unknown or repeated tuning, a name without action text on its first row.
std::vector<ControlBinding> ReadControlBindings(const std::string& text, const std::string& source);

// The InputManager's "m_Axes" as the builder's described fields take them: every stored field of
// every record, keys by name.
nlohmann::json ControlBindingsToAxes(const std::vector<ControlBinding>& bindings);

// The player-facing table in Markdown: a header, then one line per shown name in file order with
// its keyboard-and-mouse and its gamepad bindings. Ends with a newline.
std::string ControlBindingsTable(const std::vector<ControlBinding>& bindings);
} // namespace Tarne
