#pragma once
// Lights on active game objects, a device that records the fixed-function light calls, the
// colour space for one test, and square or oblong 2D textures for cookies.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <utility>
#include <vector>

namespace Tarne::TestSupport
{
// A reset light of the given type on an active game object at position, looking along +z.
struct LightObject
{
    explicit LightObject(int type = kLightPoint, const Vector3f& position = Vector3f(0, 0, 0))
    {
        go = CreateObject<GameObject>();
        go->Reset();
        transform = CreateObject<Transform>();
        transform->Reset();
        transform->SetPosition(position);
        go->AddComponentInternal(transform);
        light = CreateObject<Light>();
        light->Reset();
        light->SetType(type);
        go->AddComponentInternal(light);
        go->Activate();
    }
    ~LightObject() { DestroyGameObjectAndComponents(go); }
    LightObject(const LightObject&) = delete;
    LightObject& operator=(const LightObject&) = delete;

    GameObject* go = nullptr;
    Transform* transform = nullptr;
    Light* light = nullptr;
};

// Records SetLight, DisableLights and SetAmbient; current while it lives, with maxLights set.
class LightRecordingDevice : public NullGfxDevice
{
public:
    explicit LightRecordingDevice(int maxLights = 8)
        : m_Previous(GetGfxDevicePtr()), m_PreviousMaxLights(GetDeviceCaps().maxLights)
    {
        GetDeviceCaps().maxLights = maxLights;
        SetGfxDevice(this);
    }
    ~LightRecordingDevice() override
    {
        SetGfxDevice(m_Previous);
        GetDeviceCaps().maxLights = m_PreviousMaxLights;
    }
    void SetLight(int index, const GfxVertexLight& light) override { lights.emplace_back(index, light); }
    void DisableLights(int firstLight) override { disabledFrom.push_back(firstLight); }
    void SetAmbient(const ColorRGBAf& color) override { ambient = color; }

    std::vector<std::pair<int, GfxVertexLight>> lights;
    std::vector<int> disabledFrom;
    ColorRGBAf ambient = ColorRGBAf(-1, -1, -1, -1);

private:
    GfxDevice* m_Previous;
    int m_PreviousMaxLights;
};

class ColorSpaceScope
{
public:
    explicit ColorSpaceScope(int space) : m_Previous(GetActiveColorSpace()) { SetActiveColorSpace(space); }
    ~ColorSpaceScope() { SetActiveColorSpace(m_Previous); }
    ColorSpaceScope(const ColorSpaceScope&) = delete;
    ColorSpaceScope& operator=(const ColorSpaceScope&) = delete;

private:
    int m_Previous;
};

// An RGBA32 texture of that size (no pixels uploaded: nothing draws it).
inline Texture2D* MakeTexture(int width, int height)
{
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
    return texture;
}
} // namespace Tarne::TestSupport
