#pragma once
// The managed navigation tests' scene (NavMeshAgentTests.cs): a 10 m floor from the origin as the
// scene's NavMesh, named by the scene's navigation settings, and an agent's state bits.

namespace Tarne::TestSupport
{
void RegisterNavigationTestSupport();
} // namespace Tarne::TestSupport
