#pragma once
// A device double (over the null device or one of its doubles) that accepts every fixed-function
// pass, so that shaders of such passes are supported and their passes can be set. The double owns
// the handles it gives out: a pass released under another device leaks nothing.

#include "Runtime/GfxDevice/TextureCombinersHandle.h"

#include <memory>
#include <vector>

namespace Tarne::TestSupport
{
template <class Device>
class WithFixedFunctionPasses : public Device
{
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureStage* stages,
                                                   const Quenbrill::PropertySheet*, bool, bool) override
    {
        m_Handles.push_back(std::make_unique<TextureCombinersHandle>(TextureCombinersHandle{count, stages}));
        return m_Handles.back().get();
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override { combiners = nullptr; }

private:
    std::vector<std::unique_ptr<TextureCombinersHandle>> m_Handles;
};
} // namespace Tarne::TestSupport
