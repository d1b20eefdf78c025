#pragma once
// The textures grab passes copy the screen into: one shared texture for unnamed grab passes
// ("_GrabTexture") and one per name for named ones, all borrowed from the temporary render-texture
// pool for one frame. Main (render) thread only.

#include <cstdint>

namespace Tarne
{
class RenderTexture;

namespace Quenbrill
{
// A grab pass's set-up: nothing without a current camera or a pool. An unnamed pass copies the
// screen every time into a fresh shared texture; a named one copies once a frame. The texture is
// bound globally under its name with eye-linear coordinates mapping clip space to the texture.
void ApplyGrabPass(int32_t grabTextureName);
// Returns every grab texture of the frame to the pool (end of the frame's rendering).
void ReleaseGrabTextures();
// Forgets them without returning them (the pool that owned them is gone).
void ResetGrabTextures();
// The shared texture and a named one as the frame holds them; null when none.
RenderTexture* GetSharedGrabTexture();
RenderTexture* GetNamedGrabTexture(int32_t grabTextureName);
} // namespace Quenbrill
} // namespace Tarne
