/*
 * Default for writers without contiguous memory: logs an error and returns null.
 */
#include "Runtime/Serialize/CacheWriterBase.h"

#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
unsigned char* CacheWriterBase::GetAddressOfMemory()
{
    ErrorAtLine("GetAddressOfMemory called on CacheWriterBase which does not support it", 0);
    return nullptr;
}
} // namespace Tarne
