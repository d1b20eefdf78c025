#pragma once
// The engine's class registration list: every class the player can produce, registered at
// engine start after the maximum class id is declared. The list is data so that tests can walk
// it; an entry whose class is not built yet has no registration function and is skipped.

#include <cstddef>
#include <span>

namespace Tarne
{
constexpr int kMaximumClassID = 221;

struct ClassRegistration
{
    int classID;
    const char* name;
    // Registers the class with the registry and returns its id; null while the class does not
    // exist in this build.
    int (*registerClass)();
};

// In registration order. The order matters: a class registers after the bases it names.
std::span<const ClassRegistration> GetClassRegistrationList();

// What the class registry receives before the list runs; the registry sizes its derived-class
// tables from it. Replaced by the object model at start-up; null keeps the declaration only.
using RegisterMaximumClassIDFunction = void (*)(int maximumClassID);
void SetRegisterMaximumClassIDFunction(RegisterMaximumClassIDFunction function);

// Declares the maximum class id, then runs every present registration function once, in order.
// Returns the number of classes registered.
// (Named apart from the object model's RegisterAllClasses, which links into the same programs.)
int RegisterListedClasses();
} // namespace Tarne
