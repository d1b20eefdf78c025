/*
 * Frees the native gradient behind a managed one, under kMemDefault, the same label it was
 * allocated with.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/GradientBindings.h"

#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Utilities/Gradient.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
void Gradient_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    if (Gradient* gradient = Scripting::GetHandlePointer<Gradient>(self))
        TARNE_DELETE(gradient, kMemDefault);
}
} // namespace Tarne
