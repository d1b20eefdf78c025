#include "Runtime/ExportGenerated/iPhonePlayer/NotAvailableYet.h"

#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <atomic>

namespace Tarne::Detail
{
namespace
{
std::atomic<bool> s_Reported[kInternalCallCount];
}

bool CheckReceiver(ScriptingObjectPtr self, SelfKind kind)
{
    const bool live = kind == kEngineObjectSelf ? Scripting::ToNativeObjectPointer(self) != nullptr : self != nullptr;
    if (!live)
        Scripting::RaiseNullReferenceException();
    return live;
}

void ReportNotAvailableOnce(int row)
{
    if (s_Reported[row].exchange(true))
        return;
    WarningAtLine(Format("%s is not available yet", kInternalCalls[row].name), __LINE__);
}
} // namespace Tarne::Detail
