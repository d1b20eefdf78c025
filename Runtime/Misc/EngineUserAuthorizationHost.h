#pragma once
// The engine's side of user authorization: the operations that scripts wait on for a request.
// The permission dialog is a GUI script this engine does not carry, so no dialog object is
// made; with both capture modes granted from the start a request completes at once.

namespace Tarne
{
// Installs the host into the process's authorization manager; idempotent.
void InstallEngineUserAuthorizationHost();
} // namespace Tarne
