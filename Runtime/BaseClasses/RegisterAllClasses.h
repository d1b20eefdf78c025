#pragma once
// Records the register and lifetime callbacks of every engine class compiled into the program.
// Subsystems add their classes here as they arrive; the callbacks run later in class-id order.

namespace Tarne
{
void RegisterAllClasses();

// The class start-up of a program built on the object model: the engine classes (then those of
// registerMore) are registered, the registry, message ids and manager slots are built and the
// class callbacks run. False when the registry cannot be built.
bool InitializeEngineClasses(void (*registerMore)() = nullptr);
void CleanupEngineClasses();
} // namespace Tarne
