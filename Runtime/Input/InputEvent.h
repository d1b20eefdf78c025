#pragma once
// One input or GUI event: a mouse, touch or keyboard happening, or a GUI pass such as the
// repaint. The platform layer fills them for the immediate-mode GUI's queue; the managed Event
// class wraps a pointer to one. The record owns its command name.

#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>

namespace Tarne
{
class InputEvent
{
public:
    enum Type : int32_t
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2, // pointer movement with no button held
        kMouseDrag = 3, // with a button held
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6, // delta holds the wheel amount
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11, // a new record
        kUsed = 12,
    };

    // Type kIgnore, everything else zero, no command name.
    InputEvent() = default;
    InputEvent(const InputEvent& other) { CopyConstruct(other); }
    InputEvent& operator=(const InputEvent& other)
    {
        Assign(other);
        return *this;
    }
    ~InputEvent();

    // Copies every field; the copy gets its own command name.
    void CopyConstruct(const InputEvent& other);
    // Frees this record's command name first.
    void Assign(const InputEvent& other);
    void Use() { type = kUsed; }

    const char* GetCommandName() const { return commandName; }
    // Null clears it.
    void SetCommandName(const char* name);

    int32_t type = kIgnore;
    Vector2f mousePosition = Vector2f(0.0f, 0.0f); // GUI coordinates, y growing downwards
    Vector2f delta = Vector2f(0.0f, 0.0f);
    int32_t button = 0;
    int32_t modifiers = 0; // bit 0 shift
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;

private:
    void CopyFields(const InputEvent& other);
    void FreeCommandName();

    // Owned, null when none; allocated under the new/delete label.
    char* commandName = nullptr;
};
} // namespace Tarne
