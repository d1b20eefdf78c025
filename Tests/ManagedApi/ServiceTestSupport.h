#pragma once
// The managed service tests' loopback server, host and pumps (ServiceTestSupport.cs).

namespace Tarne::TestSupport
{
// Makes the host and starts the server on 127.0.0.1; registers the support internal calls.
void RegisterServiceTestSupport();
void ShutDownServiceTestSupport();
} // namespace Tarne::TestSupport
