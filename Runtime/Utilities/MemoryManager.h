#pragma once
// Placeholder seam until the memory manager lands: every engine thread initialises and cleans up
// its per-thread memory state through these.

namespace Tarne
{
void MemoryManagerThreadInitialize();
void MemoryManagerThreadCleanup();
} // namespace Tarne
