#include "Runtime/ExportGenerated/iPhonePlayer/Bindings.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

namespace Tarne
{
namespace
{
// The handle's first field after the object header holds its record.
RectOffset** RecordSlot(ScriptingObjectPtr self)
{
    return reinterpret_cast<RectOffset**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
}
} // namespace

void RectOffset_CUSTOM_Init(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    *RecordSlot(self) = TARNE_NEW(RectOffset, kMemDefault)();
}

void RectOffset_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr || *RecordSlot(self) == nullptr)
        return;
    TARNE_DELETE(*RecordSlot(self), kMemDefault);
}
} // namespace Tarne
