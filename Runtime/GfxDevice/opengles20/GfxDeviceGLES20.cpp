/*
 * Takes the renderer's state requests and sends blend, depth, stencil, raster, viewport and
 * scissor changes on through the last-sent copies in m_State and m_Applied. Matrices, lights,
 * materials and fog make no GL call here: they wait in m_State, m_FogParams and the built-in
 * shader parameters until a draw needs them. Lights are moved into eye space as they are set, and
 * setting the view resets the world matrix, so callers set the view first, then lights and world.
 * InvalidateState returns all these records to their starting values, and ReloadResources runs it
 * before and after the owners reload. CreateGfxDeviceGLES20 fills the caps and installs the
 * program factory before it makes the device.
 */
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles20/BuiltinVectorsGLES20.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// First slots of ranges in the built-in vector array: light i uses each light base plus i, and a
// texture unit's constant is its base plus the unit, so the slots of a range must stay
// consecutive.
constexpr int kLightColorVector = BuiltinVectorsGLES20::kLightColor;
constexpr int kLightPositionVector = BuiltinVectorsGLES20::kLightPosition;
constexpr int kLightSpotDirectionVector = BuiltinVectorsGLES20::kLightSpotDirection;
constexpr int kLightAttenuationVector = BuiltinVectorsGLES20::kLightAttenuation;
constexpr int kAmbientVector = BuiltinVectorsGLES20::kAmbient;
constexpr int kFFColorVector = BuiltinVectorsGLES20::kFFColor;
constexpr int kTextureEnvColorVector = BuiltinVectorsGLES20::kTextureEnvColor;
constexpr int kMaterialVector = BuiltinVectorsGLES20::kMaterial;
constexpr int kAlphaTestReferenceVector = BuiltinVectorsGLES20::kAlphaTestReference;
constexpr int kFogColorVector = BuiltinVectorsGLES20::kFogColor;
constexpr int kFogParamsVector = BuiltinVectorsGLES20::kFogParams;

// Lights the device writes built-in values for; the caps report the same number.
constexpr int kMaxLightsGLES20 = 4;
// Same value as the initial entries of lightTypes in the state record, so a light never set counts
// as directional.
constexpr int kLightTypeDirectional = 1;
} // namespace

GfxDeviceGLES20::GfxDeviceGLES20()
{
    ConsolePrintf("Creating OpenGLES2.0 graphics device\n");
    ResetFrameStats();
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES20;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

// Deletes a GL object by name, so the context must still be alive when the device is destroyed.
GfxDeviceGLES20::~GfxDeviceGLES20()
{
    UnbindVertexArray(); // raw GL after the device must not edit one of its array objects
    ReleaseImmediateQuadBuffer(true);
}

void GfxDeviceGLES20::InvalidateState()
{
    // The unknown mode differs from kFogDisabled, so the first DisableFog after a reset is not
    // skipped by its early return.
    m_FogParams.mode = kFogUnknown;
    m_FogParams.color = Vector4f(-1, -1, -1, -1);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    // Every cache, the current state objects among them: after a context rebuild GL holds none
    // of what was last sent, so the next setter of each kind must reach GL even with the same object.
    m_State = DeviceStateGLES20();
    m_Applied = AppliedStateObjects();
    // The view matrix lives only in these parameters, not in m_State. Resetting it together with
    // the projection and their product keeps them in step with the identity matrices of the new
    // record.
    BuiltinShaderParamValues& params = GetBuiltinParamValues();
    params.matrices[kShaderMatView].SetIdentity();
    params.matrices[kShaderMatProj].SetIdentity();
    params.matrices[kShaderMatViewProj].SetIdentity();

    // Has to follow the reset above: it works from the record that was just replaced.
    ApplyFrontFace();

    const Vector4f one(1, 1, 1, 1), zero(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i)
        params.vectors[kMaterialVector + i] = one;
    params.vectors[kAlphaTestReferenceVector] = zero;
    params.vectors[kFogColorVector] = zero;
    params.vectors[kFogParamsVector] = zero;
    params.vectors[kFFColorVector] = one;
    for (int i = 0; i < 8; ++i)
        params.vectors[kTextureEnvColorVector + i] = zero;
}

void GfxDeviceGLES20::Clear(GfxClearFlags flags, const ColorRGBAf& color, float depth, int stencil)
{
    const GLESFunctions& gl = GetGLES();
    // Render targets return to the framebuffer the display renders into.
    if (GetDefaultFramebufferGLES() == -1)
    {
        // Whatever is bound at this moment becomes the default framebuffer, so the first clear has
        // to come while the display's own framebuffer is bound. Once a value is stored, the query
        // is not repeated.
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        SetDefaultFramebufferGLES(bound);
    }
    // Only the colour bit is dropped: a clear of colour and depth on a depth-format target still
    // clears depth.
    if (!IsRenderingToColor())
        flags = static_cast<GfxClearFlags>(flags & ~kGfxClearColor);
    ClearGLES(m_State, m_Applied, flags, color, depth, stencil);
}

DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const GfxBlendState& state)
{
    // The object belongs to the device's map, not to the caller. The map sits outside m_State, so
    // the pointer stays valid through InvalidateState; the other three create methods work alike.
    return m_StateMaps.Get(state);
}

DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const GfxDepthState& state)
{
    return m_StateMaps.Get(state);
}

DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const GfxStencilState& state)
{
    return m_StateMaps.Get(state);
}

DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const GfxRasterState& state)
{
    return m_StateMaps.Get(state);
}

// Works in three steps: colour mask, blending, alpha test. A null state is only recorded as
// current and leaves GL and the recorded alpha values as they were.
void GfxDeviceGLES20::ApplyBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_Applied.currentBlend = state;
    if (!state)
        return;

    const GLESFunctions& gl = GetGLES();
    const DeviceCaps& caps = GetDeviceCaps();
    const GfxBlendState& desc = state->sourceState;
    const bool passThrough = desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
                             desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero;

    int mask = IsRenderingToColor() ? desc.renderTargetWriteMask : 0;
    // Widens a partial mask to all channels for blended states while the display needs a
    // multisample resolve; a mask of zero stays zero. The scratch framebuffer is asked for last,
    // because asking may create it, and devices without the workaround should not get that far.
    if (mask != 0 && mask != kColorWriteAll && caps.needsPartialColorMaskWorkaround && !passThrough &&
        GetGfxDeviceShell().displayNeedsMSAAResolve(GetScratchFramebuffer()))
        mask = kColorWriteAll;
    SetColorWriteMaskGLES(m_State, mask);

    // Only the enable switch changes here. Factors and equations stay recorded as last sent, so
    // the next blended state still compares against what GL holds.
    if (passThrough)
        SetBlendingGLES(m_State, false);
    else
    {
        SetBlendFactorsGLES(m_State, GLint(TranslateBlendModeGLES20(desc.srcBlend)),
                            GLint(TranslateBlendModeGLES20(desc.dstBlend)),
                            GLint(TranslateBlendModeGLES20(desc.srcBlendAlpha)),
                            GLint(TranslateBlendModeGLES20(desc.dstBlendAlpha)), true);
        const GLint op = TranslateBlendOpGLES20(desc.blendOp);
        const GLint opAlpha = TranslateBlendOpGLES20(desc.blendOpAlpha);
        const auto isMinMax = [](BlendOp o) { return o == kBlendOpMin || o == kBlendOpMax; };
        const bool unsupported = (isMinMax(desc.blendOp) || isMinMax(desc.blendOpAlpha)) && !caps.hasBlendMinMax;
        // One call sets both equations, so a change in either sends both. If min or max is wanted
        // without support, nothing is sent or recorded, and the cache keeps agreeing with the
        // equation GL still has.
        if ((op != m_State.blendOp || opAlpha != m_State.blendOpAlpha) && !unsupported)
        {
            gl.BlendEquationSeparate(op, opAlpha);
            m_State.blendOp = op;
            m_State.blendOpAlpha = opAlpha;
        }
        SetBlendingGLES(m_State, true);
    }

    CompareFunction alphaFunc = desc.alphaTest;
    // With so low a reference the test would remove only almost invisible pixels, while discarding
    // is costly on these tile-based GPUs. A reference of 0.01 drops the test, 0.02 keeps it.
    if (caps.isPowerVROrAdreno && alphaFunc == kFuncGreater && alphaRef <= 0.01f)
        alphaFunc = kFuncDisabled;
    // Without the vendor extension the draw's program does the alpha test.
    const AlphaFuncQCOMProc alphaFuncQCOM = caps.hasVendorAlphaTest ? GetAlphaFuncQCOM() : nullptr;
    // A new reference with the same function also has to reach GL, since both go in one call.
    if (alphaFuncQCOM && (alphaFunc != m_State.alphaFunc || alphaRef != m_Applied.alphaValue))
    {
        if (alphaFunc == kFuncDisabled)
            gl.Disable(GL_ALPHA_TEST_QCOM);
        else
        {
            alphaFuncQCOM(TranslateCompareFunctionGLES20(alphaFunc), alphaRef);
            gl.Enable(GL_ALPHA_TEST_QCOM);
        }
    }
    // Recorded without the extension too, because the draw's program then needs both values. The
    // function kept is the one after the adjustment above, not the one in the description.
    m_State.alphaFunc = alphaFunc;
    m_Applied.alphaValue = alphaRef;
}

void GfxDeviceGLES20::ApplyDepthState(const DeviceDepthState* state)
{
    SetDepthStateGLES(m_State, m_Applied, state);
}

void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    SetStencilStateGLES(m_State, state, stencilRef);
}

void GfxDeviceGLES20::ApplyRasterState(const DeviceRasterState* state)
{
    SetRasterStateGLES(m_State, m_Applied, state);
}

// Made on first request and kept. ReloadResources sets the name to 0, so the next request makes a
// new one in the new context; callers must expect 0 when render to texture is missing.
GLuint GfxDeviceGLES20::GetScratchFramebuffer()
{
    if (m_ScratchFramebuffer == 0 && GetDeviceCaps().hasRenderToTexture)
        GetGLES().GenFramebuffers(1, &m_ScratchFramebuffer);
    return m_ScratchFramebuffer;
}

void GfxDeviceGLES20::ApplyFrontFace()
{
    ApplyFrontFaceGLES(m_State);
}

void GfxDeviceGLES20::SetInvertFrontFace(bool on)
{
    SetInvertFrontFaceGLES(m_State, on);
}

// The scale kind is only recorded. Mirroring is passed on because a mirrored transform reverses
// triangle winding, which affects what counts as the front face.
void GfxDeviceGLES20::SetNormalizationMode(int scaleKind, bool mirrored)
{
    m_State.normalizationMode = scaleKind;
    SetMirroredTransformGLES(m_State, mirrored);
}

void GfxDeviceGLES20::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    // The world-view product is not formed here but on the next GetWorldViewMatrix, so several
    // changes in a row cost one multiplication.
    m_State.matrixDirty |= DeviceStateGLES20::kWorldDirty;
}

// Also resets the world matrix to identity, so a world matrix set before the view is lost.
void GfxDeviceGLES20::SetViewMatrix(const Matrix4x4f& matrix)
{
    BuiltinShaderParamValues& params = GetBuiltinParamValues();
    m_State.matrixDirty |= DeviceStateGLES20::kWorldDirty | DeviceStateGLES20::kViewDirty;
    params.matrices[kShaderMatView] = matrix;
    // The product is formed as projection times view: it starts as the projection and is
    // multiplied on the right.
    params.matrices[kShaderMatViewProj] = params.matrices[kShaderMatProj];
    params.matrices[kShaderMatViewProj] *= params.matrices[kShaderMatView];
    m_State.worldMatrix.SetIdentity();
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    BuiltinShaderParamValues& params = GetBuiltinParamValues();
    m_State.projectionMatrix = matrix;
    params.matrices[kShaderMatProj] = matrix;
    // Kept current whichever of view and projection is set last.
    params.matrices[kShaderMatViewProj] = matrix;
    params.matrices[kShaderMatViewProj] *= params.matrices[kShaderMatView];
    m_State.matrixDirty |= DeviceStateGLES20::kProjectionDirty;
}

// Forms view times world only when one of them changed since the last call. The cached product and
// its dirty bits are mutable so that this can happen in a const method.
void GfxDeviceGLES20::GetWorldViewMatrix(Matrix4x4f& matrix) const
{
    if (m_State.matrixDirty & (DeviceStateGLES20::kWorldDirty | DeviceStateGLES20::kViewDirty))
    {
        m_State.worldViewMatrix = GetBuiltinParamValues().matrices[kShaderMatView];
        m_State.worldViewMatrix *= m_State.worldMatrix;
        // The projection bit is left set, as this product does not depend on the projection.
        m_State.matrixDirty &= ~(DeviceStateGLES20::kWorldDirty | DeviceStateGLES20::kViewDirty);
    }
    matrix = m_State.worldViewMatrix;
}

const Matrix4x4f& GfxDeviceGLES20::GetWorldMatrix() const
{
    return m_State.worldMatrix;
}

const Matrix4x4f& GfxDeviceGLES20::GetViewMatrix() const
{
    return GetBuiltinParamValues().matrices[kShaderMatView];
}

const Matrix4x4f& GfxDeviceGLES20::GetProjectionMatrix() const
{
    return m_State.projectionMatrix;
}

// Gives the same matrix as GetProjectionMatrix: this device applies no adjustment of its own to
// the projection.
const Matrix4x4f& GfxDeviceGLES20::GetDeviceProjectionMatrix() const
{
    return m_State.projectionMatrix;
}

void GfxDeviceGLES20::SetFixedLighting(bool on, bool separateSpecular, int colorMaterialMode)
{
    m_State.lighting = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = colorMaterialMode;
}

void GfxDeviceGLES20::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                  const ColorRGBAf& emissive, float shininess)
{
    // Only the diffuse colour keeps its alpha; the other three get 1.
    m_State.matAmbient = Vector4f(ambient.r, ambient.g, ambient.b, 1.0f);
    m_State.matDiffuse = Vector4f(diffuse.r, diffuse.g, diffuse.b, diffuse.a);
    m_State.matSpecular = Vector4f(specular.r, specular.g, specular.b, 1.0f);
    m_State.matEmissive = Vector4f(emissive.r, emissive.g, emissive.b, 1.0f);
    // Maps 0..1 to the exponent range 0..128 and clamps outside it: 0.5 gives 64, 3 gives 128, -1
    // gives 0.
    m_State.matShininess = shininess < 0.0f ? 0.0f : std::min(shininess, 1.0f) * 128.0f;
}

void GfxDeviceGLES20::SetColor(const ColorRGBAf& color)
{
    m_State.color = Vector4f(color.r, color.g, color.b, color.a);
    // The colour is also the current one for immediate vertices, where it is clamped and stored as
    // bytes. A channel of 2 therefore stays 2 in the record but becomes 1 there.
    ImmediateColor(color.r, color.g, color.b, color.a);
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    SetViewportGLES(m_State, x, y, width, height);
}

void GfxDeviceGLES20::GetViewport(int values[4]) const
{
    // Answers from the record without asking GL, so a viewport set by raw GL calls does not show
    // up here.
    std::copy(m_State.viewport, m_State.viewport + 4, values);
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    SetScissorRectGLES(m_State, x, y, width, height);
}

void GfxDeviceGLES20::DisableScissor()
{
    DisableScissorGLES(m_State);
}

bool GfxDeviceGLES20::IsScissorEnabled() const
{
    // The flag is a number because it can also be unknown after a reset; unknown is reported as
    // not enabled.
    return m_State.scissorEnabled == 1;
}

void GfxDeviceGLES20::GetScissorRect(int values[4]) const
{
    std::copy(m_State.scissorRect, m_State.scissorRect + 4, values);
}

// Keeps the lights below firstLight and blanks the rest. With firstLight 2, lights 0 and 1 stay,
// while 2 and 3 turn black with a valid direction, so a program that still evaluates them adds
// nothing.
void GfxDeviceGLES20::DisableLights(int firstLight)
{
    const int maxLights = std::min(GetDeviceCaps().maxLights, kMaxLightsGLES20);
    m_State.activeLights = std::min(firstLight, maxLights);
    BuiltinShaderParamValues& params = GetBuiltinParamValues();
    // Runs to the device's four slots rather than to the caps' limit, so no slot keeps an old
    // light. A negative firstLight starts at slot 0.
    for (int i = std::max(firstLight, 0); i < kMaxLightsGLES20; ++i)
    {
        params.vectors[kLightColorVector + i] = Vector4f(0, 0, 0, 0);
        params.vectors[kLightPositionVector + i] = Vector4f(0, 0, 1, 0);
    }
}

// Transforms with the view matrix current at the call; a later SetViewMatrix does not update
// lights already set. An index outside 0..3 is ignored, which keeps the writes inside the four
// slots of each range.
void GfxDeviceGLES20::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= kMaxLightsGLES20)
        return;
    const Matrix4x4f& view = GetBuiltinParamValues().matrices[kShaderMatView];
    BuiltinShaderParamValues& params = GetBuiltinParamValues();
    m_State.lightTypes[light] = data.type;

    const Vector3f position(data.position.x, data.position.y, data.position.z);
    const Vector3f direction(data.spotDirection.x, data.spotDirection.y, data.spotDirection.z);
    params.vectors[kLightColorVector + light] =
        Vector4f(data.color.r, data.color.g, data.color.b, data.color.a);
    // A directional light's position field holds a direction. It is turned without translation,
    // negated and given w 0: with an identity view, (0, -1, 0) becomes (0, 1, 0, 0). Other lights
    // get a true eye-space point with w 1.
    if (data.type == kLightTypeDirectional)
        params.vectors[kLightPositionVector + light] = Vector4f(-view.MultiplyVector3(position), 0.0f);
    else
        params.vectors[kLightPositionVector + light] = Vector4f(view.MultiplyPoint3(position), 1.0f);

    const float range2 = data.range * data.range;
    // The angle, not the light type, decides whether cone values are written.
    if (data.spotAngle > 0.0f)
    {
        params.vectors[kLightSpotDirectionVector + light] = Vector4f(-view.MultiplyVector3(direction), 0.0f);
        // The angle is the full cone in degrees. For 60 the half angle is 30 and the quarter 15,
        // so the cosines are about 0.866 and 0.966, and the reciprocal of their difference is
        // about 10.
        const float angle = data.spotAngle / 360.0f * 2.0f * 3.1415927f;
        const float cosHalf = std::cos(angle * 0.5f);
        const float cosQuarter = std::cos(angle * 0.25f);
        const float difference = cosQuarter - cosHalf;
        // For a tiny angle both cosines can round to the same number; the scale is then 1 instead
        // of a division by zero. The squared range goes last, so a range of 10 is stored as 100.
        params.vectors[kLightAttenuationVector + light] =
            Vector4f(cosHalf, difference != 0.0f ? 1.0f / difference : 1.0f, data.quadAtten, range2);
    }
    else
    {
        // No cone: -1 is the lowest possible cosine, so no direction lies outside the limit.
        params.vectors[kLightSpotDirectionVector + light] = Vector4f(0, 0, 1, 0);
        params.vectors[kLightAttenuationVector + light] = Vector4f(-1.0f, 1.0f, data.quadAtten, range2);
    }
}

void GfxDeviceGLES20::SetAmbient(const ColorRGBAf& ambient)
{
    m_State.ambient = Vector4f(ambient.r, ambient.g, ambient.b, ambient.a);
    // Kept in two places, which must be written together: the device's record and the parameter
    // that shaders read.
    GetBuiltinParamValues().vectors[kAmbientVector] = m_State.ambient;
}

void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLES20::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    // Start, end and colour keep their old values, so readers have to check the mode first.
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

void GfxDeviceGLES20::SetShaders(SubProgram* const programs[kShaderTypeCount],
                                 const Quenbrill::PropertySheet* properties)
{
    // Only the vertex stage's program is looked at: a GLSL ES program holds both stages.
    // A program made apart from a variant has nowhere to read its uniforms from: it draws as none.
    const SubProgram* vertex = programs[kShaderVertex];
    GpuProgram* program = vertex ? vertex->GetGpuProgram() : nullptr;
    const bool drawable =
        program && program->GetKind() == kGpuProgramGLSLES && static_cast<GlslGpuProgramGLES20*>(program)->HasOwner();
    // Null selects fixed-function drawing. The kind is tested before the cast, because HasOwner
    // exists only on this device's program class. The properties are stored as a pointer, so the
    // sheet has to live until the draws that use it.
    m_State.activeProgram = drawable ? program : nullptr;
    m_State.activeProperties = properties;
}

bool GfxDeviceGLES20::IsShaderActive() const
{
    return m_State.activeProgram != nullptr;
}

void GfxDeviceGLES20::DestroySubProgram(SubProgram* program)
{
    delete program;
}

void GfxDeviceGLES20::ReloadResources()
{
    // The recreated context has none of the old GL objects, and it hands out their numbers again:
    // nothing old is deleted, every name is dropped and made anew.
    RecreateVertexBuffers();
    // False means the old buffer name is forgotten without a delete: in the new context that
    // number may belong to another object.
    ReleaseImmediateQuadBuffer(false);
    // The owners upload through this device: its caches must not claim bindings of the old context.
    InvalidateState();
    ReloadDeviceResourceOwners();
    // The cache exists only once a fixed-function program was needed.
    if (m_FixedFunctionPrograms)
        m_FixedFunctionPrograms->ForgetAll();
    ForgetFramebufferCache();
    m_ScratchFramebuffer = 0;
    // Resets a second time because the owners' uploads above went through this device and changed
    // its records again.
    InvalidateState();
}

// The record starts at -1, which no real program name matches, so the first call after a reset
// reaches GL, even for program 0.
void GfxDeviceGLES20::UseProgramCached(GLuint program)
{
    if (m_State.activeGLProgram == static_cast<GLint>(program))
        return;
    GetGLES().UseProgram(program);
    m_State.activeGLProgram = static_cast<GLint>(program);
}

void GfxDeviceGLES20::DisableDepthTestDirect()
{
    // Sent without comparing with the record, then recorded, so the cache is right whatever it
    // held before.
    GetGLES().Disable(GL_DEPTH_TEST);
    m_State.depthFunc = static_cast<GLint>(kDepthTestOff);
    // The current depth object no longer describes GL: setting it again must turn the test back on.
    m_Applied.currentDepth = nullptr;
}

void GfxDeviceGLES20::PresentFrame()
{
    GetGfxDeviceShell().presentFrame();
}

void GfxDeviceGLES20::FinishRendering()
{
    // Blocks until GL has completed every command issued so far, so it is costly within a frame.
    GetGLES().Finish();
}

GfxDevice* CreateGfxDeviceGLES20()
{
    DeviceCaps& caps = GetDeviceCaps();
    // Has to come first: the varying limit below is read from these caps.
    InitCapsGLES20(caps);
    // The fog patcher decides between its two variants by the driver's varying limit.
    if (caps.maxVaryingVectors > 0)
        GLES2MaxVaryingVectors = caps.maxVaryingVectors;
    SetGLESGpuProgramFactory(&CreateGlslGpuProgramGLES20);
    return new GfxDeviceGLES20();
}

GfxDeviceGLES20* GetGLES20Device()
{
    // Existence is tested before the device is fetched. The renderer id set in the constructor is
    // what makes the cast below valid, so no other device class may report that id.
    if (!IsGfxDevice() || GetGfxDevice().GetRenderer() != kGfxRendererOpenGLES20)
        return nullptr;
    return static_cast<GfxDeviceGLES20*>(&GetGfxDevice());
}
} // namespace Tarne
