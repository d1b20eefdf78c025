/*
 * Translates built-in shader parameter names to indices and back, and supplies the parameters'
 * starting values. The name arrays define the numbering; sorted copies of them, extended by
 * aliases, are built at compile time and searched by the Lookup functions.
 * RecordBuiltinInstanceParam uses the two per-instance tables to file a shader's parameter
 * locations. The tables are constants, so calls may come in any order.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace Tarne
{
namespace
{
// Primary names in index order.
constexpr std::array<const char*, kShaderInstanceMatrixCount> kInstanceMatrixNames = {
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "_World2Object",
    "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0", "glstate_matrix_texture0",
    "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3", "glstate_matrix_texture4",
    "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7", "_glesNormalMatrix",
};

constexpr std::array<const char*, kShaderInstanceVectorCount> kInstanceVectorNames = {"tarne_Scale"};

// A name's place is its index: light colours take 0 to 7, positions 8 to 15, spot directions 16 to
// 23 and attenuations 24 to 31. Inserting a name shifts those after it, and the aliases and the
// constructor's light loop hold such indices as plain numbers.
constexpr std::array<const char*, kShaderVectorCount> kVectorNames = {
    "tarne_LightColor0", "tarne_LightColor1", "tarne_LightColor2", "tarne_LightColor3",
    "tarne_LightColor4", "tarne_LightColor5", "tarne_LightColor6", "tarne_LightColor7",
    "tarne_LightPosition0", "tarne_LightPosition1", "tarne_LightPosition2", "tarne_LightPosition3",
    "tarne_LightPosition4", "tarne_LightPosition5", "tarne_LightPosition6", "tarne_LightPosition7",
    "glstate_light0_spotDirection", "glstate_light1_spotDirection", "glstate_light2_spotDirection",
    "glstate_light3_spotDirection", "glstate_light4_spotDirection", "glstate_light5_spotDirection",
    "glstate_light6_spotDirection", "glstate_light7_spotDirection",
    "tarne_LightAtten0", "tarne_LightAtten1", "tarne_LightAtten2", "tarne_LightAtten3",
    "tarne_LightAtten4", "tarne_LightAtten5", "tarne_LightAtten6", "tarne_LightAtten7",
    "glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos",
    "_ProjectionParams", "_ScreenParams", "_ZBufferParams", "_LightPositionRange", "tarne_Ambient",
    "tarne_LightmapFade", "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
    "_LightShadowData", "tarne_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar",
    "tarne_ShadowSplitSpheres0", "tarne_ShadowSplitSpheres1", "tarne_ShadowSplitSpheres2",
    "tarne_ShadowSplitSpheres3", "tarne_ShadowSplitSqRadii", "tarne_ShadowFadeCenterAndType",
    "tarne_SHAr", "tarne_SHAg", "tarne_SHAb", "tarne_SHBr", "tarne_SHBg", "tarne_SHBb", "tarne_SHC",
    "_Time", "_SinTime", "_CosTime", "_PiTime", "tarne_DeltaTime",
    "tarne_4LightPosX0", "tarne_4LightPosY0", "tarne_4LightPosZ0", "tarne_4LightAtten0",
    "tarne_LightmapST", "tarne_FogStart", "tarne_FogEnd", "tarne_FogDensity", "tarne_FogColor",
    "tarne_ColorSpaceGrey", "tarne_NPOTScale",
    "tarne_CameraWorldClipPlanes0", "tarne_CameraWorldClipPlanes1", "tarne_CameraWorldClipPlanes2",
    "tarne_CameraWorldClipPlanes3", "tarne_CameraWorldClipPlanes4", "tarne_CameraWorldClipPlanes5",
    "white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize", "grey_TexelSize",
    "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
    "tarne_Lightmap_TexelSize", "tarne_LightmapInd_TexelSize", "tarne_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize", "_DitherMaskLOD_TexelSize",
    "tarne_RandomRotation16_TexelSize",
    "_glesFFColor", "_glesTextureEnvColor0", "_glesTextureEnvColor1", "_glesTextureEnvColor2",
    "_glesTextureEnvColor3", "_glesTextureEnvColor4", "_glesTextureEnvColor5", "_glesTextureEnvColor6",
    "_glesTextureEnvColor7", "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse", "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference", "_glesFogColor", "_glesFogParams",
};

constexpr std::array<const char*, kShaderMatrixCount> kMatrixNames = {
    "tarne_MatrixV", "glstate_matrix_projection", "tarne_MatrixVP", "_WorldToCamera", "_CameraToWorld",
    "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3", "tarne_LightmapMatrix",
    "_Projector", "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
};

// Both spellings of gray are entries of their own with different indices, 3 and 4, not aliases of
// one another.
constexpr std::array<const char*, kShaderTexEnvCount> kTexEnvNames = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap",
    "tarne_Lightmap", "tarne_LightmapInd", "tarne_LightmapThird", "_DitherMaskLOD", "tarne_RandomRotation16",
};

struct NamedIndex
{
    // Views the string literals of the tables, which last as long as the program.
    std::string_view name;
    int index;
};

// Older shaders name the first four lights the fixed-function way.
constexpr auto kVectorAliases = std::to_array<NamedIndex>({
    {"glstate_light0_diffuse", 0}, {"glstate_light1_diffuse", 1}, {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3}, {"glstate_light0_position", 8}, {"glstate_light1_position", 9},
    {"glstate_light2_position", 10}, {"glstate_light3_position", 11}, {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25}, {"glstate_light2_attenuation", 26}, {"glstate_light3_attenuation", 27},
});

// An alias shares the index of a primary name: "tarne_World2Shadow" and "tarne_World2Shadow0" both
// lead to 5, the place of "_World2Shadow".
constexpr auto kMatrixAliases = std::to_array<NamedIndex>({
    {"tarne_World2Shadow", 5}, {"tarne_World2Shadow0", 5}, {"tarne_World2Shadow1", 6},
    {"tarne_World2Shadow2", 7}, {"tarne_World2Shadow3", 8},
});

// A table's (name, index) pairs sorted by name, built at compile time: the lookups need no start-up
// and work during static initialisation, when the first property names are interned.
template <size_t N, size_t A = 0>
constexpr std::array<NamedIndex, N + A> SortedNameMap(const std::array<const char*, N>& names,
    const std::array<NamedIndex, A>& aliases = {})
{
    std::array<NamedIndex, N + A> map{};
    // If an array had fewer names than its count, the remaining entries would be null pointers,
    // and making a string view of one here stops compilation.
    for (size_t i = 0; i < N; ++i)
        map[i] = {names[i], static_cast<int>(i)};
    // Aliases fill the places after the primary names and bring their own index, since their
    // position means nothing.
    for (size_t i = 0; i < A; ++i)
        map[N + i] = aliases[i];
    // Lookup searches with the same string view ordering; changing one without the other would
    // break the binary search.
    std::sort(map.begin(), map.end(), [](const NamedIndex& a, const NamedIndex& b) { return a.name < b.name; });
    return map;
}

// Needs a sorted map: equal names then stand side by side, so comparing neighbours finds any
// duplicate. Two equal names with different indices would make the result of a lookup depend on
// how the sort left them.
template <size_t N>
constexpr bool HasUniqueNames(const std::array<NamedIndex, N>& map)
{
    for (size_t i = 1; i < N; ++i)
        if (map[i - 1].name == map[i].name)
            return false;
    return true;
}

constexpr auto kInstanceMatrixMap = SortedNameMap(kInstanceMatrixNames);
constexpr auto kInstanceVectorMap = SortedNameMap(kInstanceVectorNames);
constexpr auto kVectorMap = SortedNameMap(kVectorNames, kVectorAliases);
constexpr auto kMatrixMap = SortedNameMap(kMatrixNames, kMatrixAliases);
constexpr auto kTexEnvMap = SortedNameMap(kTexEnvNames);

// Primary names plus aliases: 118 + 12 vectors and 15 + 5 matrices. Adding a name or an alias
// means updating the number here too.
static_assert(kVectorMap.size() == 130 && kMatrixMap.size() == 20 && kTexEnvMap.size() == 14);
static_assert(HasUniqueNames(kInstanceMatrixMap) && HasUniqueNames(kVectorMap) && HasUniqueNames(kMatrixMap)
    && HasUniqueNames(kTexEnvMap));

// Finds the first entry not less than the key, then checks that it really is the key: "_Tim" lands
// on "_Time" in the vector table and is rejected. On failure, including a null name, index keeps
// the caller's value.
template <size_t N>
bool Lookup(const std::array<NamedIndex, N>& map, const char* name, int& index)
{
    if (name == nullptr)
        return false;
    const std::string_view key(name);
    auto it = std::lower_bound(map.begin(), map.end(), key,
        [](const NamedIndex& entry, std::string_view k) { return entry.name < k; });
    if (it == map.end() || it->name != key)
        return false;
    index = it->index;
    return true;
}

// Reads the unsorted array, so the answer is the primary name even if the index came from an
// alias: matrix index 5 gives "_World2Shadow". An index outside the array gives null.
template <size_t N>
const char* NameAt(const std::array<const char*, N>& names, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}
} // namespace

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Vector4f& v : vectors)
        v = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // Matrices start as all zeros, not as identity.
    for (Matrix4x4f& m : matrices)
        m.SetZero();
    instanceScale = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // The first four lights start as directional lights along +x, not at the origin.
    for (int i = 8; i < 12; ++i)
        vectors[i].x = 1.0f;
}

// An index has meaning only together with its table: 5 is "tarne_LightColor5" among the vectors
// but "_World2Shadow" among the matrices.
bool LookupBuiltinInstanceMatrixParam(const char* name, int& index) { return Lookup(kInstanceMatrixMap, name, index); }
bool LookupBuiltinInstanceVectorParam(const char* name, int& index) { return Lookup(kInstanceVectorMap, name, index); }
bool LookupBuiltinVectorParam(const char* name, int& index) { return Lookup(kVectorMap, name, index); }
bool LookupBuiltinMatrixParam(const char* name, int& index) { return Lookup(kMatrixMap, name, index); }
bool LookupBuiltinTexEnvParam(const char* name, int& index) { return Lookup(kTexEnvMap, name, index); }

const char* GetBuiltinInstanceMatrixParamName(int index) { return NameAt(kInstanceMatrixNames, index); }
const char* GetBuiltinVectorParamName(int index) { return NameAt(kVectorNames, index); }
const char* GetBuiltinMatrixParamName(int index) { return NameAt(kMatrixNames, index); }
const char* GetBuiltinTexEnvParamName(int index) { return NameAt(kTexEnvNames, index); }

// Tries the name as a per-instance matrix, then as the per-instance vector. False means it is
// neither, and indices is left untouched, so the caller can treat it as another kind of parameter.
// Recording the same name again overwrites the earlier entry.
bool RecordBuiltinInstanceParam(BuiltinShaderParamIndices& indices, const char* name, int location, int rows,
    int columns)
{
    int index = -1;
    if (LookupBuiltinInstanceMatrixParam(name, index))
    {
        // "_Object2World" at location 4 with 4 rows and 4 columns fills matrices[2] with {4, 4,
        // 4}.
        indices.matrices[index] = {location, static_cast<int16_t>(rows), static_cast<int16_t>(columns)};
        return true;
    }
    if (LookupBuiltinInstanceVectorParam(name, index))
    {
        // The vector table has a single name, so the index found is not needed. A vector's size is
        // its column count, and rows is not stored.
        indices.scale = {location, static_cast<int16_t>(columns)};
        return true;
    }
    return false;
}
} // namespace Tarne
