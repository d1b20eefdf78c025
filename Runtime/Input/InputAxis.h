#pragma once
// One configurable virtual axis ("Horizontal", "Fire1" ...): keys or a mouse button driving a
// smoothed value towards -1 or +1, or a mouse or joystick axis scaled by the sensitivity. Several
// axes may share a name; the input manager then answers the one of largest magnitude.

#include "Runtime/Input/KeyNames.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarne
{
class InputManager;

class InputAxis
{
public:
    static constexpr std::string_view kTypeName = "InputAxis";

    enum Type : int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };
    // Mouse axes; any other value reads the scroll wheel.
    enum MouseAxis : int32_t
    {
        kMouseX = 0,
        kMouseY = 1,
        kMouseScrollWheel = 2,
    };

    InputAxis() = default;
    explicit InputAxis(std::string name) : m_Name(std::move(name)) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // Advances the value by deltaTime seconds from the manager's key, mouse and joystick state.
    virtual void Update(const InputManager& input, float deltaTime);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveButton = 0; // key codes; 0 is no key
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0; // 0: all joysticks combined
    int32_t type = kKeyOrMouseButton;
    float value = 0.0f;    // smoothed, what scripts read
    float rawValue = 0.0f; // -1, 0 or 1 for keys; the device value otherwise
    int32_t axis = 0;
    float gravity = 0.0f;     // units per second back to 0 with no key held
    float dead = 0.001f;      // joystick dead zone
    float sensitivity = 0.1f; // units per second for keys; a scale for mouse and joystick
    bool snap = false;        // jump to 0 when the opposite direction is pressed
    bool invert = false;

private:
    void UpdateKeys(const InputManager& input, float deltaTime);
    void UpdateJoystick(const InputManager& input);
};

namespace Detail
{
// Keys are stored by name: unknown names read as no key, codes without a name write as "".
template <class TransferFunction>
void TransferKeyName(TransferFunction& transfer, int32_t& code, const char* name, uint32_t metaFlags = 0)
{
    std::string keyName;
    if constexpr (!TransferFunction::IsReading())
        keyName = KeyToString(code);
    transfer.Transfer(keyName, name, metaFlags);
    if constexpr (TransferFunction::IsReading())
        code = StringToKey(keyName);
}
} // namespace Detail

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    Detail::TransferKeyName(transfer, negativeButton, "negativeButton", kMetaFlagPlainSetting);
    Detail::TransferKeyName(transfer, positiveButton, "positiveButton", kMetaFlagPlainSetting);
    Detail::TransferKeyName(transfer, altNegativeButton, "altNegativeButton");
    Detail::TransferKeyName(transfer, altPositiveButton, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kMetaFlagPlainSetting);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.TransferWithTypeString(type, "type", "int", kMetaFlagPlainSetting);
    transfer.TransferWithTypeString(axis, "axis", "int", 0);
    transfer.TransferWithTypeString(joyNum, "joyNum", "int", 0);
}
} // namespace Tarne
