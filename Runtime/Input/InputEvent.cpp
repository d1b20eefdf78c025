/*
 * Copies event records and manages the one heap block each owns, its command name. Both copy paths
 * take the plain fields through CopyFields, free the old name and then duplicate the source's, so
 * two records never share a block. Each name is allocated and freed under the same memory label.
 */
#include "Runtime/Input/InputEvent.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

namespace Tarne
{
namespace
{
char* DuplicateName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(TARNE_MALLOC(kMemNewDelete, size));
    // A failed allocation leaves the event without a name instead of failing the copy.
    if (copy != nullptr)
        std::memcpy(copy, name, size);
    return copy;
}
} // namespace

InputEvent::~InputEvent()
{
    FreeCommandName();
}

void InputEvent::FreeCommandName()
{
    if (commandName != nullptr)
        TARNE_FREE(kMemNewDelete, commandName);
    commandName = nullptr;
}

void InputEvent::CopyFields(const InputEvent& other)
{
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
}

void InputEvent::CopyConstruct(const InputEvent& other)
{
    mousePosition = Vector2f(0.0f, 0.0f);
    delta = Vector2f(0.0f, 0.0f);
    CopyFields(other);
    FreeCommandName();
    commandName = DuplicateName(other.commandName);
}

void InputEvent::Assign(const InputEvent& other)
{
    // Without this test, self-assignment would free the name before duplicating it.
    if (this == &other)
        return;
    CopyFields(other);
    FreeCommandName();
    commandName = DuplicateName(other.commandName);
}

void InputEvent::SetCommandName(const char* name)
{
    // Copied before the old name is freed, because the argument may be this event's own name.
    char* copy = DuplicateName(name);
    FreeCommandName();
    commandName = copy;
}
} // namespace Tarne
