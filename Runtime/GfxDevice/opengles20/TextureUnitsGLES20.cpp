// Texture units and fixed-function texture stages of the OpenGL ES 2.0 device. Texture ids are GL
// texture names on this device.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/ShaderPropertyResolver.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Runtime/Utilities/GPUAllocation.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <limits>

namespace Tarne
{
namespace
{
// Position, colour and normal take one vertex attribute each; every stage adds a coordinate.
constexpr int kFixedVertexAttributes = 3;

bool TexGenNeedsPositionFor(int texGen)
{
    return texGen == kTexGenObject || texGen == kTexGenEyeLinear;
}

bool TexGenNeedsNormalFor(int texGen)
{
    return texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
}

void SetUnitBit(uint32_t& mask, int unit, bool on)
{
    // Unit 2 switched on sets bit value 4; the other units' bits are left as they were.
    if (on)
        mask |= 1u << unit;
    else
        mask &= ~(1u << unit);
}
} // namespace

void GfxDeviceGLES20::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dimension, float)
{
    if (unit < 0 || unit >= kTextureUnitsGLES20)
        return;
    TextureUnitStateGLES20& state = m_State.textures[unit];
    // The cached texture counts only for units below the active count. After SetTextureCombiners
    // lowers the count to 1, setting the same texture on unit 2 goes through the whole path again,
    // which raises the count to 3.
    if (unit < m_State.activeTextureUnits && state.texture == texture)
        return;

    const GLESFunctions& gl = GetGLES();
    // BindTexture acts on GL's active unit, so the unit is switched first. The cached number saves
    // the call when it is already right, and must change together with GL's own state.
    if (m_State.activeGLTextureUnit != unit)
    {
        gl.ActiveTexture(GL_TEXTURE0 + GLenum(unit));
        m_State.activeGLTextureUnit = unit;
    }
    if (dimension == kTexDimCUBE)
        gl.BindTexture(GL_TEXTURE_CUBE_MAP, GLuint(texture.id));
    else if (dimension == kTexDim2D)
        gl.BindTexture(GL_TEXTURE_2D, GLuint(texture.id));

    // The count is only ever raised here; SetTextureCombiners is what lowers it.
    m_State.activeTextureUnits = std::max(m_State.activeTextureUnits, unit + 1);
    state.texture = texture;
    state.dimension = dimension;
    // A mode of -1 becomes disabled on the first bind, while a mode already given by
    // SetTextureTransform is kept.
    if (state.texGen == -1)
        state.texGen = kTexGenDisabled;
    // SetTextureCombiners clears the mask bits of units it drops, so a unit coming back into use
    // has them restored from its own flags.
    SetUnitBit(m_State.texgenNeedsPosition, unit, state.texGenNeedsPosition);
    SetUnitBit(m_State.texgenNeedsNormal, unit, state.texGenNeedsNormal);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, TextureDimension dimension, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMap)
{
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    GLenum target;
    if (dimension == kTexDim2D)
        target = GL_TEXTURE_2D;
    else if (dimension == kTexDimCUBE)
        target = GL_TEXTURE_CUBE_MAP;
    else
        return; // nothing is bound for other dimensions

    const GLESFunctions& gl = GetGLES();
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.hasAnisoFilter)
        gl.TexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, GLfloat(std::min(anisoLevel, caps.maxAnisoLevel)));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);

    // Without mip levels there is nothing to blend between, so trilinear is treated as bilinear.
    if (filter == kTexFilterTrilinear && !hasMipMap)
        filter = kTexFilterBilinear;
    const GLint magFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    // A texture without mip levels must not get a mipmap filter: GL would hold it incomplete and
    // sample it as black. It therefore uses the magnification filter for both directions.
    GLint minFilter = magFilter;
    if (hasMipMap)
        minFilter = filter == kTexFilterNearest    ? GL_NEAREST_MIPMAP_NEAREST
                    : filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                   : GL_LINEAR_MIPMAP_LINEAR;
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
}

void GfxDeviceGLES20::SetTextureTransform(int unit, TextureDimension, TexGenMode texGen, bool identity,
                                          const Matrix4x4f& matrix)
{
    if (unit < 0 || unit >= kTextureUnitsGLES20)
        return;
    TextureUnitStateGLES20& state = m_State.textures[unit];
    // The needs are worked out once and kept both in the slot and in the device-wide masks. The
    // slot's copy lets SetTexture rebuild the mask bits later.
    state.texGenNeedsPosition = TexGenNeedsPositionFor(texGen);
    state.texGenNeedsNormal = TexGenNeedsNormalFor(texGen);
    state.texGen = texGen;
    state.identityMatrix = identity;
    if (identity)
        state.matrix.SetIdentity();
    else
        state.matrix = matrix;
    SetUnitBit(m_State.texgenNeedsPosition, unit, state.texGenNeedsPosition);
    SetUnitBit(m_State.texgenNeedsNormal, unit, state.texGenNeedsNormal);
}

TextureCombinersHandle* GfxDeviceGLES20::CreateTextureCombiners(int count, const TextureStage* stages,
                                                                const Quenbrill::PropertySheet*, bool, bool)
{
    // Stages may be null only when count is 0; that makes a valid handle with no stages. Callers
    // must expect null when the vertex attributes do not suffice.
    if (count < 0 || (count > 0 && stages == nullptr) ||
        count + kFixedVertexAttributes >= GetDeviceCaps().maxVertexAttribs)
        return nullptr;
    return new TextureCombinersHandle{count, stages};
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle*& combiners)
{
    delete combiners;
    combiners = nullptr;
}

void GfxDeviceGLES20::SetTextureCombiners(TextureCombinersHandle* combiners,
                                          const Quenbrill::PropertySheet* properties)
{
    const int stageCount = combiners ? combiners->count : 0;
    // A null handle gives 0 stages and so turns all units off. Stages beyond the device's units or
    // the size of the slot array are dropped without an error.
    const int count = std::clamp(std::min(stageCount, GetDeviceCaps().maxTexUnits), 0, kTextureUnitsGLES20);
    // Assigned outright, not raised as in SetTexture, so going from 4 stages to 2 really retires
    // units 2 and 3.
    m_State.activeTextureUnits = count;
    for (int unit = 0; unit < count; ++unit)
    {
        const TextureStage& stage = combiners->stages[unit];
        TexEnvData data;
        GetStageTexEnv(stage, properties)->PrepareBinding(unit, properties, data, stage.matrixName);
        TexEnv::ApplyBinding(unit, unit, data);
        TextureUnitStateGLES20& state = m_State.textures[unit];
        state.color = ResolveColorProperty(stage.constantColor, properties);
        state.colorCombiner = stage.colorCombiner;
        state.alphaCombiner = stage.alphaCombiner;
    }
    // For 3 stages this is 8 - 1 = 7, the bits of units 0 to 2. Bits left by higher units would
    // otherwise keep the AnyTexGen queries true.
    const uint32_t used = (1u << count) - 1u;
    m_State.texgenNeedsPosition &= used;
    m_State.texgenNeedsNormal &= used;

    // Fixed-function stages take over from a shader program. The texgen queries below answer false
    // as long as a program is set, so this also brings them back to life.
    m_State.activeProgram = nullptr;
    if (m_State.activeGLTextureUnit != 0)
    {
        GetGLES().ActiveTexture(GL_TEXTURE0);
        m_State.activeGLTextureUnit = 0;
    }
}

bool GfxDeviceGLES20::TexGenNeedsPosition(int unit) const
{
    // Slots at or above the active count may still hold an old texgen mode, so they are not
    // consulted.
    if (unit < 0 || unit >= m_State.activeTextureUnits || m_State.activeProgram != nullptr)
        return false;
    return TexGenNeedsPositionFor(m_State.textures[unit].texGen);
}

bool GfxDeviceGLES20::TexGenNeedsNormal(int unit) const
{
    if (unit < 0 || unit >= m_State.activeTextureUnits || m_State.activeProgram != nullptr)
        return false;
    return TexGenNeedsNormalFor(m_State.textures[unit].texGen);
}

bool GfxDeviceGLES20::AnyTexGenNeedsPosition() const
{
    // Answers from the mask, without a walk over the units.
    return m_State.texgenNeedsPosition != 0 && m_State.activeProgram == nullptr;
}

bool GfxDeviceGLES20::AnyTexGenNeedsNormal() const
{
    return m_State.texgenNeedsNormal != 0 && m_State.activeProgram == nullptr;
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    if (!texture.IsValid())
        return;
    // Textures are booked under their plain name, the same key the upload code registers.
    UnregisterGPUAllocation(uint64_t(uint32_t(texture.id)));
    const GLuint name = GLuint(texture.id);
    GetGLES().DeleteTextures(1, &name);
    // GL may hand the deleted name out again. A slot still holding it would make SetTexture take
    // the new texture for one already bound and skip the bind, so each matching slot is reset.
    const int units = std::clamp(GetDeviceCaps().maxTexUnits, 0, kTextureUnitsGLES20);
    for (int unit = 0; unit < units; ++unit)
        if (m_State.textures[unit].texture == texture)
            m_State.textures[unit] = TextureUnitStateGLES20();
}
} // namespace Tarne
