#pragma once
// The managed records of physics messages: the Collision built from a contact report and the side
// of the pair that receives it, and the ControllerColliderHit of a character controller's move.

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
struct ContactReport;
class Object;

// Null when the managed classes are not loaded.
ScriptingObjectPtr ConvertContactReportToCollision(const ContactReport& report);
ScriptingObjectPtr ConvertControllerHit(Object& controller, Object* collider, const Vector3f& point,
                                        const Vector3f& normal, const Vector3f& moveDirection, float moveLength);
} // namespace Tarne
