/*
 * Declares the entry points through which scripts reach the device, together with the argument
 * record for creating a keyboard. A keyboard wrapper has to go through the constructor helper
 * before its other calls have a native record to work on, and Destroy ends that pairing.
 */
#pragma once
// Internal calls of Handheld, iPhoneUtils, iPhone, iPhoneInput, iPhoneSettings and
// TouchScreenKeyboard.
#include "Classes/LocationService.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <cstdint>

namespace Tarne
{
// Movies, device facts, location and the on-screen keyboard. Colours arrive by reference and
// cross as four bytes.
MonoBoolean Handheld_CUSTOM_INTERNAL_CALL_PlayFullScreenMovie(ScriptingStringPtr path, const ColorRGBAf* color,
                                                             int controlMode, int scalingMode);
// Takes the same arguments as the Handheld call but reports no success or failure.
void iPhoneUtils_CUSTOM_INTERNAL_CALL_PlayMovie(ScriptingStringPtr path, const ColorRGBAf* color, int controlMode,
                                               int scalingMode);
void iPhoneUtils_CUSTOM_Vibrate();
int iPhone_CUSTOM_get_generation();
// Returned by value, and also when location updates are not running; that case is only logged.
LocationRecord iPhoneInput_CUSTOM_get_lastLocation();
void iPhoneSettings_CUSTOM_set_screenOrientation(int orientation);
ScriptingStringPtr iPhoneSettings_CUSTOM_get_name();
ScriptingStringPtr iPhoneSettings_CUSTOM_get_model();
ScriptingStringPtr iPhoneSettings_CUSTOM_get_systemVersion();
int iPhoneSettings_CUSTOM_get_locationServiceStatus();
void iPhoneSettings_CUSTOM_StartLocationServiceUpdates(float desiredAccuracy, float updateDistance);
void iPhoneSettings_CUSTOM_StopLocationServiceUpdates();
// The managed keyboard's argument record, passed by value; flags are 1 or 0.
struct TouchScreenKeyboardArguments
{
    // The record arrives by value from managed code, so the order and width of these fields must
    // match the managed struct. Changing one side alone would shift every field after it.
    ScriptingStringPtr text;
    ScriptingStringPtr textPlaceholder;
    uint32_t keyboardType;
    // The flags are four bytes wide, unlike the MonoBoolean used for single arguments.
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};
void TouchScreenKeyboard_CUSTOM_TouchScreenKeyboard_InternalConstructorHelper(ScriptingObjectPtr self,
                                                                             TouchScreenKeyboardArguments arguments);
ScriptingStringPtr TouchScreenKeyboard_CUSTOM_get_text(ScriptingObjectPtr self);
void TouchScreenKeyboard_CUSTOM_set_text(ScriptingObjectPtr self, ScriptingStringPtr text);
void TouchScreenKeyboard_CUSTOM_set_active(ScriptingObjectPtr self, MonoBoolean active);
MonoBoolean TouchScreenKeyboard_CUSTOM_get_done(ScriptingObjectPtr self);
// Leaves the wrapper with a null handle.
void TouchScreenKeyboard_CUSTOM_Destroy(ScriptingObjectPtr self);
} // namespace Tarne
