/*
 * Hashes a managed name for scripts by converting it to UTF-8 for the Animator.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/AnimatorBindings.h"

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace Tarne
{
int32_t Animator_CUSTOM_StringToHash(ScriptingStringPtr name)
{
    return Animator::StringToHash(ManagedStringArg{name}.ToUtf8());
}
} // namespace Tarne
