#include "Runtime/ExportGenerated/iPhonePlayer/RectOffsetBindings.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
void RectOffset_CUSTOM_Init(ScriptingObjectPtr self)
{
    if (self != nullptr)
        Scripting::SetHandlePointer(self, TARNE_NEW(RectOffset, kMemDefault)());
}

void RectOffset_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    if (RectOffset* record = Scripting::GetHandlePointer<RectOffset>(self))
        TARNE_DELETE(record, kMemDefault);
}
} // namespace Tarne
