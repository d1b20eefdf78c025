#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
void MemoryManagerThreadInitialize()
{
}

void MemoryManagerThreadCleanup()
{
}
} // namespace Tarne
