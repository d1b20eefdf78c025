#pragma once
// The interfaces the engine gives the physics kit: allocation, the output stream for the kit's
// errors, and the reports the kit calls during fetchResults (on the thread that calls it).

#include "External/PhysicsKit/NxTypes.h"

#include <cstddef>
#include <vector>

namespace PhysicsKit
{
class NxActor;
class NxShape;
class NxJoint;

class NxUserAllocator
{
public:
    virtual ~NxUserAllocator() = default;
    virtual void* mallocDEBUG(size_t size, const char* fileName, int line) = 0;
    virtual void* mallocDEBUG(size_t size, const char* fileName, int line, const char* className, int type) = 0;
    virtual void* malloc(size_t size) = 0;
    virtual void* malloc(size_t size, int type) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;
    virtual void check() {}
};

// Error codes of reportError. NXE_DB_WARNING is the kit's debug warning.
enum NxErrorCode
{
    NXE_INVALID_PARAMETER = 1,
    NXE_INVALID_OPERATION = 2,
    NXE_OUT_OF_MEMORY = 3,
    NXE_INTERNAL_ERROR = 4,
    NXE_DB_WARNING = 206,
};

enum NxAssertResponse
{
    NX_AR_CONTINUE = 0,
    NX_AR_IGNORE = 1,
    NX_AR_BREAKPOINT = 2,
};

class NxUserOutputStream
{
public:
    virtual ~NxUserOutputStream() = default;
    virtual void reportError(NxErrorCode code, const char* message, const char* file, int line) = 0;
    virtual NxAssertResponse reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;
};

// Pair event flags of a contact report; the scene's actor-group pair flags choose which a pair reports.
enum NxContactPairFlag : uint32_t
{
    NX_NOTIFY_ON_START_TOUCH = 2,
    NX_NOTIFY_ON_END_TOUCH = 4,
    NX_NOTIFY_ON_TOUCH = 8,
};

// The contact stream of one actor pair: its touching shape pairs, each with patches of points.
// A shape pair's flags mark a shape released since the contact was found.
enum NxContactShapePairFlag : uint32_t
{
    NX_CONTACT_SHAPE0_DELETED = 0x8,
    NX_CONTACT_SHAPE1_DELETED = 0x10,
};

struct NxContactPointData
{
    NxVec3 point;
    float separation = 0; // negative when penetrating
};

struct NxContactPatch
{
    NxVec3 normal; // from shape 1 towards shape 0
    std::vector<NxContactPointData> points;
};

struct NxContactShapePair
{
    NxShape* shapes[2] = {nullptr, nullptr};
    uint32_t flags = 0;
    std::vector<NxContactPatch> patches;
};

struct NxContactPair
{
    NxActor* actors[2] = {nullptr, nullptr};
    std::vector<NxContactShapePair> stream;
    NxVec3 sumNormalForce;   // newtons, acting on actor 0
    NxVec3 sumFrictionForce; // newtons, acting on actor 0
};

class NxUserContactReport
{
public:
    virtual ~NxUserContactReport() = default;
    virtual void onContactNotify(NxContactPair& pair, uint32_t events) = 0;
};

// Trigger status and the trigger shape flags asking for them.
enum NxTriggerFlag : uint32_t
{
    NX_TRIGGER_ON_ENTER = 1,
    NX_TRIGGER_ON_LEAVE = 2,
    NX_TRIGGER_ON_STAY = 4,
    NX_TRIGGER_ENABLE_MASK = 7,
};

class NxUserTriggerReport
{
public:
    virtual ~NxUserTriggerReport() = default;
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) = 0;
};

class NxUserNotify
{
public:
    virtual ~NxUserNotify() = default;
    // True releases the joint after the notice.
    virtual bool onJointBreak(float breakingForce, NxJoint& brokenJoint) = 0;
    virtual void onWake(NxActor** actors, uint32_t count) = 0;
    virtual void onSleep(NxActor** actors, uint32_t count) = 0;
};

struct NxRaycastHit
{
    NxShape* shape = nullptr;
    NxVec3 worldImpact;
    NxVec3 worldNormal;
    uint32_t faceID = 0;
    float distance = 0;
    float u = 0, v = 0;
};

class NxUserRaycastReport
{
public:
    virtual ~NxUserRaycastReport() = default;
    // False stops the query.
    virtual bool onHit(const NxRaycastHit& hit) = 0;
};

template <class T>
class NxUserEntityReport
{
public:
    virtual ~NxUserEntityReport() = default;
    // False stops the query.
    virtual bool onEvent(uint32_t count, T* entities) = 0;
};

// Joints are not built by this program; the type exists for the break notice.
class NxJoint
{
public:
    void* userData = nullptr;
};
} // namespace PhysicsKit
