/*
 * Turns a managed layer name into UTF-8 and returns the number StringToLayer gives for it.
 */
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer/LayerMaskBindings.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace Tarne
{
int LayerMask_CUSTOM_NameToLayer(ScriptingStringPtr layerName)
{
    return StringToLayer(ManagedStringArg{layerName}.ToUtf8());
}
} // namespace Tarne
