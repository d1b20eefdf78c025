#pragma once
// The device object for the texture stages of one fixed-function pass. The stages are the pass's own
// records: the pass outlives the handle it asked for (it deletes the handle with itself).

namespace Tarne
{
class TextureStage;

struct TextureCombinersHandle
{
    int count = 0;
    const TextureStage* stages = nullptr;
};
} // namespace Tarne
