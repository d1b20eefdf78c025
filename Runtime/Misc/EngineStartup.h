#pragma once
// The engine's start without graphics, its graphics start, and the shutdown of every object and
// engine service. Main thread only.

namespace Tarne
{
// Every class of the runtime's object model, settings, input and loading.
void RegisterRuntimeClasses();
// Only those above the object model: settings, input, time and loading.
void RegisterPlayerClasses();
// The classes of subsystems above this folder (the script runtime's), registered by
// RegisterRuntimeClasses after the others; null registers none.
void SetAdditionalClassRegistration(void (*registerClasses)());

// Class registration, the class tables, the manager context's class ids, the engine-wide
// services that need no graphics, and the classes' initialise callbacks. False when the class
// tables cannot be built.
bool InitializeEngine();
// Once per start: the job scheduler, post-initialise callbacks, the message table and built-in
// resources.
bool InitializeEngineGraphics();
// Destroys every object, then shuts the engine's services down; a later InitializeEngine starts
// afresh.
void CleanupEngine();
void CleanupAllObjects();
} // namespace Tarne
