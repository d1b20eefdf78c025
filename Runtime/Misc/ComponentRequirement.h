#pragma once
// Two rules about the components of one game object, as tables keyed by class id: the classes
// that must be present before a component of a class can be added (and that therefore cannot be
// removed while it is there), and whether a class may occur more than once. Built once, on the
// first query, from fixed lists of class names; names this program does not register are skipped.

#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <vector>

namespace Tarne
{
// Ascending, without duplicates.
using RequiredComponentList = std::vector<int, StlAllocator<int, kMemResource>>;

// A requirement declared on a class binds every class derived from it.
const RequiredComponentList& GetRequiredComponents(int classID);
// Only the class itself: derived classes do not inherit the answer.
bool DoesComponentAllowMultipleInclusion(int classID);

// The runtime initialise and cleanup pair. Queries before initialisation create the tables.
void InitializeComponentRequirements();
void CleanupComponentRequirements();
} // namespace Tarne
