#pragma once
// Records the register and lifetime callbacks of every engine class compiled into the program.
// Subsystems add their classes here as they arrive; the callbacks run later in class-id order.

namespace Tarne
{
void RegisterAllClasses();
} // namespace Tarne
