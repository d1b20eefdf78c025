/*
 * Carries out the Transform calls that need more than a plain accessor: aiming, conversion of
 * directions and points, changes of parent, searches and child access. Each call resolves its
 * receiver through one helper, which raises when there is no native transform; the call then
 * returns with null, zero or no effect. Transforms that go back to scripts are wrapped as managed
 * objects.
 */
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/iPhonePlayer/TransformBindings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Rotations.h"

namespace Tarne
{
namespace
{
Transform* Self(ScriptingObjectPtr self) { return Scripting::ToNativeObjectOrThrow<Transform>(self); }

ScriptingObjectPtr Wrap(Transform* transform) { return Scripting::GetOrCreateManagedObject(transform); }

// Below this a look direction has no direction at all.
constexpr float kLookAtEpsilon = 0.00001f;
} // namespace

void Transform_CUSTOM_set_parent(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    // A null parent is accepted and passed on as null, the same request that DetachChildren makes
    // for each child; only the receiver has to exist.
    if (Transform* transform = Self(self))
        transform->SetParent(Scripting::ToNativeObject<Transform>(parent), Transform::kWorldPositionStays);
}

// Turns the transform so that its +Z axis points at target, with up settling the roll where it
// can.
void Transform_CUSTOM_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const Vector3f* target, const Vector3f* up)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return;
    const Vector3f direction = *target - transform->GetPosition();
    Quaternionf rotation;
    // Direction and up may not fix a rotation; parallel ones, for example, leave the roll open.
    // The fallback drops up and takes a turn from +Z onto the direction.
    if (!LookRotationToQuaternion(direction, *up, rotation))
    {
        const float length = Magnitude(direction);
        // A target at the transform's own position gives length 0; leaving here keeps the old
        // rotation and avoids a division by zero below. A direction of (0, 5, 0) has length 5 and
        // goes on as (0, 1, 0).
        if (length <= kLookAtEpsilon)
            return;
        Matrix3x3f turn;
        turn.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length);
        MatrixToQuaternion(turn, rotation);
    }
    transform->SetRotation(rotation);
}

Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const Vector3f* direction)
{
    Transform* transform = Self(self);
    return transform != nullptr ? transform->TransformDirection(*direction) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformDirection(ScriptingObjectPtr self, const Vector3f* direction)
{
    Transform* transform = Self(self);
    return transform != nullptr ? transform->InverseTransformDirection(*direction) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Transform* transform = Self(self);
    return transform != nullptr ? transform->TransformPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Transform* transform = Self(self);
    return transform != nullptr ? transform->InverseTransformPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Transform_CUSTOM_DetachChildren(ScriptingObjectPtr self)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return;
    // A child whose parent change is refused stays and is stepped over, so the loop ends.
    for (int index = 0; index < transform->GetChildrenCount();)
    {
        // The index moves only past a child that stays, because a detached child leaves the list
        // and the next one takes its slot. With A, B, C and B refusing: A goes at 0, B is stepped
        // over, C goes at 1, and the remaining count of 1 ends the loop.
        Transform* child = transform->GetChild(index);
        if (child == nullptr || !child->SetParent(nullptr, Transform::kWorldPositionStays))
            ++index;
    }
}

ScriptingObjectPtr Transform_CUSTOM_Find(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return nullptr;
    const std::string path = ManagedStringArg{name}.ToUtf8();
    return Wrap(transform->FindChildByPath(path));
}

MonoBoolean Transform_CUSTOM_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return 0;
    // Unlike in set_parent, a null parent raises here, as there is nothing to compare with.
    Transform* other = Scripting::ToNativeObjectOrThrow<Transform>(parent);
    return other != nullptr && transform->IsChildOf(*other) ? 1 : 0;
}

void Transform_CUSTOM_INTERNAL_CALL_RotateAround(ScriptingObjectPtr self, const Vector3f* axis, float radians)
{
    if (Transform* transform = Self(self))
        transform->RotateAround(*axis, radians);
}

void Transform_CUSTOM_INTERNAL_CALL_RotateAroundLocal(ScriptingObjectPtr self, const Vector3f* axis, float radians)
{
    if (Transform* transform = Self(self))
        transform->RotateAroundLocal(*axis, radians);
}

ScriptingObjectPtr Transform_CUSTOM_GetChild(ScriptingObjectPtr self, int index)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return nullptr;
    // Checked before GetChild sees the index: with 3 children 0 to 2 pass, while -1 and 3 raise.
    if (index < 0 || index >= transform->GetChildrenCount())
    {
        Scripting::RaiseTarneException("Transform child out of bounds");
        return nullptr;
    }
    return Wrap(transform->GetChild(index));
}
} // namespace Tarne
