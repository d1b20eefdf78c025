#pragma once
// Retained screen-space GUI elements, placed by their transform in viewport units (x, y) with z
// ordering them, drawn by every camera whose game object carries an enabled GUILayer.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Utilities/IntSet.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <string_view>
#include <vector>

namespace Tarne
{
class GUIElement : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "GUIElement";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    GUIElement(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    // Only queue a change: the registry's set changes at the next GUILayer::Render.
    void AddToManager() override;
    void RemoveFromManager() override;

    // cameraRect is the camera's pixel rectangle (zero origin).
    virtual void Render(const Rectf& cameraRect) = 0;
    // Pixels, origin at the lower left of the camera.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
    // Right and top edges are outside.
    bool HitTest(const Vector2f& screenPoint, const Rectf& cameraRect);
};

// The enabled elements, by instance id. Changes are batched so that the set is never changed
// while a render or hit test walks it.
class GUIElementRegistry
{
public:
    static GUIElementRegistry* Get();
    static void Create();
    static void Destroy();

    void QueueAdd(int instanceID) { m_Pending.push_back({true, instanceID}); }
    void QueueRemove(int instanceID) { m_Pending.push_back({false, instanceID}); }
    // In the order the changes happened: the last change of an id wins.
    void ApplyPendingChanges();
    const IntSet& GetElements() const { return m_Elements; }
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    struct Change
    {
        bool add;
        int instanceID;
    };
    IntSet m_Elements; // nodes from GetIntSetNodePool
    std::vector<Change> m_Pending;
};
} // namespace Tarne
