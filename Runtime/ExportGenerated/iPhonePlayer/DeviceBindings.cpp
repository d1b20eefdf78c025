#include "Classes/DeviceInfo.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/LocationService.h"
#include "Classes/MoviePlayback.h"
#include "Classes/PlayerEngine.h"
#include "Runtime/ExportGenerated/iPhonePlayer/DeviceBindings.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <new>

namespace Tarne
{
namespace
{
// Each channel clamped to 0..1, scaled to 255 and rounded half up.
void ColorToBytes(const ColorRGBAf& color, uint8_t bytes[4])
{
    const float channels[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool PlayScriptMovie(ScriptingStringPtr path, const ColorRGBAf* color, int controlMode, int scalingMode)
{
    uint8_t bytes[4] = {0, 0, 0, 255};
    if (color != nullptr)
        ColorToBytes(*color, bytes);
    return PlayMovie(ManagedStringArg{path}.ToUtf8(), bytes, controlMode, scalingMode, GetBundlePath());
}

ScriptKeyboard* Keyboard(ScriptingObjectPtr self)
{
    return Scripting::GetHandlePointer<ScriptKeyboard>(self);
}
} // namespace

MonoBoolean Handheld_CUSTOM_INTERNAL_CALL_PlayFullScreenMovie(ScriptingStringPtr path, const ColorRGBAf* color,
                                                             int controlMode, int scalingMode)
{
    return PlayScriptMovie(path, color, controlMode, scalingMode) ? 1 : 0;
}

void iPhoneUtils_CUSTOM_INTERNAL_CALL_PlayMovie(ScriptingStringPtr path, const ColorRGBAf* color, int controlMode,
                                               int scalingMode)
{
    PlayScriptMovie(path, color, controlMode, scalingMode);
}

void iPhoneUtils_CUSTOM_Vibrate()
{
    Vibrate();
}

int iPhone_CUSTOM_get_generation()
{
    return SystemInfo::GetDeviceGeneration();
}

LocationRecord iPhoneInput_CUSTOM_get_lastLocation()
{
    if (GetLocationServiceStatus() != 2)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before "
                      "querying last location.\n");
    return GetLastLocation();
}

void iPhoneSettings_CUSTOM_set_screenOrientation(int orientation)
{
    const PlayerEngine& engine = GetPlayerEngine();
    if (ShellScreenManager* screen = engine.getScreenManager != nullptr ? engine.getScreenManager() : nullptr)
        screen->SetRequestedOrientation(orientation);
}

ScriptingStringPtr iPhoneSettings_CUSTOM_get_name()
{
    return MonoStringNew(SystemInfo::GetDeviceName());
}

ScriptingStringPtr iPhoneSettings_CUSTOM_get_model()
{
    return MonoStringNew(SystemInfo::GetMachineName());
}

ScriptingStringPtr iPhoneSettings_CUSTOM_get_systemVersion()
{
    return MonoStringNew(SystemInfo::GetSystemVersion());
}

int iPhoneSettings_CUSTOM_get_locationServiceStatus()
{
    return GetLocationServiceStatus();
}

void iPhoneSettings_CUSTOM_StartLocationServiceUpdates(float desiredAccuracy, float updateDistance)
{
    SetLocationDesiredAccuracy(desiredAccuracy);
    SetLocationDistanceFilter(updateDistance);
    StartLocationService();
}

void iPhoneSettings_CUSTOM_StopLocationServiceUpdates()
{
    StopLocationService();
}

void TouchScreenKeyboard_CUSTOM_TouchScreenKeyboard_InternalConstructorHelper(
    ScriptingObjectPtr self, TouchScreenKeyboardArguments arguments)
{
    const std::string text = MonoStringToStdString(arguments.text);
    const std::string placeholder = MonoStringToStdString(arguments.textPlaceholder);
    auto* keyboard = new (std::nothrow)
        ScriptKeyboard(text, placeholder, static_cast<int>(arguments.keyboardType), arguments.autocorrection != 0,
                       arguments.multiline != 0, arguments.secure != 0, arguments.alert != 0);
    Scripting::SetHandlePointer(self, keyboard);
}

ScriptingStringPtr TouchScreenKeyboard_CUSTOM_get_text(ScriptingObjectPtr self)
{
    ScriptKeyboard* keyboard = Keyboard(self);
    return MonoStringNew(keyboard != nullptr ? keyboard->GetText() : std::string());
}

void TouchScreenKeyboard_CUSTOM_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    if (ScriptKeyboard* keyboard = Keyboard(self))
        keyboard->SetText(MonoStringToStdString(text));
}

void TouchScreenKeyboard_CUSTOM_set_active(ScriptingObjectPtr self, MonoBoolean active)
{
    if (ScriptKeyboard* keyboard = Keyboard(self))
        keyboard->SetActive(active != 0);
}

MonoBoolean TouchScreenKeyboard_CUSTOM_get_done(ScriptingObjectPtr self)
{
    ScriptKeyboard* keyboard = Keyboard(self);
    return keyboard != nullptr && keyboard->IsDone() ? 1 : 0;
}

// The finalizer's call: the record holds only its own options, so any thread may free it. The
// keyboard on screen stays.
void TouchScreenKeyboard_CUSTOM_Destroy(ScriptingObjectPtr self)
{
    ScriptKeyboard* keyboard = Keyboard(self);
    Scripting::SetHandlePointer(self, nullptr);
    delete keyboard;
}
} // namespace Tarne
