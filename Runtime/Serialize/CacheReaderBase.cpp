/*
 * Default for sources without one contiguous block: logs an error and returns null.
 */
#include "Runtime/Serialize/CacheReaderBase.h"

#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
const unsigned char* CacheReaderBase::GetAddressOfMemory() const
{
    ErrorAtLine("GetAddressOfMemory called on CacheReaderBase which does not support it", 0);
    return nullptr;
}
} // namespace Tarne
