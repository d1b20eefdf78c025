// Draw preparation of the OpenGL ES 2.0 device: the last step before every draw. It refreshes the
// deferred matrices, turns the recorded fixed-function values into built-in vectors, selects the
// program (the material's GLSL program or a generated fixed-function one) and sends the per-draw
// built-ins the program uses and the renderer's own property values.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/BuiltinVectorsGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

namespace Tarne
{
namespace
{
// Entries of the per-draw matrix table (BuiltinShaderParams.cpp).
enum InstanceMatrix
{
    kInstanceMatrixMVP = 0,
    kInstanceMatrixModelView = 1,
    kInstanceMatrixObject2World = 2,
    kInstanceMatrixWorld2Object = 3,
    kInstanceMatrixTransposeModelView = 4,
    kInstanceMatrixInvTransModelView = 5,
    // Entries 6 to 13 leave room for eight texture units; SetTextureMatricesForDraw adds the unit
    // number to this value, so the normal matrix cannot move below 14.
    kInstanceMatrixTexture0 = 6,
    kInstanceMatrixNormalMatrix = 14,
};

// 1 / sqrt(ln 2) and 1 / ln 2: the generated and patched fog code works with exp2.
constexpr float kFogExp2Density = 1.2011224f;
constexpr float kFogExpDensity = 1.442695f;

// The normalization mode whose normals are rescaled by "tarne_Scale".w instead of renormalised.
constexpr int kNormalizationScaleByInverse = 1;

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// A vector multiplied by the result goes through b first and then a, which is why the projection
// is the left operand for the MVP. The copy keeps both arguments unchanged.
Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result = a;
    result *= b;
    return result;
}

// Only the upper 3x3 changes; the translation in column 3 keeps its length.
void ScaleRotation(Matrix4x4f& m, float scale)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) *= scale;
}

void ClearTranslation(Matrix4x4f& m)
{
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
}

// This is the scale along the x axis and stands for the whole scale only while that is uniform: a
// uniform scale of 2 gives 2.
float FirstColumnLength(const Matrix4x4f& m)
{
    return std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
}

// sent: the program's record of what it holds, which skips an unchanged matrix; may be null.
void SendMatrix(const BuiltinShaderParamIndices& indices, int entry, const Matrix4x4f& matrix, SentUniformValues* sent)
{
    // A location of -1 means the program does not use the matrix. It is tested first so that the
    // record is not asked about a matrix that is never sent. ES 2.0 accepts only GL_FALSE for the
    // transpose argument, so callers transpose beforehand.
    const GLint location = indices.matrices[entry].location;
    if (location != -1 && (sent == nullptr || sent->MatrixChanged(entry, matrix.m_Data, 16)))
        GetGLES().UniformMatrix4fv(location, 1, GL_FALSE, matrix.m_Data);
}

// glUniform1fv..4fv by component count; other counts send nothing.
void SendVector(GLint location, int components, const float* values)
{
    const GLESFunctions& gl = GetGLES();
    // GL rejects a call whose size differs from the uniform's declared size, so the count has to
    // come from the program's own parameter record.
    switch (components)
    {
    case 1: gl.Uniform1fv(location, 1, values); break;
    case 2: gl.Uniform2fv(location, 1, values); break;
    case 3: gl.Uniform3fv(location, 1, values); break;
    case 4: gl.Uniform4fv(location, 1, values); break;
    default: break;
    }
}
} // namespace

FixedFunctionProgramCacheGLES20& GfxDeviceGLES20::GetFixedFunctionPrograms()
{
    // Made on first use, so a device that draws only with material programs never builds the
    // cache.
    if (!m_FixedFunctionPrograms)
        m_FixedFunctionPrograms = std::make_unique<FixedFunctionProgramCacheGLES20>();
    return *m_FixedFunctionPrograms;
}

void GfxDeviceGLES20::SetRendererProperties(const CustomPropertyList* properties)
{
    // Emptied before the null test, so that null means "no properties" and not "keep the last
    // ones". What is stored here lasts for one draw, because BeforeDrawCall clears it at its end.
    m_State.rendererProperties.clear();
    m_State.rendererPropertyValues.clear();
    if (properties == nullptr)
        return;
    m_State.rendererProperties = properties->GetEntries();
    m_State.rendererPropertyValues = properties->GetValues();
}

// Reduces the device state to the fields that select a generated program. Settings that are
// switched off keep their initial values, so that two states differing only in unused settings
// compare equal and share a program.
void GfxDeviceGLES20::FillFixedFunctionState(FixedFunctionStateGLES20& state) const
{
    // Made afresh in place from the members' initialisers (each member has one): assigning a
    // default record goes through a copy on the stack whose narrow stores stall the wide loads
    // that copy it, which took a quarter of this function's time.
    std::destroy_at(&state);
    ::new (static_cast<void*>(&state)) FixedFunctionStateGLES20;
    if (m_State.lighting)
    {
        state.lighting = 1;
        int lights = std::clamp(m_State.activeLights, 0, kLightTypeSlotsGLES20);
        // Type 1 counts as directional here. With no active lights the loop does not run and the
        // flag stays true.
        bool directionalOnly = true;
        for (int i = 0; i < lights; ++i)
            directionalOnly = directionalOnly && m_State.lightTypes[i] == 1;
        // One program then serves one to four point or spot lights.
        if (!directionalOnly)
            lights = (lights + 3) / 4 * 4;
        state.directionalOnly = directionalOnly ? 1 : 0;
        // A set with any other light type has been rounded up to a multiple of four by now: 1 to 4
        // lights give 4, and 5 give 8. Purely directional sets keep their exact count, so each
        // count has its own program.
        state.lightCount = int8_t(lights);
        state.separateSpecular = m_State.separateSpecular ? 1 : 0;
        // Mode 0 sets neither flag. An unknown mode is logged and then draws like mode 0.
        if (m_State.colorMaterial == 1)
            state.colorMaterialEmission = 1;
        else if (m_State.colorMaterial == 2)
            state.colorMaterialAmbientDiffuse = 1;
        else if (m_State.colorMaterial != 0)
            ErrorAtLine("Unsupported color material mode", __LINE__);
    }
    state.constantColor = m_State.vertexColorsPresent ? 0 : 1;

    // Units from stageCount up are not copied, so leftovers in inactive units cannot cause another
    // program to be generated.
    state.stageCount = std::clamp(m_State.activeTextureUnits, 0, kTextureUnitsGLES20);
    for (int i = 0; i < state.stageCount; ++i)
    {
        const TextureUnitStateGLES20& unit = m_State.textures[i];
        state.colorCombiners[i] = unit.colorCombiner;
        state.alphaCombiners[i] = unit.alphaCombiner;
        // Negative modes are stored as 0, so they select the same program as mode 0.
        state.texGenModes[i] = std::max(unit.texGen, 0);
        state.cubeStage[i] = unit.dimension == kTexDimCUBE ? 1 : 0;
    }

    // The low byte is read as a signed number: a mode of -1 becomes 0xFF, then -1 again, and is
    // stored as "no fog".
    const int8_t fogMode = int8_t(m_FogParams.mode & 0xFF);
    state.fogMode = fogMode < 0 ? int8_t(kFixedFunctionFogNone) : fogMode;

    // Never stays: it discards every fragment. With the vendor extension GL does the test.
    const int alphaFunc = m_State.alphaFunc;
    const bool noShaderTest = GetDeviceCaps().hasVendorAlphaTest || alphaFunc == -1 || alphaFunc == kFuncDisabled ||
                              alphaFunc == kFuncAlways;
    // 0 tells the generator to leave the test out. The reference value is not part of the state;
    // it travels as a built-in vector, so changing it needs no new program.
    state.alphaFunction = noShaderTest ? uint8_t(0) : uint8_t(alphaFunc);
}

// Callers must have set the vertex colour flag and the renderer properties before this call. The
// material, fog, colour and alpha vectors are written before the program is applied, because no
// later step here sends them; matrices and renderer properties follow, since glUniform calls act
// on the current program.
void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    namespace V = BuiltinVectorsGLES20;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    Matrix4x4f worldView;
    GetWorldViewMatrix(worldView);

    // With lighting off the material vectors keep the values of an earlier lit draw.
    if (m_State.lighting)
    {
        values.vectors[V::kMaterial + 0] = m_State.matEmissive;
        values.vectors[V::kMaterial + 1] = m_State.matAmbient;
        values.vectors[V::kMaterial + 2] = m_State.matDiffuse;
        values.vectors[V::kMaterial + 3] = m_State.matSpecular;
        const float s = m_State.matShininess;
        values.vectors[V::kMaterial + 4] = Vector4f(s, s, s, s);
    }
    if (m_FogParams.mode > kFogDisabled)
    {
        values.vectors[V::kFogColor] = m_FogParams.color;
        float z = 0.0f, w = 0.0f;
        if (m_FogParams.mode == kFogLinear)
        {
            // The factor is distance * z + w, that is (end - distance) / (end - start). Start 10
            // and end 110 give z = -0.01 and w = 1.1: 1 at distance 10 and 0 at 110. A range of
            // 0.0001 or less gives 0 for both and avoids the division.
            const float range = m_FogParams.end - m_FogParams.start;
            const float inverse = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
            z = -inverse;
            w = m_FogParams.end * inverse;
        }
        // x is for squared exponential fog and y for plain exponential fog. Density 0.1 gives y =
        // 0.1442695, and exp2(-y * distance) then equals exp(-0.1 * distance). In the other modes
        // z and w stay 0.
        values.vectors[V::kFogParams] =
            Vector4f(m_FogParams.density * kFogExp2Density, m_FogParams.density * kFogExpDensity, z, w);
    }
    const float reference = m_Applied.alphaValue;
    values.vectors[V::kAlphaTestReference] = Vector4f(reference, reference, reference, reference);

    // Both branches below fill these two pointers, so the matrix code after them serves either
    // kind of program.
    GpuProgramParameters* programParams = nullptr;
    SentUniformValues* sentValues = nullptr;
    if (m_State.activeProgram == nullptr)
    {
        values.vectors[V::kFFColor] = m_State.color;
        // Only active units are refreshed; the clamp keeps the index inside the texture array.
        const int units = std::clamp(m_State.activeTextureUnits, 0, kTextureUnitsGLES20);
        for (int i = 0; i < units; ++i)
            values.vectors[V::kTextureEnvColor + i] = m_State.textures[i].color;
        FixedFunctionStateGLES20 state;
        FillFixedFunctionState(state);
        FixedFunctionProgramGLES20& program = GetFixedFunctionPrograms().GetFixedFunctionProgram(state);
        // Without a material sheet the global one supplies the values.
        const Quenbrill::PropertySheet* properties =
            m_State.activeProperties ? m_State.activeProperties : Quenbrill::GetGlobalPropertySheet();
        ApplyFixedFunctionProgram(*this, program, properties);
        programParams = &program.GetParameters();
        sentValues = &program.GetSentValues();
    }
    else
    {
        // SetShaders keeps only GLSL ES programs, which this device's factory makes.
        auto& program = static_cast<GlslGpuProgramGLES20&>(*m_State.activeProgram);
        // A negative result is raised to 0, so that the two lookups below still get a usable
        // index.
        const int variant = std::max(program.ApplyGpuProgram(m_State.activeProperties), 0);
        programParams = &program.GetParams(variant);
        sentValues = &program.GetSentValues(variant);
    }
    const BuiltinShaderParamIndices& indices = programParams->GetBuiltinParams();

    const Matrix4x4f& world = m_State.worldMatrix;
    const bool rescale = m_State.normalizationMode == kNormalizationScaleByInverse;
    const float inverseScale = values.instanceScale.w;
    SendMatrix(indices, kInstanceMatrixMVP, Product(values.matrices[kShaderMatProj], worldView), sentValues);
    SendMatrix(indices, kInstanceMatrixModelView, worldView, sentValues);
    // Matrices that need extra work are computed only if the program has a place for them.
    if (indices.matrices[kInstanceMatrixTransposeModelView].location != -1)
    {
        Matrix4x4f transposed = worldView;
        SendMatrix(indices, kInstanceMatrixTransposeModelView, transposed.Transpose(), sentValues);
    }
    if (indices.matrices[kInstanceMatrixInvTransModelView].location != -1)
    {
        // With rescaling, the 3x3 part is multiplied by the inverse scale before it is inverted.
        // For a world scale of 2 and a w of 0.5 it becomes a pure rotation, whose inverse
        // transpose keeps normals at unit length.
        Matrix4x4f source = worldView, inverse;
        if (rescale)
            ScaleRotation(source, inverseScale);
        Matrix4x4f::InvertAffine(source, inverse);
        SendMatrix(indices, kInstanceMatrixInvTransModelView, inverse.Transpose(), sentValues);
    }
    SendMatrix(indices, kInstanceMatrixObject2World, world, sentValues);
    if (indices.matrices[kInstanceMatrixWorld2Object].location != -1)
    {
        // Rescaling applies here but not to the object-to-world matrix sent above. In that mode
        // the two are inverses only up to the scale: with scale 2 and w 0.5, one holds 2 on its
        // diagonal and the other 1.
        Matrix4x4f source = world, inverse;
        if (rescale)
            ScaleRotation(source, inverseScale);
        Matrix4x4f::InvertAffine(source, inverse);
        SendMatrix(indices, kInstanceMatrixWorld2Object, inverse, sentValues);
    }
    if (const GLint location = indices.matrices[kInstanceMatrixNormalMatrix].location; location != -1)
    {
        Matrix4x4f source = worldView;
        if (rescale)
            ScaleRotation(source, inverseScale);
        ClearTranslation(source);
        // Matrices are stored by column, so elements 3, 7 and 11 are the fourth row and are
        // skipped. The record compares these 9 floats, not 16.
        const float normal[9] = {source[0], source[1], source[2], source[4], source[5],
                                 source[6], source[8], source[9], source[10]};
        if (sentValues == nullptr || sentValues->MatrixChanged(kInstanceMatrixNormalMatrix, normal, 9))
            GetGLES().UniformMatrix3fv(location, 1, GL_FALSE, normal);
    }
    // The pointer to x is read as consecutive floats, as many as the uniform has components.
    if (indices.scale.location != -1 && (sentValues == nullptr || sentValues->ScaleChanged(&values.instanceScale.x)))
        SendVector(indices.scale.location, indices.scale.components, &values.instanceScale.x);

    SetTextureMatricesForDraw(indices, worldView, sentValues);

    // Sent last, so that a renderer's value replaces the material's value of the same name.
    // Fixed-function draws do not use these properties.
    if (m_State.activeProgram != nullptr)
        ApplyRendererProperties(*programParams, sentValues);
    // Cleared after both kinds of draw, so that one object's properties do not reach the next.
    m_State.rendererProperties.clear();
    m_State.rendererPropertyValues.clear();
}

void GfxDeviceGLES20::SetTextureMatricesForDraw(const BuiltinShaderParamIndices& indices, const Matrix4x4f& worldView,
                                                 SentUniformValues* sent)
{
    for (int i = 0; i < kTextureUnitsGLES20; ++i)
    {
        const int entry = kInstanceMatrixTexture0 + i;
        if (indices.matrices[entry].location == -1)
            continue;
        // A program may read more units than are active; those get the identity in place of a
        // matrix from an earlier draw.
        if (i >= m_State.activeTextureUnits)
        {
            SendMatrix(indices, entry, Identity(), sent);
            continue;
        }
        const TextureUnitStateGLES20& unit = m_State.textures[i];
        switch (unit.texGen)
        {
        case kTexGenDisabled:
        case kTexGenObject:
            // The identity flag wins over the stored matrix.
            SendMatrix(indices, entry, unit.identityMatrix ? Identity() : unit.matrix, sent);
            break;
        case kTexGenSphereMap:
        {
            // Eye-space normals (-1..1) to texture coordinates (0..1), undoing the world scale.
            const float length = FirstColumnLength(worldView);
            // With a scale of 2, s is 0.25: a unit normal along x reaches length 2, becomes 0.5
            // and, with the 0.5 offset, lands on 1. A zero length gives s = 0, so every coordinate
            // is 0.5 before the unit's own matrix.
            const float s = length > 0.0f ? 0.5f / length : 0.0f;
            Matrix4x4f bias;
            bias.SetScale(Vector3f(s, s, 0.0f));
            bias.Get(0, 3) = 0.5f;
            bias.Get(1, 3) = 0.5f;
            Matrix4x4f rotation = worldView;
            ClearTranslation(rotation);
            SendMatrix(indices, entry, Product(unit.matrix, Product(bias, rotation)), sent);
            break;
        }
        case kTexGenEyeLinear:
            // The object position goes to eye space first and then through the unit's matrix.
            SendMatrix(indices, entry, Product(unit.matrix, worldView), sent);
            break;
        case kTexGenCubeReflect:
        case kTexGenCubeNormal:
        {
            // The length comes from the world matrix alone, so only the object's scale is divided
            // out. The unit's own matrix takes no part in this mode.
            const float length = FirstColumnLength(m_State.worldMatrix);
            Matrix4x4f rotation = worldView;
            ScaleRotation(rotation, length > 0.0f ? 1.0f / length : 0.0f);
            ClearTranslation(rotation);
            SendMatrix(indices, entry, rotation, sent);
            break;
        }
        default:
        {
            // The draw goes on with an identity matrix, so an unknown mode costs a log entry and
            // not the geometry.
            char message[64];
            std::snprintf(message, sizeof(message), "Unknown TexGen mode %d", unit.texGen);
            ErrorAtLine(message, __LINE__);
            SendMatrix(indices, entry, Identity(), sent);
            break;
        }
        }
    }
}

void GfxDeviceGLES20::ApplyRendererProperties(GpuProgramParameters& params, SentUniformValues* sent)
{
    const std::vector<float>& values = m_State.rendererPropertyValues;
    for (const CustomPropertyList::Entry& entry : m_State.rendererProperties)
    {
        FastPropertyName name;
        name.index = entry.nameID;
        const GpuProgramParameters::ValueParameter* param = params.FindValueParam(name);
        // An entry's kind is compared with the parameter's row count, so the kind values double as
        // row counts. A property the program lacks, or has in another shape, is skipped.
        if (param == nullptr || param->rows != entry.kind)
            continue;
        // A vector needs only as many floats as the uniform has: a two-component uniform at offset
        // 4 needs at least 6 stored values. Entries reaching outside the array are skipped before
        // a pointer is formed.
        const size_t needed = entry.kind == CustomPropertyList::kKindMatrix ? 16 : param->columns;
        if (entry.valueOffset < 0 || size_t(entry.valueOffset) + needed > values.size())
            continue;
        const float* value = values.data() + entry.valueOffset;
        // This send bypasses the record of sent values. If the entry stayed, the next draw could
        // find the material's value "unchanged", skip it and keep this renderer's value. The index
        // is the parameter's position in the program's value array.
        if (sent != nullptr)
            sent->Forget(size_t(param - params.GetValueParams().data()));
        if (entry.kind == CustomPropertyList::kKindMatrix)
            GetGLES().UniformMatrix4fv(param->location, 1, GL_FALSE, value);
        else if (entry.kind == CustomPropertyList::kKindVector)
            SendVector(param->location, param->columns, value);
    }
}
} // namespace Tarne
