#pragma once
// Marks a camera that draws the GUI elements after its scene, and hit-tests them.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Utilities/Vector2f.h"

#include <string_view>

namespace Tarne
{
class Camera;
class GUIElement;

class GUILayer : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "GUILayer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;
    // Elements on this layer are drawn but never hit.
    static constexpr int kIgnoreRaycastLayer = 2;

    GUILayer(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Creates and destroys the element registry.
    static void InitializeClass();
    static void CleanupClass();

    // Every registered element whose layer is in the camera's culling mask, by ascending local z.
    void Render();
    // screenPosition in window pixels, origin lower left; null when nothing is hit.
    GUIElement* HitTest(const Vector2f& screenPosition);

private:
    Camera* GetCamera() const;
};
} // namespace Tarne
