#pragma once
// Character controllers of the kit: an upright capsule that moves by sweeps against the scene,
// sliding along what it hits, climbing steps up to its step offset and walking slopes up to its
// slope limit. Each controller is a kinematic capsule actor of its scene, so rays and bodies meet
// it. A move runs three passes: up by the step offset, sideways with sliding, then down by the
// step offset plus the downward motion; it keeps the skin width from surfaces and reports each
// touched shape once, in the order touched, through the hit report: another controller's capsule
// as a controller hit, anything else as a shape hit. Main thread only.

#include "External/PhysicsKit/NxTypes.h"
#include "External/PhysicsKit/NxUserInterfaces.h"

#include <memory>
#include <vector>

class btCapsuleShape;
class btVector3;

namespace PhysicsKit
{
class NxActor;
class NxScene;
class NxShape;
class NxController;

// Controller positions are kept in double precision.
struct NxExtendedVec3
{
    double x = 0, y = 0, z = 0;
};

enum NxControllerFlag : uint32_t
{
    NXCC_COLLISION_SIDES = 0x1,
    NXCC_COLLISION_UP = 0x2,
    NXCC_COLLISION_DOWN = 0x4,
};

enum NxControllerAction
{
    NX_ACTION_NONE = 0,
    NX_ACTION_PUSH = 1,
};

enum NxCCTInteractionFlag
{
    NXIF_INTERACTION_INCLUDE = 0,
    NXIF_INTERACTION_EXCLUDE = 1,
    NXIF_INTERACTION_USE_FILTER = 2,
};

enum NxCapsuleClimbingMode
{
    CLIMB_EASY = 0,
    CLIMB_CONSTRAINED = 1,
};

struct NxControllerShapeHit
{
    NxController* controller = nullptr;
    NxShape* shape = nullptr;
    NxExtendedVec3 worldPos; // the contact point
    NxVec3 worldNormal;      // out of the touched surface
    uint32_t id = 0;
    NxVec3 dir;        // of the whole move, unit length
    float length = 0;  // of the whole move
};

struct NxControllersHit
{
    NxController* controller = nullptr;
    NxController* other = nullptr;
};

class NxUserControllerHitReport
{
public:
    virtual ~NxUserControllerHitReport() = default;
    virtual NxControllerAction onShapeHit(const NxControllerShapeHit& hit) = 0;
    virtual NxControllerAction onControllerHit(const NxControllersHit& hit) = 0;
};

struct NxCapsuleControllerDesc
{
    NxExtendedVec3 position; // the capsule's centre
    int upDirection = 1;     // y; the only one built
    float slopeLimit = 0.707f; // cosine of the steepest walkable slope; 0 walks every slope
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    int interactionFlag = NXIF_INTERACTION_INCLUDE;
    NxUserControllerHitReport* callback = nullptr;
    void* userData = nullptr;
    float radius = 0.5f;
    float height = 1.0f; // between the two caps' centres
    int climbingMode = CLIMB_EASY;

    bool isValid() const;
};

class NxControllerManager;

class NxController
{
public:
    NxController(NxControllerManager& manager, NxScene& scene, const NxCapsuleControllerDesc& desc);
    ~NxController();
    NxController(const NxController&) = delete;
    NxController& operator=(const NxController&) = delete;

    void* userData = nullptr;

    // activeGroups: the collision groups it meets. A move shorter than minDistance does nothing.
    void move(const NxVec3& displacement, uint32_t activeGroups, float minDistance, uint32_t& collisionFlags,
              float sharpness = 1.0f);
    bool setPosition(const NxExtendedVec3& position);
    const NxExtendedVec3& getPosition() const { return m_Position; }
    const NxExtendedVec3& getFilteredPosition() const { return m_Position; }
    NxActor* getActor() const { return m_Actor; }
    void setStepOffset(float offset) { m_StepOffset = offset; }
    float getStepOffset() const { return m_StepOffset; }
    float getSlopeLimit() const { return m_SlopeLimit; }
    float getSkinWidth() const { return m_SkinWidth; }
    void setCollision(bool enabled);
    bool getCollision() const { return m_Collision; }
    void reportSceneChanged() {}
    bool setRadius(float radius);
    bool setHeight(float height);
    float getRadius() const { return m_Radius; }
    float getHeight() const { return m_Height; }
    NxControllerManager& GetManager() const { return m_Manager; }

private:
    struct Touch
    {
        NxShape* shape;
        NxController* controller; // the controller whose capsule this is; null for other shapes
        NxVec3 point;
        NxVec3 normal;
    };
    // One try of the three passes from the current position; false when it climbed where it may
    // not (onto a steep surface, or higher than the step), so the caller retries without a step.
    bool RunPasses(const btVector3& displacement, float step, uint32_t groups, btVector3& end, uint32_t& flags,
                   std::vector<Touch>& touches) const;
    void RebuildShapes();

    NxControllerManager& m_Manager;
    NxScene& m_Scene;
    NxActor* m_Actor = nullptr;
    NxExtendedVec3 m_Position;
    float m_SlopeLimit;
    float m_SkinWidth;
    float m_StepOffset;
    float m_Radius;
    float m_Height;
    bool m_Collision = true;
    NxUserControllerHitReport* m_Callback;
    std::unique_ptr<btCapsuleShape> m_SweepShape;
};

class NxControllerManager
{
public:
    explicit NxControllerManager(NxUserAllocator* allocator) : m_Allocator(allocator) {}
    ~NxControllerManager();
    NxControllerManager(const NxControllerManager&) = delete;
    NxControllerManager& operator=(const NxControllerManager&) = delete;

    // Null for an invalid description.
    NxController* createController(NxScene* scene, const NxCapsuleControllerDesc& desc);
    void releaseController(NxController& controller);
    void purgeControllers();
    uint32_t getNbControllers() const { return static_cast<uint32_t>(m_Controllers.size()); }
    NxController* getController(uint32_t index) const
    {
        return index < m_Controllers.size() ? m_Controllers[index].get() : nullptr;
    }
    // The controller whose capsule actor this is; null for any other actor.
    NxController* FindControllerOfActor(const NxActor* actor) const;
    NxUserAllocator* GetAllocator() const { return m_Allocator; }

private:
    NxUserAllocator* m_Allocator;
    std::vector<std::unique_ptr<NxController>> m_Controllers;
};

NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator);
void NxReleaseControllerManager(NxControllerManager* manager);
} // namespace PhysicsKit
