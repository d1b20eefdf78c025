// The matrix, lighting, material, colour and fog slots of the OpenGL ES 1.1 device: GL's own
// matrix stacks, lights, material and fog, each value sent only when it differs from its record.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES/gl.h>

#include <algorithm>

namespace Tarne
{
namespace
{
// Marks a record whose GL value is not known. Comparison is exact, so a colour with components
// from 0 to 1 never matches it and the next one is sent.
constexpr Vector4f kUnknownColor{-1, -1, -1, -1};

// Exact comparison without a tolerance: the smallest change is sent, and a NaN component never
// matches, so such a colour is sent again on each call.
bool SameColor(const Vector4f& a, const Vector4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Records and sends one material colour when what would be sent changed; alpha as given for
// diffuse, 1 for the others.
void SendMaterialColor(Vector4f& record, GLenum name, const ColorRGBAf& color, bool keepAlpha)
{
    // Alpha is replaced before the comparison. Ambient (0.2, 0.2, 0.2, 0.5) followed by (0.2, 0.2,
    // 0.2, 0.9) gives the same value twice, and the second is not sent.
    const Vector4f value(color.r, color.g, color.b, keepAlpha ? color.a : 1.0f);
    if (SameColor(value, record))
        return;
    record = value;
    // GL reads four floats from this address, so x, y, z and w must lie next to each other in that
    // order. ES 1.1 accepts no face but GL_FRONT_AND_BACK here.
    GetGLES().Materialfv(GL_FRONT_AND_BACK, name, &record.x);
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result = a;
    result *= b;
    return result;
}
} // namespace

// Loads view times world into whichever stack is current. It sets no matrix mode itself and relies
// on SetViewMatrix and SetProjectionMatrix both leaving GL_MODELVIEW selected.
void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    const Matrix4x4f worldView = Multiply(m_State.viewMatrix, matrix);
    GetGLES().LoadMatrixf(worldView.m_Data);
}

// Leaves the view matrix alone in the modelview and resets the world record to identity to match.
// SetLight depends on that state, so lights go after this call and before the next SetWorldMatrix,
// which must follow again for any object with its own transform.
void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    const GLESFunctions& gl = GetGLES();
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadMatrixf(matrix.m_Data);
    m_State.worldMatrix.SetIdentity();
    m_State.viewMatrix = matrix;
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    const GLESFunctions& gl = GetGLES();
    m_State.projectionMatrix = matrix;
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadMatrixf(matrix.m_Data);
    // Without this switch back, the next SetWorldMatrix would overwrite the projection.
    gl.MatrixMode(GL_MODELVIEW);
}

void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& result) const
{
    // Read back from GL and not multiplied from the records, so the result is what the modelview
    // stack holds: view times world after SetWorldMatrix, the view alone after SetViewMatrix.
    GetGLES().GetFloatv(GL_MODELVIEW_MATRIX, result.m_Data);
}

const Matrix4x4f& GfxDeviceGLES::GetWorldMatrix() const
{
    return m_State.worldMatrix;
}

const Matrix4x4f& GfxDeviceGLES::GetViewMatrix() const
{
    return m_State.viewMatrix;
}

const Matrix4x4f& GfxDeviceGLES::GetProjectionMatrix() const
{
    return m_State.projectionMatrix;
}

const Matrix4x4f& GfxDeviceGLES::GetDeviceProjectionMatrix() const
{
    // SetProjectionMatrix loads its matrix unchanged, so the device matrix and the one the caller
    // gave are the same.
    return GetProjectionMatrix();
}

// Scale kind 0 leaves normals alone, 1 rescales them and any other value normalises them. The two
// GL switches are set together, so at most one of them is on after a change.
void GfxDeviceGLES::SetNormalizationMode(int scaleKind, bool mirrored)
{
    const GLESFunctions& gl = GetGLES();
    if (scaleKind != m_State.normalizationMode)
    {
        if (scaleKind == 1) // uniform scale: rescaling is enough
        {
            gl.Disable(GL_NORMALIZE);
            gl.Enable(GL_RESCALE_NORMAL);
        }
        else if (scaleKind == 0)
        {
            gl.Disable(GL_NORMALIZE);
            gl.Disable(GL_RESCALE_NORMAL);
        }
        else
        {
            // Rescaling applies one factor taken from the modelview to all normals, which cannot
            // correct a non-uniform scale; full normalisation works out each normal's own length.
            gl.Enable(GL_NORMALIZE);
            gl.Disable(GL_RESCALE_NORMAL);
        }
        m_State.normalizationMode = scaleKind;
    }
    // Outside the test above, because mirroring can change while the scale kind stays the same.
    SetMirroredTransformGLES(m_State, mirrored);
}

// Lighting and colour material have separate records, so a change in one does not resend the
// other.
void GfxDeviceGLES::SetFixedLighting(bool on, bool separateSpecular, int colorMaterialMode)
{
    (void)separateSpecular; // this GL has no separate specular colour
    const GLESFunctions& gl = GetGLES();
    const int lighting = on ? 1 : 0;
    if (lighting != m_State.lighting)
    {
        if (lighting == 1)
            gl.Enable(GL_LIGHTING);
        else
            gl.Disable(GL_LIGHTING);
        m_State.lighting = lighting;
    }
    if (colorMaterialMode == m_State.colorMaterial)
        return;
    if (colorMaterialMode == 0)
    {
        gl.Disable(GL_COLOR_MATERIAL);
        // GL changed both while colour material was on.
        m_State.matAmbient = kUnknownColor;
        m_State.matDiffuse = kUnknownColor;
    }
    else
    {
        // ES 1.1 has no call to choose which material colours follow the vertex colour; it is
        // ambient and diffuse whenever the switch is on. Other modes therefore warn and enable the
        // same thing. The mode is recorded as given, so the warning returns only after a change of
        // mode.
        if (colorMaterialMode != 2)
            WarningAtLine("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!",
                          __LINE__);
        gl.Enable(GL_COLOR_MATERIAL);
    }
    m_State.colorMaterial = colorMaterialMode;
}

void GfxDeviceGLES::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                const ColorRGBAf& emissive, float shininess)
{
    SendMaterialColor(m_State.matAmbient, GL_AMBIENT, ambient, false);
    // Diffuse keeps its alpha because GL takes the alpha of a lit vertex from the diffuse
    // material.
    SendMaterialColor(m_State.matDiffuse, GL_DIFFUSE, diffuse, true);
    SendMaterialColor(m_State.matSpecular, GL_SPECULAR, specular, false);
    SendMaterialColor(m_State.matEmissive, GL_EMISSION, emissive, false);
    if (shininess != m_State.matShininess)
    {
        m_State.matShininess = shininess;
        // Maps 0 to 1 onto GL's exponent range of 0 to 128: 0.5 gives 64, 2.0 is capped to 128 and
        // -0.5 ends as 0. GL rejects values outside that range. The record holds the unscaled
        // input, so that is what is compared.
        const float exponent = std::min(shininess, 1.0f) * 128.0f;
        GetGLES().Materialf(GL_FRONT_AND_BACK, GL_SHININESS, exponent < 0.0f ? 0.0f : exponent);
    }
    // Colour material overwrites these in GL behind the records' back.
    if (m_State.colorMaterial == 0 || m_State.colorMaterial == 2)
    {
        m_State.matAmbient = kUnknownColor;
        m_State.matDiffuse = kUnknownColor;
    }
    else if (m_State.colorMaterial == 1)
        m_State.matEmissive = kUnknownColor;
}

void GfxDeviceGLES::SetColor(const ColorRGBAf& color)
{
    const Vector4f value(color.r, color.g, color.b, color.a);
    if (SameColor(value, m_State.color))
        return;
    GetGLES().Color4f(color.r, color.g, color.b, color.a);
    m_State.color = value;
    // Reached only when the colour changed, as an equal colour returns above before either call.
    ImmediateColor(color.r, color.g, color.b, color.a);
}

void GfxDeviceGLES::DisableLights(int firstLight)
{
    const GLESFunctions& gl = GetGLES();
    // Bounded by both the device's count and the size of the record array. A negative first light
    // starts at 0, and one at or past the bound does nothing.
    const int count = std::min(GetDeviceCaps().maxLights, kMaxLightsGLES);
    static const GLfloat kBlack[4] = {0, 0, 0, 0};
    for (int i = std::max(firstLight, 0); i < count; ++i)
    {
        LightStateGLES& light = m_State.lights[i];
        if (light.enabled != 1)
            continue;
        // The black diffuse needs no record, because SetLight sends the colour again every time
        // the light is used.
        gl.Lightfv(GL_LIGHT0 + i, GL_DIFFUSE, kBlack);
        gl.Disable(GL_LIGHT0 + i);
        light.enabled = 0;
    }
}

// An index outside the record array is ignored. Enable, attenuation and spot shape are compared
// with the light's record; position, direction and colours are sent on every call.
void GfxDeviceGLES::SetLight(int index, const GfxVertexLight& data)
{
    if (index < 0 || index >= kMaxLightsGLES)
        return;
    const GLESFunctions& gl = GetGLES();
    const GLenum name = GL_LIGHT0 + index;
    LightStateGLES& light = m_State.lights[index];
    if (light.enabled != 1)
    {
        gl.Enable(name);
        light.enabled = 1;
    }
    // The modelview holds the view matrix here, so GL takes the position into eye space. A
    // directional light's xyz is where it travels; GL wants the direction towards it.
    const Vector4f& p = data.position;
    // A w of 0 marks a directional light: (0.5, -1, 0.25, 0) is sent as (-0.5, 1, -0.25, 0).
    // Otherwise the position goes through unchanged.
    const GLfloat position[4] = {p.w == 0.0f ? -p.x : p.x, p.w == 0.0f ? -p.y : p.y, p.w == 0.0f ? -p.z : p.z, p.w};
    gl.Lightfv(name, GL_POSITION, position);
    // A spot angle of -1 means the light is not a spot. GL transforms the direction by the current
    // modelview when it is set, so it has to be sent again after a view change even if the input
    // is equal.
    if (data.spotAngle != -1.0f)
        gl.Lightfv(name, GL_SPOT_DIRECTION, &data.spotDirection.x);
    const GLfloat color[4] = {data.color.r, data.color.g, data.color.b, data.color.a};
    static const GLfloat kBlack[4] = {0, 0, 0, 0};
    gl.Lightfv(name, GL_DIFFUSE, color);
    gl.Lightfv(name, GL_SPECULAR, color);
    // Lights add no ambient of their own; the scene's ambient comes from the light model colour
    // that SetAmbient sends.
    gl.Lightfv(name, GL_AMBIENT, kBlack);
    if (data.quadAtten != light.quadAtten)
    {
        // With a constant term of 1 and GL's default linear term of 0, the falloff is 1 / (1 + q *
        // d * d): q = 0.25 at distance 2 gives 0.5, and q = 0 gives no falloff.
        gl.Lightf(name, GL_CONSTANT_ATTENUATION, 1.0f);
        gl.Lightf(name, GL_QUADRATIC_ATTENUATION, data.quadAtten);
        light.quadAtten = data.quadAtten;
    }
    if (data.spotAngle != light.spotAngle)
    {
        // 180 is GL's special cutoff for a light that shines in all directions.
        if (data.spotAngle == -1.0f)
            gl.Lightf(name, GL_SPOT_CUTOFF, 180.0f);
        else
        {
            // The input is the full cone angle while GL takes the half angle. 60 degrees gives
            // cutoff 30 and exponent 12; 180 gives cutoff 90 and exponent 0, so wider cones have
            // softer falloff towards the edge.
            gl.Lightf(name, GL_SPOT_CUTOFF, data.spotAngle * 0.5f);
            gl.Lightf(name, GL_SPOT_EXPONENT, 18.0f - 0.1f * data.spotAngle);
        }
        light.spotAngle = data.spotAngle;
    }
}

void GfxDeviceGLES::SetAmbient(const ColorRGBAf& ambient)
{
    const Vector4f value(ambient.r, ambient.g, ambient.b, ambient.a);
    if (SameColor(value, m_State.ambient))
        return;
    GetGLES().LightModelfv(GL_LIGHT_MODEL_AMBIENT, &value.x);
    m_State.ambient = value;
}

// m_FogParams is the record of what GL holds, compared field by field. The mode also stands for
// the on/off state, which is why the enable sits in its branch.
void GfxDeviceGLES::EnableFog(const GfxFogParams& fog)
{
    const GLESFunctions& gl = GetGLES();
    if (fog.mode != m_FogParams.mode)
    {
        static constexpr GLenum kModes[] = {GL_LINEAR, GL_LINEAR, GL_EXP, GL_EXP2};
        // Keeps the table index in range: an unknown mode is drawn as linear. The record still
        // takes the mode as given, so repeating it sends nothing.
        const int mode = fog.mode >= 0 && fog.mode <= kFogExp2 ? fog.mode : kFogLinear;
        // An enum passed through the fixed-point call is taken as it is, without 16.16 scaling.
        gl.Fogx(GL_FOG_MODE, static_cast<GLfixed>(kModes[mode]));
        gl.Enable(GL_FOG);
        m_FogParams.mode = fog.mode;
    }
    if (fog.start != m_FogParams.start)
    {
        gl.Fogf(GL_FOG_START, fog.start);
        m_FogParams.start = fog.start;
    }
    if (fog.end != m_FogParams.end)
    {
        gl.Fogf(GL_FOG_END, fog.end);
        m_FogParams.end = fog.end;
    }
    if (fog.density != m_FogParams.density)
    {
        gl.Fogf(GL_FOG_DENSITY, fog.density);
        m_FogParams.density = fog.density;
    }
    if (!SameColor(fog.color, m_FogParams.color))
    {
        gl.Fogfv(GL_FOG_COLOR, &fog.color.x);
        m_FogParams.color = fog.color;
    }
}

void GfxDeviceGLES::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    const GLESFunctions& gl = GetGLES();
    // Density is zeroed in GL and in the record alike, so the next EnableFog with a nonzero
    // density sends it. Start, end and colour survive the disable in GL, and their records stay
    // valid.
    gl.Fogf(GL_FOG_DENSITY, 0.0f);
    gl.Disable(GL_FOG);
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}
} // namespace Tarne
