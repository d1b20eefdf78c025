#pragma once
// The physics tests share one start-up: the engine classes, the renderer and physics classes and
// a recorder of the messages physics sends. Each test gets an installed physics manager.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// Records physics messages: their names and the object or record each carried.
class PhysicsMessageRecorder : public Component
{
public:
    static constexpr std::string_view kClassName = "PhysicsMessageRecorder";
    static constexpr int kClassID = 202;
    using Super = Component;

    PhysicsMessageRecorder(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();
    // As a script with collision handlers: its object's bodies and static colliders report
    // enter, exit and stay.
    uint32_t GetSupportedMessages() override { return 0x3; }

    struct Entry
    {
        std::string message;
        Object* argument = nullptr;       // the collider of a trigger message
        ContactReport report;             // a copy of the collision record
        uint8_t receiverSide = 0;
        ControllerHitRecord hit{};        // a copy of a controller hit
    };
    std::vector<Entry> entries;
    // Runs after each message is recorded, as a script's handler would.
    std::function<void(const Entry&)> react;
    size_t Count(const std::string& message) const;
};

// A stored physics manager: gravity (0, -9.81, 0), no default material, the given kit settings
// and iteration count, rows layer-matrix rows (row 0 without bit 0, the others full).
std::vector<uint8_t> PhysicsManagerBytes(int iterations, float bounce, float sleep, int rows, bool raycastsHitTriggers);

class PhysicsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a transform at position and a message recorder, active, optionally
    // under parent. Components added later wake as a script's AddComponent wakes them.
    GameObject* MakeObject(const char* name, const Vector3f& position, Transform* parent = nullptr);
    template <class T>
    T* Add(GameObject* go)
    {
        T* component = CreateObject<T>();
        component->Reset();
        go->AddComponentInternal(component);
        if (go->IsActiveInHierarchy())
            component->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return component;
    }
    void Step(int steps = 1);

    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> objects;
};

} // namespace Tarne::TestSupport
