/*
 * Looks up a device state object by its description and builds it on the first request. Each
 * lookup passes its own map and a fill step to one shared helper. Blend and raster objects get
 * nothing beyond the copied description, while depth and stencil objects get their GL values from
 * the translation functions given at construction.
 */
#include "Runtime/GfxDevice/GLESState/StateObjectMapsGLES.h"

namespace Tarne
{
namespace
{
// The state object for desc, made and filled on first request.
template <typename Map, typename Fill>
typename Map::mapped_type* GetOrInsert(Map& map, const typename Map::key_type& desc, Fill fill)
{
    auto [it, inserted] = map.try_emplace(desc);
    // A description seen before skips the fill and returns the same pointer as the first time.
    if (inserted)
    {
        // Must come before the fill: the depth and stencil fills read their input from
        // sourceState, not from desc.
        it->second.sourceState = desc;
        fill(it->second);
    }
    return &it->second;
}
} // namespace

DeviceBlendState* StateObjectMapsGLES::Get(const GfxBlendState& desc)
{
    return GetOrInsert(m_Blend, desc, [](DeviceBlendState&) {});
}

DeviceDepthState* StateObjectMapsGLES::Get(const GfxDepthState& desc)
{
    return GetOrInsert(m_Depth, desc, [this](DeviceDepthState& s) {
        const CompareFunction f = s.sourceState.depthFunc;
        s.depthFunc = f == kFuncDisabled ? kDepthTestOff : m_Translation.compareFunction(f);
    });
}

DeviceStencilState* StateObjectMapsGLES::Get(const GfxStencilState& desc)
{
    return GetOrInsert(m_Stencil, desc, [this](DeviceStencilState& s) {
        const StateObjectTranslationGLES& t = m_Translation;
        const GfxStencilFaceState& front = s.sourceState.front;
        const GfxStencilFaceState& back = s.sourceState.back;
        s.stencilFuncFront = t.compareFunction(front.func);
        s.stencilFailOpFront = t.stencilOp(front.failOp);
        s.depthFailOpFront = t.stencilOp(front.zFailOp);
        s.depthPassOpFront = t.stencilOp(front.passOp);
        s.stencilFuncBack = t.compareFunction(back.func);
        s.stencilFailOpBack = t.stencilOp(back.failOp);
        s.depthFailOpBack = t.stencilOp(back.zFailOp);
        s.depthPassOpBack = t.stencilOp(back.passOp);
    });
}

DeviceRasterState* StateObjectMapsGLES::Get(const GfxRasterState& desc)
{
    return GetOrInsert(m_Raster, desc, [](DeviceRasterState&) {});
}
} // namespace Tarne
