#pragma once
// The parse tree of a shader text: plain records that the grammar fills and the runtime shader is
// later built from, with the builder operations that append to them. Texts are owned strings;
// lists keep the order of the source text; owned records are held by unique_ptr, so destroying a
// ParserShader destroys everything below it.

#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarne::Quenbrill
{
// One implementation of the error set for the parser, the builder and the device's programs.
using Tarne::ShaderErrors;
using ShaderError = ShaderErrors::ShaderError;

// Tag name id -> tag value id, both from the tag table (ShaderTags.h).
using ShaderTagMap = std::map<int, int>;

enum ParserPropertyKind : int32_t
{
    kParserPropColor = 0,
    kParserPropVector = 1,
    kParserPropFloat = 2,
    kParserPropRange = 3,
    kParserPropTexture = 4,
};

// Texture dimensions as TexEnv numbers them.
enum ParserTexDimension : int32_t
{
    kParserTexDim2D = 2,
    kParserTexDim3D = 3,
    kParserTexDimCube = 4,
    kParserTexDimAny = 5,
};

struct ParserTexDefault
{
    std::string matrixName;  // empty: none
    std::string textureName; // the default texture ("white", "bump", ...)
    int32_t dimension = kParserTexDimAny;
    int32_t texGen = 0; // 0 none, 1 SphereMap ... 5 CubeNormal
};

// Colour and vector keep four components; float its value in values[0]; range value, minimum
// and maximum in values[0..2].
struct ParserProperty
{
    std::string name;
    std::string description;
    int32_t kind = kParserPropColor;
    int32_t attributes = 0; // bit 0: hidden in the inspector
    float values[4] = {};
    ParserTexDefault texDefault;
};
constexpr int32_t kParserPropHideInInspector = 1;

// Sources: 0 VERTEX, 1 NORMAL, 2 COLOR, 3 TEXCOORD, 4 TEXCOORD1, 5 TANGENT. Targets: 1 vertex,
// 2 colour, 3 normal, 4 texcoord, 5-12 texcoord0-7, 13-28 attr0-15.
constexpr int kParserSourceCount = 6;
constexpr int kParserTargetCount = 29;
constexpr int kParserFirstGenericTarget = 13;
struct ParserBindings
{
    int32_t channels[kParserTargetCount]; // the source feeding each target, -1 unbound
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParserBindings()
    {
        for (int32_t& c : channels)
            c = -1;
    }
};

// The render state of one open Category, SubShader, Pass, Material or Fog block. Defaults are
// the outermost state's, less the fog property names (MakeOutermostState).
struct ParserState
{
    std::string name; // upper-cased pass name
    int32_t zTest = 4; // compare function, 0 off; 1 Never ... 8 Always
    int32_t alphaTest = 0;
    FloatVal alphaRef;
    FloatVal shininess;
    int32_t cull = 2; // 0 off, 1 front, 2 back
    bool zWrite = true;
    bool lighting = false;
    bool alphaToMask = false;
    int32_t srcBlend = 1, dstBlend = 0, srcBlendAlpha = 1, dstBlendAlpha = 0;
    int32_t blendOp = 0, blendOpAlpha = 0;
    int32_t colorMask = 15; // 1 A, 2 B, 4 G, 8 R
    VectorVal color{0, 0, 0, 1};
    VectorVal diffuse{0, 0, 0, 1};
    VectorVal ambient{0, 0, 0, 1};
    VectorVal specular{0, 0, 0, 1};
    VectorVal emission{0, 0, 0, 1};
    bool separateSpecular = false;
    FloatVal fogStart, fogEnd, fogDensity;
    VectorVal fogColor{0, 0, 0, 0};
    int32_t fogMode = -1; // -1 global, 0 off, 1 linear, 2 exp, 3 exp2
    float offsetFactor = 0, offsetUnits = 0;
    int32_t colorMaterial = 0; // 0 none, 1 emission, 2 ambient and diffuse
    ParserBindings bindings;
    ShaderTagMap tags;
    int32_t lod = 0;
};

// The outermost state of a parse: the defaults above, fog values named after the global fog
// properties so that a pass follows the global fog unless it writes its own.
ParserState MakeOutermostState();

// Combiner word: bits 24-31 scale, 16-23 first source, 8-15 operation, 0-7 second source.
constexpr uint32_t kParserCombineTexture = 0x1010000;
constexpr uint32_t kParserCombineTextureAlpha = 0x1050004;
constexpr uint32_t kParserCombineAlphaSources = 0x40004;

struct ParserTexStage
{
    int32_t textureName = -1; // FastPropertyName index
    int32_t matrixName = -1;
    uint32_t colorCombiner = kParserCombineTexture;
    uint32_t alphaCombiner = kParserCombineTextureAlpha;
    VectorVal constantColor{0, 0, 0, 0};
    bool hasConstantColor = false;
};

struct ParserVectorParam
{
    std::string name;
    int32_t index = 0;
    int32_t dimension = 4;
};
struct ParserMatrixParam
{
    std::string name;
    int32_t index = 0;
    int32_t rowCount = 4;
};
struct ParserTextureParam
{
    std::string name;
    int32_t index = 0;
    int32_t dimension = kParserTexDimAny;
    int32_t samplerIndex = 0;
};
struct ParserBufferBinding
{
    std::string name;
    int32_t index = 0;
};
struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserVectorParam> vectorParams;
    int32_t size = 0;
};
struct ParserConstantBufferBinding
{
    std::string name;
    int32_t slot = 0;
};

// One compiled variant of a program.
struct ParserSubProgram
{
    std::string source;
    ParserBindings bindings; // stored without validation
    ShaderKeywordSet keywords;
    std::vector<ParserVectorParam> vectorParams;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferBinding> bufferBindings;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserConstantBufferBinding> constantBufferBindings;

    ParserSubProgram()
    {
        vectorParams.reserve(8);
        matrixParams.reserve(4);
        textureParams.reserve(4);
    }
};

struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

// Program slots: 0 is never used; 1 "vp", 2 "fp", 3 "gp", 4 "hp", 5 "dp".
constexpr int kParserProgramSlots = 6;

enum ParserPassKind : int32_t
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

struct ParserBasePass
{
    explicit ParserBasePass(int32_t passKind) : kind(passKind) {}
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int32_t kind;
};

struct ParserPass final : ParserBasePass
{
    ParserPass() : ParserBasePass(kParserPassNormal) {}
    ParserState state; // the state in force when the block closed
    std::vector<ParserTexStage> textureStages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlots];
};

struct ParserUsePass final : ParserBasePass
{
    ParserUsePass() : ParserBasePass(kParserPassUse) {}
    std::string passName; // "shader name/PASS NAME"
};

struct ParserGrabPass final : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
    std::string name;        // upper-cased
    std::string textureName; // empty: the shared grab texture
    ShaderTagMap tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ShaderTagMap tags;
    int32_t lod = 0;
};

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies; // (dependency name, shader name)
    bool fallbackOff = false;
};

// Builders. The attribute text of a property is compared with "HideInInspector" by the caller
// (AttributeFlag).
int32_t AttributeFlag(const char* attribute);
void AddColorProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float x, float y, float z, float w);
void AddVectorProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float x, float y, float z, float w);
void AddFloatProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float value);
void AddRangeProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float value, float minimum, float maximum);
void AddTextureProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, ParserTexDefault texDefault);

// Records source -> target. With validate, only the pairs the fixed-function path can wire are
// accepted (VERTEX to 1, NORMAL to 3, COLOR to 2, TEXCOORD, TEXCOORD1 or TANGENT to 4-12, any
// source to 13-28). A source outside 0-5 (an unknown name) or a target outside 0-28 is refused
// always: the source becomes a mask shift and the target an index. A refusal adds "Invalid
// channel binding (%d to %d)" to errors at line (when errors is not null) and stores nothing.
bool BindChannel(ParserBindings& bindings, int source, int target, bool validate, ShaderErrors* errors, int line);
// Every bound target of source overwrites destination's; the masks are OR-ed.
void MergeBindings(ParserBindings& destination, const ParserBindings& source);

void SetKeywords(ParserSubProgram& program, const std::vector<std::string>& names);
void AddConstantBuffer(ParserSubProgram& program, std::string name, int32_t size);
void AddConstantBufferBinding(ParserSubProgram& program, std::string name, int32_t slot);
// Vector and matrix parameters go to the last constant buffer declared, else to the program's
// own lists.
void AddVectorParameter(ParserSubProgram& program, int32_t index, int32_t dimension, std::string name);
void AddMatrixParameter(ParserSubProgram& program, int32_t index, std::string name, int32_t rowCount);
void AddTextureParameter(ParserSubProgram& program, int32_t unit, std::string name, int32_t dimension,
    int32_t samplerIndex);
void AddBufferBinding(ParserSubProgram& program, std::string name, int32_t index);
} // namespace Tarne::Quenbrill
