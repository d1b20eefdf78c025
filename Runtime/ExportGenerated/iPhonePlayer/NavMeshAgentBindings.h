#pragma once
// Internal calls of NavMeshAgent. The speed, velocity, link state and the parameter setters are
// rows that bind the component's accessors through the property binders; the agent itself logs
// the error of a path operation on an agent that is not placed.
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
static_assert(sizeof(NavMeshHit) == 36, "NavMeshHit has the size of its managed structure");

MonoBoolean NavMeshAgent_CUSTOM_INTERNAL_CALL_SetDestination(ScriptingObjectPtr self, const Vector3f* target);
void NavMeshAgent_CUSTOM_INTERNAL_CALL_Move(ScriptingObjectPtr self, const Vector3f* offset);
MonoBoolean NavMeshAgent_CUSTOM_INTERNAL_CALL_Raycast(ScriptingObjectPtr self, const Vector3f* target, NavMeshHit* hit);
void NavMeshAgent_CUSTOM_Resume(ScriptingObjectPtr self);
void NavMeshAgent_CUSTOM_set_walkableMask(ScriptingObjectPtr self, int mask);
} // namespace Tarne
