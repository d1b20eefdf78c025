#pragma once
// What the texture side asks of procedural textures, which live above it: the per-frame update of
// the procedural queue and the rebuild after every texture was reloaded. Installed by the queue
// while it exists; without one both are skipped.

namespace Tarne
{
struct ProceduralTextureHooks
{
    void (*update)();
    void (*rebuildAll)();
};

// Null uninstalls.
void SetProceduralTextureHooks(const ProceduralTextureHooks* hooks);
const ProceduralTextureHooks* GetProceduralTextureHooks();
} // namespace Tarne
