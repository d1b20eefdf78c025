/*
 * Drives the fixed-function texture units of the OpenGL ES 1.1 device: combiners, bindings,
 * sampling parameters, texture matrices and texture deletion. m_State.textures mirrors what each
 * unit was last given, and calls whose values match the mirror are skipped, so GL state changed
 * elsewhere has to be followed by an invalidation. SetTextureCombiners sets up the units for a
 * pass, while SetTextureTransform only records matrices and generation modes. BeforeDrawCall turns
 * those records into GL texture matrices, so it has to run after them and before the draw. Most GL
 * calls here act on the active unit, which is why ActivateTextureUnit comes before them.
 */
#include "Runtime/GfxDevice/opengles11/TextureCombinersGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureCombinersHandle.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/Shaders/TextureStage.h"
#include "Runtime/Utilities/GPUAllocation.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
// The four tables are indexed by the fields of a combiner word, so the order of their entries is
// part of the word's format and must not change.
constexpr GLenum kSources[4] = {GL_PREVIOUS, GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR};
constexpr GLenum kColorOperands[4] = {GL_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA};
// An alpha combiner can read only alpha, so the two colour operands map to their alpha
// counterparts: index 0 gives the same as 1, and index 2 the same as 3.
constexpr GLenum kAlphaOperands[4] = {GL_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kOperations[8] = {GL_REPLACE,  GL_MODULATE,    GL_ADD,      GL_ADD_SIGNED,
                                   GL_SUBTRACT, GL_INTERPOLATE, GL_DOT3_RGB, GL_DOT3_RGBA};

// Words from materials may hold any field value: out-of-range fields take the table's first entry.
template <size_t N>
GLenum Lookup(const GLenum (&table)[N], int value)
{
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : table[0];
}

// The GL names that differ between the colour and the alpha half of a unit, which lets
// SendCombiner serve both with one body.
struct CombinerTargets
{
    GLenum combine, source[3], operand[3], scale;
};
constexpr CombinerTargets kColorTargets = {GL_COMBINE_RGB,
                                           {GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB},
                                           {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB},
                                           GL_RGB_SCALE};
constexpr CombinerTargets kAlphaTargets = {GL_COMBINE_ALPHA,
                                           {GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA},
                                           {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA},
                                           GL_ALPHA_SCALE};

// Sends one half of a combiner to the active unit; the caller has to activate the right unit and
// set GL_COMBINE mode beforehand.
void SendCombiner(const CombinerTargets& targets, const GLenum (&operands)[4], TextureCombinerWord word)
{
    const GLESFunctions& gl = GetGLES();
    const bool threeArg = word.IsThreeArg();
    // Three-argument words ignore the operation field and always become GL_INTERPOLATE. That is
    // sound because CreateTextureCombinersGLES rejects colour words asking for another
    // three-argument function.
    gl.TexEnvi(GL_TEXTURE_ENV, targets.combine,
               static_cast<GLint>(threeArg ? GL_INTERPOLATE : Lookup(kOperations, word.Operation())));
    gl.TexEnvi(GL_TEXTURE_ENV, targets.source[0], static_cast<GLint>(kSources[word.SourceA()]));
    gl.TexEnvi(GL_TEXTURE_ENV, targets.operand[0], static_cast<GLint>(Lookup(operands, word.OperandA())));
    gl.TexEnvi(GL_TEXTURE_ENV, targets.source[1], static_cast<GLint>(kSources[word.SourceB()]));
    gl.TexEnvi(GL_TEXTURE_ENV, targets.operand[1], static_cast<GLint>(Lookup(operands, word.OperandB())));
    // The third source and operand are sent only for three-argument words; otherwise the unit
    // keeps its old values for them.
    if (threeArg)
    {
        gl.TexEnvi(GL_TEXTURE_ENV, targets.source[2], static_cast<GLint>(kSources[word.SourceC()]));
        gl.TexEnvi(GL_TEXTURE_ENV, targets.operand[2],
                   static_cast<GLint>(word.OperandC() == kCombinerOperandAlpha ? GL_SRC_ALPHA
                                                                               : GL_ONE_MINUS_SRC_ALPHA));
    }
    gl.TexEnvf(GL_TEXTURE_ENV, targets.scale, static_cast<float>(word.Scale()));
}
} // namespace

// Compares each word with the one the unit last received and sends only what differs. The unit
// passed in must be the mirror of the unit that is active in GL, or the mirror and GL drift apart.
void ApplyTextureCombinerGLES(TextureUnitStateGLES& unit, TextureCombinerWord color, TextureCombinerWord alpha)
{
    if (!(color == unit.color))
    {
        GetGLES().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        SendCombiner(kColorTargets, kColorOperands, color);
        unit.color = color;
        // Dot3 RGB and dot3 RGBA (bits 9 and 10 of the operation field) decide alpha themselves.
        if (!color.IsThreeArg() && (color.Operation() & 0x6) == 0x6)
        {
            unit.alpha = alpha;
            return;
        }
    }
    if (!(alpha == unit.alpha))
    {
        SendCombiner(kAlphaTargets, kAlphaOperands, alpha);
        unit.alpha = alpha;
    }
}

// Returns null when the stages cannot be expressed on this GL: more stages than texture units, or
// a three-argument colour function other than interpolation. With 2 units, 3 stages are refused. A
// count of 0 is valid and gives a handle that leaves all units off.
TextureCombinersHandle* CreateTextureCombinersGLES(int count, const TextureStage* stages)
{
    if (count < 0 || count > GetDeviceCaps().maxTexUnits || (count > 0 && stages == nullptr))
        return nullptr;
    for (int i = 0; i < count; ++i)
        if (stages[i].colorCombiner.IsThreeArg() &&
            stages[i].colorCombiner.ThreeArgFunction() != kCombinerThreeArgInterpolate)
            return nullptr;
    return new TextureCombinersHandle{count, stages};
}

TextureCombinersHandle* GfxDeviceGLES::CreateTextureCombiners(int count, const TextureStage* stages,
                                                             const Quenbrill::PropertySheet*, bool, bool)
{
    return CreateTextureCombinersGLES(count, stages);
}

// Takes the pointer by reference and clears it, so the caller is not left with a dangling handle.
// Passing null is harmless.
void GfxDeviceGLES::DeleteTextureCombiners(TextureCombinersHandle*& combiners)
{
    if (combiners == m_State.combiners)
        m_State.combiners = nullptr; // a later handle at the same address must not count as current
    delete combiners;
    combiners = nullptr;
}

void GfxDeviceGLES::SetTextureCombiners(TextureCombinersHandle* combiners, const Quenbrill::PropertySheet* properties)
{
    // Reuse compares pointers only, not contents. Whoever changes the stages or properties behind
    // the same pointers has to call InvalidateTextureCombiners for the change to reach GL.
    const bool reuse = IsCombinerReuseEnabled() && combiners == m_State.combiners &&
                       properties == m_State.combinerProperties;
    if (!reuse)
    {
        m_State.combiners = combiners;
        m_State.combinerProperties = properties;
        const GLESFunctions& gl = GetGLES();
        // The clamp keeps the loop within m_State.textures and guarantees at least one unit, even
        // if the caps report 0.
        const int units = std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES);
        // Null combinators count as zero stages, so the loop below then switches off each unit
        // that is still enabled.
        const int count = combiners ? std::min(combiners->count, units) : 0;
        for (int i = 0; i < units; ++i)
        {
            TextureUnitStateGLES& unit = m_State.textures[i];
            if (i < count)
            {
                const TextureStage& stage = combiners->stages[i];
                TexEnvData data;
                GetStageTexEnv(stage, properties)->PrepareBinding(i, properties, data, stage.matrixName);
                TexEnv::ApplyBinding(i, i, data);
                // Activated again after ApplyBinding, because the constant colour and combiner
                // calls below go to whichever unit is active.
                ActivateTextureUnit(i);
                if (stage.hasConstantColor)
                {
                    const Vector4f constant = ResolveVectorVal(stage.constantColor, properties);
                    gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, &constant.x);
                }
                ApplyTextureCombinerGLES(unit, stage.colorCombiner, stage.alphaCombiner);
            }
            else if (unit.enabled)
            {
                ActivateTextureUnit(i);
                gl.Disable(GL_TEXTURE_2D);
                unit.enabled = false;
                // A disabled unit must not keep asking for generated coordinates, so its bit is
                // cleared in both masks. For unit 2 the bit is 1 << 2 = 4, and the other units'
                // bits stay as they are.
                m_State.texgenNeedsPosition &= ~(1u << i);
                m_State.texgenNeedsNormal &= ~(1u << i);
            }
        }
    }
    // Unit 0 is left active on both paths, whether or not the combiners were reused.
    ActivateTextureUnit(0);
}

// Forgets only which combiners are current, which makes the next SetTextureCombiners with a real
// handle walk all units again. The mirrors of the units are kept, so unchanged words are still not
// resent.
void GfxDeviceGLES::InvalidateTextureCombiners()
{
    m_State.combiners = nullptr;
    m_State.combinerProperties = nullptr;
}

void GfxDeviceGLES::ActivateTextureUnit(int unit)
{
    if (m_State.activeTextureUnit == unit)
        return;
    GetGLES().ActiveTexture(GL_TEXTURE0 + unit);
    m_State.activeTextureUnit = unit;
}

// Copies the unit's two flags into its bit of the device-wide masks, leaving the other units' bits
// alone. The unit must be below 32 for the shift; callers check its range first.
void GfxDeviceGLES::UpdateTexGenMasks(int unit)
{
    const uint32_t bit = 1u << unit;
    const TextureUnitStateGLES& state = m_State.textures[unit];
    m_State.texgenNeedsPosition = state.texGenNeedsPosition ? m_State.texgenNeedsPosition | bit
                                                            : m_State.texgenNeedsPosition & ~bit;
    m_State.texgenNeedsNormal =
        state.texGenNeedsNormal ? m_State.texgenNeedsNormal | bit : m_State.texgenNeedsNormal & ~bit;
}

void GfxDeviceGLES::ResetTextureUnit(TextureUnitStateGLES& unit)
{
    unit = TextureUnitStateGLES();
}

// Binds a texture to a unit and enables it there. The shader type, sampler and dimension play no
// part, as each texture is bound as 2D. Units outside the range are ignored.
void GfxDeviceGLES::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension, float bias)
{
    if (unit < 0 || unit >= std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES))
        return;
    // Comes before the early return, so callers may rely on this unit being active even when the
    // texture was already bound. SetTextureParams and the render surface code need that.
    ActivateTextureUnit(unit);
    TextureUnitStateGLES& state = m_State.textures[unit];
    const GLint name = texture.id;
    if (state.enabled && state.texture == name)
        return;
    const GLESFunctions& gl = GetGLES();
    gl.Enable(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
    state.enabled = true;
    state.texture = name;
    // Enabling may bring back a unit whose mask bits SetTextureCombiners cleared, so they are
    // restored from its recorded flags.
    UpdateTexGenMasks(unit);
    // An infinite bias means "leave the bias alone"; SetTextureParams passes it because it binds
    // the texture only to set parameters.
    if (GetDeviceCaps().hasMipLevelBias && bias != state.bias && bias != std::numeric_limits<float>::infinity())
    {
        gl.TexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
        state.bias = bias;
    }
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, TextureDimension dimension, TextureFilterMode filter,
                                     TextureWrapMode wrap, int anisoLevel, bool hasMipMap)
{
    // Texture parameters belong to the texture bound to the active unit, so it is bound to unit 0
    // first and remains there.
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    const GLESFunctions& gl = GetGLES();
    const DeviceCaps& caps = GetDeviceCaps();
    // The requested level is capped by the hardware: 16 on a GPU that allows 8 is sent as 8.
    if (caps.hasAnisoFilter)
        gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                         static_cast<float>(std::min(anisoLevel, caps.maxAnisoLevel)));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    if (!hasMipMap && filter == kTexFilterTrilinear)
        filter = kTexFilterBilinear;
    const GLint mag = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    // Without mipmaps the minification filter must be a plain one. A mipmap filter would make a
    // texture with only level 0 incomplete, and GL would then treat it as if texturing were off.
    GLint min = mag;
    if (hasMipMap)
        min = filter == kTexFilterNearest    ? GL_NEAREST_MIPMAP_NEAREST
              : filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST
                                             : GL_LINEAR_MIPMAP_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

// Records the transform without touching GL. It can therefore be called for a unit that is not
// active, and BeforeDrawCall combines it with the world and view matrices current at draw time.
void GfxDeviceGLES::SetTextureTransform(int unit, TextureDimension, TexGenMode texGen, bool identity,
                                        const Matrix4x4f& matrix)
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    state.texGen = texGen;
    state.texGenNeedsPosition = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    state.texGenNeedsNormal = texGen == kTexGenSphereMap;
    state.matrix = identity ? IdentityMatrixGLES() : matrix;
    state.identityMatrix = identity;
    UpdateTexGenMasks(unit);
}

// Loads the texture matrix of each enabled unit. Modes that depend on the world or view matrix are
// reloaded for each draw, because those matrices may have changed since.
void GfxDeviceGLES::BeforeDrawCall(bool)
{
    const GLESFunctions& gl = GetGLES();
    const int units = std::clamp(GetDeviceCaps().maxTexUnits, 1, kMaxTextureUnitsGLES);
    bool matrixModeChanged = false;
    for (int i = 0; i < units; ++i)
    {
        TextureUnitStateGLES& unit = m_State.textures[i];
        if (!unit.enabled)
            continue;
        ActivateTextureUnit(i);
        const auto loadTextureMatrix = [&](const Matrix4x4f& m) {
            gl.MatrixMode(GL_TEXTURE);
            gl.LoadMatrixf(m.m_Data);
            matrixModeChanged = true;
        };
        switch (unit.texGen)
        {
        case kTexGenEyeLinear:
        {
            // The flag says that GL holds the identity for this unit. It is cleared before another
            // matrix is loaded; otherwise a later identity unit would skip its load and draw with
            // this one.
            unit.identityLoaded = false;
            // Applied right to left, the product takes an object-space position to world space,
            // then to eye space, and last through the unit's own matrix.
            Matrix4x4f m = unit.matrix;
            m *= m_State.viewMatrix;
            m *= m_State.worldMatrix;
            loadTextureMatrix(m);
            break;
        }
        case kTexGenSphereMap:
        {
            unit.identityLoaded = false;
            // Eye-space normals into 0..1: scale by half the inverse of the x axis' length so
            // that scaled objects keep the whole map.
            Matrix4x4f worldView = m_State.viewMatrix;
            worldView *= m_State.worldMatrix;
            // Normals are directions, so the translation is removed; otherwise moving the object
            // would slide the map across it.
            worldView[12] = worldView[13] = worldView[14] = 0.0f;
            const float axisLength =
                std::sqrt(worldView[0] * worldView[0] + worldView[1] * worldView[1] + worldView[2] * worldView[2]);
            // With a uniform scale of 2 the axis length is 2 and s is 0.25. A unit normal along x
            // becomes 2, is scaled to 0.5 and shifted by 0.5 to 1; the opposite one ends at 0. A
            // zero axis uses 0.5 to avoid dividing by zero.
            const float s = axisLength > 0.0f ? 0.5f / axisLength : 0.5f;
            Matrix4x4f bias;
            bias.SetScale(Vector3f(s, s, 0.0f));
            bias[12] = 0.5f;
            bias[13] = 0.5f;
            Matrix4x4f m = unit.matrix;
            m *= bias;
            m *= worldView;
            loadTextureMatrix(m);
            break;
        }
        case kTexGenCubeReflect:
        case kTexGenCubeNormal:
            unit.identityLoaded = false;
            loadTextureMatrix(IdentityMatrixGLES());
            WarningAtLine("TexGen cube modes are not supported by OpenGLES!", __LINE__);
            break;
        default: // disabled or object: positions or coordinates through the unit's matrix
            // Only the identity is tracked as already loaded. Any other matrix is sent again for
            // each draw, since nothing records which one GL holds.
            if (unit.identityMatrix && unit.identityLoaded)
                break;
            loadTextureMatrix(unit.identityMatrix ? IdentityMatrixGLES() : unit.matrix);
            unit.identityLoaded = unit.identityMatrix;
            break;
        }
    }
    // Matrix calls elsewhere expect the modelview stack to be selected, so it is restored, but
    // only if a texture matrix was loaded.
    if (matrixModeChanged)
        gl.MatrixMode(GL_MODELVIEW);
}

// Unlike the masks, this also checks that the unit is enabled, so a transform recorded for an
// unused unit does not ask for positions.
bool GfxDeviceGLES::TexGenNeedsPosition(int unit) const
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return false;
    const TextureUnitStateGLES& state = m_State.textures[unit];
    return state.enabled && (state.texGen == kTexGenObject || state.texGen == kTexGenEyeLinear);
}

bool GfxDeviceGLES::TexGenNeedsNormal(int unit) const
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return false;
    const TextureUnitStateGLES& state = m_State.textures[unit];
    return state.enabled && state.texGen == kTexGenSphereMap;
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    if (texture.id == 0)
        return;
    const GLuint name = static_cast<GLuint>(texture.id);
    // Uploads enter their memory under the GL name, which is the texture ID on this device.
    UnregisterGPUAllocation(name);
    GetGLES().DeleteTextures(1, &name);
    // GL may hand out the deleted name again. A mirror still holding it would make SetTexture take
    // the new texture for one already bound and skip the bind.
    for (TextureUnitStateGLES& unit : m_State.textures)
        if (unit.texture == texture.id)
            ResetTextureUnit(unit);
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const uint8_t*, int, int, int, TextureFormat, int, uint32_t,
                                      TextureColorSpace)
{
    ErrorAtLine("Cube textures are not supported by OpenGLES!", __LINE__);
}

void GfxDeviceGLES::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t)
{
    ErrorAtLine("3D textures are not supported by OpenGLES!", __LINE__);
}
} // namespace Tarne
