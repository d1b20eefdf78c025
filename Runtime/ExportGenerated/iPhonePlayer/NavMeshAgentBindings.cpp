/*
 * Forwards script calls to the native NavMeshAgent. Vectors and the hit arrive as pointers to the
 * caller's structures and are dereferenced only once the agent is resolved.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/NavMeshAgentBindings.h"

#include "Runtime/Scripting/ScriptingObjectMapping.h"

namespace Tarne
{
// Answers 0 both when the agent refuses the target and when there is no agent.
MonoBoolean NavMeshAgent_CUSTOM_INTERNAL_CALL_SetDestination(ScriptingObjectPtr self, const Vector3f* target)
{
    NavMeshAgent* agent = Scripting::ToNativeObjectOrThrow<NavMeshAgent>(self);
    return agent != nullptr && agent->SetDestination(*target) ? 1 : 0;
}

void NavMeshAgent_CUSTOM_INTERNAL_CALL_Move(ScriptingObjectPtr self, const Vector3f* offset)
{
    if (NavMeshAgent* agent = Scripting::ToNativeObjectOrThrow<NavMeshAgent>(self))
        agent->Move(*offset);
}

// The agent writes its result directly into the caller's structure; without an agent, hit stays
// untouched.
MonoBoolean NavMeshAgent_CUSTOM_INTERNAL_CALL_Raycast(ScriptingObjectPtr self, const Vector3f* target, NavMeshHit* hit)
{
    NavMeshAgent* agent = Scripting::ToNativeObjectOrThrow<NavMeshAgent>(self);
    return agent != nullptr && agent->Raycast(*target, *hit) ? 1 : 0;
}

void NavMeshAgent_CUSTOM_Resume(ScriptingObjectPtr self)
{
    if (NavMeshAgent* agent = Scripting::ToNativeObjectOrThrow<NavMeshAgent>(self))
        agent->Resume();
}

void NavMeshAgent_CUSTOM_set_walkableMask(ScriptingObjectPtr self, int mask)
{
    // The cast keeps the bit pattern, so a mask of -1 arrives as 0xFFFFFFFF, with all 32 bits set.
    if (NavMeshAgent* agent = Scripting::ToNativeObjectOrThrow<NavMeshAgent>(self))
        agent->SetWalkableMask(static_cast<uint32_t>(mask));
}
} // namespace Tarne
