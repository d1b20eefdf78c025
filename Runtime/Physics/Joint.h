#pragma once
// The abstract base of joint components. This program registers no concrete joint: the base keeps
// the kit joint (whose user data is the component) and the connected body.

#include "External/PhysicsKit/NxUserInterfaces.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"

namespace Tarne
{
class Rigidbody;

class Joint : public Component
{
public:
    static constexpr std::string_view kClassName = "Joint";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    Joint(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    void SetConnectedBody(PPtr<Rigidbody> body);
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    // The kit told of the break: the joint is gone.
    void ForgetKitJoint() { m_KitJoint = nullptr; }
    PhysicsKit::NxJoint* GetKitJoint() const { return m_KitJoint; }

protected:
    // Builds the kit joint again from the component's state.
    virtual void RebuildKitJoint() = 0;

    PhysicsKit::NxJoint* m_KitJoint = nullptr;

private:
    PPtr<Rigidbody> m_ConnectedBody;
};
} // namespace Tarne
