#pragma once
// A device double (over the null device or one of its doubles) that accepts every fixed-function
// pass, so that shaders of such passes are supported and their passes can be set.

#include "Runtime/GfxDevice/TextureCombinersHandle.h"

namespace Tarne::TestSupport
{
template <class Device>
class WithFixedFunctionPasses : public Device
{
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureStage* stages,
                                                   const Quenbrill::PropertySheet*, bool, bool) override
    {
        return new TextureCombinersHandle{count, stages};
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override
    {
        delete combiners;
        combiners = nullptr;
    }
};
} // namespace Tarne::TestSupport
