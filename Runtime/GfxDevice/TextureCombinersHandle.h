#pragma once
// What CreateTextureCombiners hands out: a fixed-function pass's texture stages as one handle. The
// stages belong to the shader pass that made the handle and outlive it.

namespace Tarne
{
class TextureStage;

struct TextureCombinersHandle
{
    int count = 0;
    const TextureStage* stages = nullptr;
};
} // namespace Tarne
