#pragma once
// The managed networking tests' native loopback peer (NetworkTestSupport.cs): a peer of the layer
// on 127.0.0.1 that joins the engine's server or serves the engine's client, pumped together with
// the network manager's update.

namespace Tarne::TestSupport
{
void RegisterNetworkTestSupport();
void ShutDownNetworkTestSupport();
} // namespace Tarne::TestSupport
