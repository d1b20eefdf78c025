/*
 * Answers the managed Input calls from two sources. Keys, buttons, axes, the mouse and text
 * composition come from the InputManager, while touches, acceleration and device orientation come
 * from the platform services and do not depend on it. Key codes pass through ReadKey, which checks
 * their range, and axis or button names through ReadByName, which converts them to UTF-8; the
 * small lambdas say which question to ask.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/InputBindings.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStrings.h"

// Without an input manager nothing is pressed and every text is empty.
namespace Tarne
{
namespace
{
// 0 is no key and reads as not pressed; anything outside the table is the script's mistake.
template <class Read>
MonoBoolean ReadKey(int key, Read read)
{
    // Tested before the range, so code 0 gives a quiet false without an exception.
    if (key == 0)
        return 0;
    // Valid codes run from 1 to kKeyCodeCount - 1. The check comes before the manager is fetched,
    // so a bad code raises even when there is no manager.
    if (key < 0 || key >= kKeyCodeCount)
    {
        // The return after the raise keeps the bad code from reaching the manager.
        Scripting::RaiseTarneException("Invalid KeyCode enum.");
        return 0;
    }
    const InputManager* input = GetInputManager();
    return input != nullptr && read(*input, key) ? 1 : 0;
}

// The result type follows the lambda, so one helper serves float axes and boolean buttons.
template <class Read>
auto ReadByName(ScriptingStringPtr name, Read read)
{
    const InputManager* input = GetInputManager();
    // Without a manager the name is not converted and the result is a value-initialised one: 0 for
    // an axis, false for a button.
    return input != nullptr ? read(*input, ManagedStringArg{name}.ToUtf8()) : decltype(read(*input, std::string())){};
}
} // namespace

// The three key calls differ only in the lambda they give ReadKey, so all of them treat code 0 and
// bad codes alike.
MonoBoolean Input_CUSTOM_GetKeyInt(int key)
{
    return ReadKey(key, [](const InputManager& input, int code) { return input.GetKey(code); });
}

MonoBoolean Input_CUSTOM_GetKeyUpInt(int key)
{
    return ReadKey(key, [](const InputManager& input, int code) { return input.GetKeyUp(code); });
}

MonoBoolean Input_CUSTOM_GetKeyDownInt(int key)
{
    return ReadKey(key, [](const InputManager& input, int code) { return input.GetKeyDown(code); });
}

float Input_CUSTOM_GetAxis(ScriptingStringPtr axisName)
{
    return ReadByName(axisName, [](const InputManager& input, const std::string& name) { return input.GetAxis(name); });
}

MonoBoolean Input_CUSTOM_GetButton(ScriptingStringPtr buttonName)
{
    return ReadByName(buttonName, [](const InputManager& input, const std::string& name) { return input.GetButton(name); });
}

MonoBoolean Input_CUSTOM_GetButtonDown(ScriptingStringPtr buttonName)
{
    return ReadByName(buttonName,
                      [](const InputManager& input, const std::string& name) { return input.GetButtonDown(name); });
}

MonoBoolean Input_CUSTOM_GetButtonUp(ScriptingStringPtr buttonName)
{
    return ReadByName(buttonName, [](const InputManager& input, const std::string& name) { return input.GetButtonUp(name); });
}

// The input manager answers false for a button whose key code lies outside its table.
MonoBoolean Input_CUSTOM_GetMouseButton(int button)
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetMouseButton(button) ? 1 : 0;
}

// Like GetMouseButton, passes the button number on unchecked and leaves its range to the manager.
MonoBoolean Input_CUSTOM_GetMouseButtonDown(int button)
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetMouseButtonDown(button) ? 1 : 0;
}

MonoBoolean Input_CUSTOM_GetMouseButtonUp(int button)
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetMouseButtonUp(button) ? 1 : 0;
}

// Goes to the engine's shell instead of the InputManager, so it needs no manager.
void Input_CUSTOM_ResetInputAxes()
{
    GetEngineServices().shell->ResetPlatformInput();
}

Vector3f Input_CUSTOM_get_mousePosition()
{
    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return Vector3f::zero;
    // The mouse position has two coordinates; z is filled with 0 because the script expects a
    // three-part vector.
    return Vector3f(input->GetMousePosition().x, input->GetMousePosition().y, 0.0f);
}

MonoBoolean Input_CUSTOM_get_anyKeyDown()
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->GetAnyKeyDown() ? 1 : 0;
}

ScriptingStringPtr Input_CUSTOM_get_inputString()
{
    const InputManager* input = GetInputManager();
    // Without a manager this is still a managed string, empty instead of null.
    return MonoStringNew(input != nullptr ? input->GetInputString() : std::string());
}

Vector3f Input_CUSTOM_get_acceleration()
{
    return GetScriptPlatformServices().GetLastAcceleration();
}

TouchRecord Input_CUSTOM_GetTouch(int index)
{
    TouchRecord touch; // zero positions when the call raises
    ScriptPlatformServices& platform = GetScriptPlatformServices();
    // With two touches, indices 0 and 1 pass and 2 raises. The chain asks for the record only
    // after the index has passed, and a record that cannot be read raises a different message.
    if (index < 0 || index >= platform.GetTouchCount())
        Scripting::RaiseTarneException("Index out of bounds.");
    else if (!platform.GetTouchRecord(index, touch))
        Scripting::RaiseTarneException("Internal error.");
    return touch;
}

int Input_CUSTOM_get_touchCount()
{
    return GetScriptPlatformServices().GetTouchCount();
}

// The platform's integer is returned as it is, without mapping or range check.
int Input_CUSTOM_get_deviceOrientation()
{
    return GetScriptPlatformServices().GetDeviceOrientation();
}

// The mode is stored unchecked, and dropped when there is no manager.
void Input_CUSTOM_set_imeCompositionMode(int mode)
{
    if (InputManager* input = GetInputManager())
        input->imeCompositionMode = mode;
}

ScriptingStringPtr Input_CUSTOM_get_compositionString()
{
    const InputManager* input = GetInputManager();
    return MonoStringNew(input != nullptr ? input->GetCompositionString() : std::string());
}

void Input_CUSTOM_INTERNAL_set_compositionCursorPos(const Vector2f* position)
{
    if (InputManager* input = GetInputManager())
    {
        // The casts cut the fraction off toward zero, so 12.9 becomes 12 and -0.5 becomes 0. The
        // coordinates must fit an int.
        input->compositionCursorPos[0] = static_cast<int>(position->x);
        input->compositionCursorPos[1] = static_cast<int>(position->y);
    }
}
} // namespace Tarne
