/*
 * Wraps a native operation in a managed object by writing its pointer straight after the
 * MonoObject header, where the first field lies.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/ScriptAsyncOperation.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/object.h>

namespace Tarne::Scripting
{
ScriptingObjectPtr NewAsyncOperationObject(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    ScriptingObjectPtr managed = NewObjectIfClass(GetCommonClass(kCommonAsyncOperation));
    if (managed == nullptr)
    {
        // The caller has already given up its reference, so it must be dropped here or the
        // operation would leak.
        operation->Release();
        return nullptr;
    }
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managed) + sizeof(MonoObject)) = operation;
    return managed;
}
} // namespace Tarne::Scripting
