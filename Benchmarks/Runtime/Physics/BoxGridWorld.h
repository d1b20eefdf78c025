// The physics benchmarks' shared scene: the physics manager over 1,000 static boxes 0.8 m wide on a
// 40 by 25 grid at y 0, centred near the origin.
#pragma once

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

namespace Tarne
{
struct BoxGridWorld
{
    BoxGridWorld()
    {
        TestSupport::StartObjectModel(&RegisterPhysicsClasses);
        manager = CreateObject<PhysicsManager>();
        manager->Reset();
        box.dimensions = PhysicsKit::NxVec3(0.4f, 0.4f, 0.4f);
        for (int i = 0; i < 1000; ++i)
        {
            PhysicsKit::NxActorDesc desc;
            desc.globalPose.t = PhysicsKit::NxVec3(float(i % 40) - 20, 0, float(i / 40) - 12);
            desc.shapes.push_back(&box);
            GetPhysicsScene()->createActor(desc);
        }
    }
    ~BoxGridWorld()
    {
        Object::DestroyAndUnregister(manager);
        TestSupport::StopObjectModel();
    }
    BoxGridWorld(const BoxGridWorld&) = delete;
    BoxGridWorld& operator=(const BoxGridWorld&) = delete;

    PhysicsManager* manager = nullptr;
    PhysicsKit::NxBoxShapeDesc box; // the grid's shape, for further actors of the same size
};
} // namespace Tarne
