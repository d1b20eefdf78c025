/*
 * Carries device calls from managed scripts to the one object returned by
 * GetScriptPlatformServices, converting strings, colours and flags on the way. Most calls are a
 * single forward with no state kept here. The on-screen keyboard is the exception: its constructor
 * helper stores a native pointer in the managed wrapper, the text, active and done calls read it
 * back, and Destroy clears it and gives the record up.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/DeviceBindings.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Each channel clamped to 0..1, scaled to 255 and rounded half up.
void ColorToBytes(const ColorRGBAf& color, uint8_t bytes[4])
{
    // The order r, g, b, a is the byte order handed to the platform. A channel of 0.5 gives 127.5
    // + 0.5 = 128, 1.7 is clamped and gives 255, and -0.2 gives 0. Clamping comes first because a
    // value outside 0..255 would not fit the byte cast.
    const float channels[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool PlayScriptMovie(ScriptingStringPtr path, const ColorRGBAf* color, int controlMode, int scalingMode)
{
    // Opaque black is the background when the script passes no colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    if (color != nullptr)
        ColorToBytes(*color, bytes);
    return GetScriptPlatformServices().PlayMovie(ManagedStringArg{path}.ToUtf8(), bytes, controlMode, scalingMode);
}

// The pointer stays untyped because only the platform services know what the keyboard record is.
void* Keyboard(ScriptingObjectPtr self)
{
    return Scripting::GetHandlePointer<void>(self);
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
    // The same path as the Handheld call, but whether the movie played is dropped, since this call
    // returns nothing.
    PlayScriptMovie(path, color, controlMode, scalingMode);
}

void iPhoneUtils_CUSTOM_Vibrate()
{
    GetScriptPlatformServices().Vibrate();
}

int iPhone_CUSTOM_get_generation()
{
    return GetScriptPlatformServices().GetDeviceGeneration();
}

LocationRecord iPhoneInput_CUSTOM_get_lastLocation()
{
    ScriptPlatformServices& platform = GetScriptPlatformServices();
    // A status other than 2 only prints the message. The platform's last location is still
    // returned, so the script cannot tell from the result alone that updates were off.
    if (platform.GetLocationServiceStatus() != 2)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before "
                      "querying last location.\n");
    return platform.GetLastLocation();
}

void iPhoneSettings_CUSTOM_set_screenOrientation(int orientation)
{
    GetScriptPlatformServices().SetRequestedScreenOrientation(orientation);
}

ScriptingStringPtr iPhoneSettings_CUSTOM_get_name()
{
    return MonoStringNew(GetScriptPlatformServices().GetDeviceName());
}

ScriptingStringPtr iPhoneSettings_CUSTOM_get_model()
{
    return MonoStringNew(GetScriptPlatformServices().GetMachineName());
}

ScriptingStringPtr iPhoneSettings_CUSTOM_get_systemVersion()
{
    return MonoStringNew(GetScriptPlatformServices().GetSystemVersion());
}

int iPhoneSettings_CUSTOM_get_locationServiceStatus()
{
    return GetScriptPlatformServices().GetLocationServiceStatus();
}

void iPhoneSettings_CUSTOM_StartLocationServiceUpdates(float desiredAccuracy, float updateDistance)
{
    GetScriptPlatformServices().StartLocationService(desiredAccuracy, updateDistance);
}

void iPhoneSettings_CUSTOM_StopLocationServiceUpdates()
{
    GetScriptPlatformServices().StopLocationService();
}

void TouchScreenKeyboard_CUSTOM_TouchScreenKeyboard_InternalConstructorHelper(
    ScriptingObjectPtr self, TouchScreenKeyboardArguments arguments)
{
    // Both texts are converted to native strings before the platform sees them, so the options
    // hold no reference to managed memory. The 32-bit flags are reduced to bool, any nonzero value
    // counting as true.
    ScriptKeyboardOptions options;
    options.text = MonoStringToStdString(arguments.text);
    options.placeholder = MonoStringToStdString(arguments.textPlaceholder);
    options.type = static_cast<int>(arguments.keyboardType);
    options.autocorrection = arguments.autocorrection != 0;
    options.multiline = arguments.multiline != 0;
    options.secure = arguments.secure != 0;
    options.alert = arguments.alert != 0;
    // From here the wrapper carries the only pointer kept on this side, until
    // TouchScreenKeyboard_CUSTOM_Destroy takes it back.
    Scripting::SetHandlePointer(self, GetScriptPlatformServices().CreateKeyboard(options));
}

ScriptingStringPtr TouchScreenKeyboard_CUSTOM_get_text(ScriptingObjectPtr self)
{
    return MonoStringNew(GetScriptPlatformServices().GetKeyboardText(Keyboard(self)));
}

void TouchScreenKeyboard_CUSTOM_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    // A wrapper with no keyboard skips the write, and the managed string is not converted.
    if (void* keyboard = Keyboard(self))
        GetScriptPlatformServices().SetKeyboardText(keyboard, MonoStringToStdString(text));
}

void TouchScreenKeyboard_CUSTOM_set_active(ScriptingObjectPtr self, MonoBoolean active)
{
    GetScriptPlatformServices().SetKeyboardActive(Keyboard(self), active != 0);
}

MonoBoolean TouchScreenKeyboard_CUSTOM_get_done(ScriptingObjectPtr self)
{
    return GetScriptPlatformServices().IsKeyboardDone(Keyboard(self)) ? 1 : 0;
}

// The finalizer's call: the record holds only its own options, so any thread may free it. The
// keyboard on screen stays.
void TouchScreenKeyboard_CUSTOM_Destroy(ScriptingObjectPtr self)
{
    // The pointer is read before the handle is cleared, or there would be nothing left to destroy.
    void* keyboard = Keyboard(self);
    // Clearing before the record is freed means the wrapper does not point at a dead record; a
    // later call on it finds null.
    Scripting::SetHandlePointer(self, nullptr);
    GetScriptPlatformServices().DestroyKeyboard(keyboard);
}
} // namespace Tarne
