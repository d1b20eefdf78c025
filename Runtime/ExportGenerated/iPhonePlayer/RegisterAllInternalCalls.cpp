/*
 * Registers every row of kInternalCalls with Mono, so that managed extern methods find their
 * native functions by name.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"

#include <mono/metadata/loader.h>

namespace Tarne
{
void RegisterAllInternalCalls()
{
    for (const InternalCallEntry& entry : kInternalCalls)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace Tarne
