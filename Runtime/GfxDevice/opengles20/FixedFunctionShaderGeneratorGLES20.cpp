/*
 * Turns a fixed-function state record into GLSL ES source by appending text piece by piece. The
 * vertex text computes position, texture coordinates, fog factor and lit colour and hands them on
 * in varyings; the fragment text runs the texture stages in order over one running colour, then
 * applies fog and the alpha test. The two builders exchange no data, so both must derive stage
 * count, cube flag, texgen mode and fog from the state in the same way, or the varyings stop
 * matching and the program does not link. Helpers emit names that earlier text declares, which
 * fixes the order of the calls.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceObjects.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>

namespace Tarne
{
namespace
{
// The built-in uniform names the device feeds, from its tables so that both sides always agree.
const char* MatrixName(int index) { return GetBuiltinInstanceMatrixParamName(index); }
// Positions in the device's instance matrix table. The texture matrices must follow one another
// there, because stage i is looked up as 6 + i: stage 2 reads entry 8.
constexpr int kMatrixMVP = 0;
constexpr int kMatrixModelView = 1;
constexpr int kMatrixTexture0 = 6;

// Returns the table's own spelling when the name is a built-in, otherwise the argument pointer
// itself, so the result may live no longer than the string passed in.
const char* VectorName(const char* name)
{
    int index = 0;
    return LookupBuiltinVectorParam(name, index) ? GetBuiltinVectorParamName(index) : name;
}

std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

// The name is put together as prefix, light number, suffix: ("glstate_light", 2, "_spotDirection")
// looks up "glstate_light2_spotDirection". Returning std::string matters: for a name the table
// lacks, VectorName hands back a pointer into the temporary, which has to be copied before the
// statement ends.
std::string LightName(const char* prefix, int j, const char* suffix = "")
{
    return VectorName((prefix + std::to_string(j) + suffix).c_str());
}

std::string TextureMatrixName(int stage) { return MatrixName(kMatrixTexture0 + stage); }

bool IsCube(const FixedFunctionStateGLES20& state, int i) { return state.cubeStage[i] != 0; }

// Callers test IsCube first, so a cube stage with object texgen is treated as a plain cube stage
// in both shaders.
bool IsObjectTexGen(const FixedFunctionStateGLES20& state, int i) { return state.texGenModes[i] == kTexGenObject; }

// `diffuse` is GLSL text, either the name of the vertex colour or a material field, pasted into
// the function bodies.
void AddLightingDeclarations(std::string& s, const FixedFunctionStateGLES20& state, const char* diffuse)
{
    s += "struct LightModelParameters {\n"
         "    vec4 ambient;\n"
         "};\n"
         "struct MaterialParameters {\n"
         "    vec4 emission;\n"
         "    vec4 ambient;\n"
         "    vec4 diffuse;\n"
         "    vec4 specular;\n"
         "    float shininess;\n"
         "};\n"
         "uniform LightModelParameters _glesLightModel;\n"
         "uniform MaterialParameters _glesFrontMaterial;\n";
    // With lighting on but no light evaluated, the colour is just emission plus ambient, which
    // needs the two uniforms above and none of the light code.
    if (state.LightsEvaluated() == 0)
        return;

    s += "struct LightSourceParameters {\n"
         "    vec4 diffuse;\n"
         "    vec4 position;\n"
         "    vec3 spotDirection;\n"
         "    vec4 atten;\n"
         "};\n";
    s += std::string("uniform vec4 ") + VectorName("glstate_lightmodel_ambient") + ";\n";
    // All four lights are declared whatever the count, so the uniform set does not depend on it.
    for (int j = 0; j < kFixedFunctionMaxLights; ++j)
    {
        s += "uniform vec4 " + LightName("tarne_LightColor", j) + ";\n";
        s += "uniform vec4 " + LightName("tarne_LightPosition", j) + ";\n";
        s += "uniform vec4 " + LightName("glstate_light", j, "_spotDirection") + ";\n";
        s += "uniform vec4 " + LightName("tarne_LightAtten", j) + ";\n";
    }
    s += "uniform mat3 _glesNormalMatrix;\n";

    // Homogeneous difference that serves both kinds of light position. With both w at 1 it is to -
    // from; with to.w at 0 the second term vanishes and to.xyz remains, a direction that is the
    // same for all vertices.
    s += "\nvec3 direction (vec4 from, vec4 to)\n"
         "{\n"
         "    return (to.xyz * from.w - from.xyz * to.w);\n"
         "}\n";
    // vertexColor is passed as a parameter because `diffuse` may be that very word, and the local
    // of main() is not visible inside this function.
    s += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n"
         "{\n"
         "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    s += std::string("    vec3 color = NdotL * ") + diffuse + ".rgb * light.diffuse.rgb;\n";
    // The half vector takes (0, 0, 1) as the direction to the viewer for all vertices, so no eye
    // position is needed. The NdotL test keeps highlights off surfaces that face away from the
    // light. The highlight is added to the same colour as the diffuse part and is therefore
    // textured along with it.
    if (state.separateSpecular != 0)
    {
        s += "    if (NdotL > 0.0)\n"
             "    {\n"
             "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
             "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
             "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
             "light.diffuse.rgb;\n"
             "    }\n";
    }
    s += "    return color;\n"
         "}\n";
    // Takes position.xyz as the direction to the light without normalizing it, so it has to arrive
    // at unit length. Attenuation and spot cone are not applied.
    s += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
         "{\n"
         "    vec3 dirToLight = light.position.xyz;\n"
         "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
         "}\n";
    // atten.z drives the distance falloff: 0.25 at a squared distance of 4 gives 1 / (1 + 1) =
    // 0.5, and 0 gives none. atten.x is the cosine at which the cone fades to zero and atten.y the
    // slope inside it: with x = 0.5 and y = 4, rho 0.625 gives 0.5 and rho 0.75 or more gives 1.
    // With x = -1 and y = 1 the factor is 1 for any rho, which makes a point light. spotDirection
    // points against the beam, since rho is its dot product with the vector towards the light.
    s += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n"
         "{\n"
         "    vec3 dirToLight = direction(eyePosition, light.position);\n"
         "    float distSqr = dot(dirToLight, dirToLight);\n"
         "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
         "    dirToLight *= inversesqrt(distSqr);\n"
         "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
         "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
         "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
         "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
         "}\n";
}

// Emits the statements of one stage inside main(). Names carry the stage number because the stages
// share that scope.
void AddTexCoordCode(std::string& s, const FixedFunctionStateGLES20& state, int i)
{
    const std::string index = std::to_string(i);
    const std::string transformed = TextureMatrixName(i) + " * _glesMultiTexCoord" + index;
    if (IsCube(state, i))
    {
        // A cube lookup depends on direction alone, so there is no division by w.
        s += "    v_texCoord" + index + " = vec3(" + transformed + ");\n";
        // The transformed coordinate serves as the normal here, and the eye-space position is
        // reflected about it. The braces give `n` its own scope, so that several reflecting stages
        // can each declare it. eyePosition is sure to exist, as NeedsEyePosition() returns true
        // for this mode.
        if (state.texGenModes[i] == kTexGenCubeReflect)
        {
            s += "{\n";
            s += "    vec3 n = v_texCoord" + index + ".xyz;\n";
            s += "    v_texCoord" + index + " = reflect(eyePosition.xyz * eyePosition.w, n);\n";
            s += "}\n";
        }
    }
    else if (IsObjectTexGen(state, i))
    {
        // All four components go to the fragment shader, which divides by w per pixel. Dividing
        // here would interpolate the quotient linearly over the triangle and bend a projected
        // texture when w varies.
        s += "    v_texGenObjCoord" + index + " = (" + transformed + ").xyzw;\n";
    }
    else
    {
        // Sphere, eye-linear and cube-normal generation need nothing here: the vertex buffer feeds
        // position or normal into the coordinate and the device loads the matching texture matrix.
        s += "    vec4 tmpTexCoord" + index + " = (" + transformed + ").xyzw;\n";
        s += "    v_texCoord" + index + " = tmpTexCoord" + index + ".xy / tmpTexCoord" + index + ".w;\n";
    }
}

// Computes the factor by which the fragment shader mixes: 1 keeps the surface colour, 0 gives pure
// fog colour.
void AddFogCode(std::string& s, int fogMode)
{
    // The distance is measured radially from the eye, not as depth, so turning the camera does not
    // change the fog on a vertex.
    s += "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
    switch (fogMode)
    {
    // exp2 is a power of two, so the density in x must already be scaled for base 2. A product of
    // 2 gives 2^-4 = 0.0625.
    case kFixedFunctionFogExp2:
        s += "\tfloat _fogArg = _glesFogParams.x * fogFragCoord;\n"
             "\t_glesFogFactor = clamp(exp2(-_fogArg*_fogArg), 0.0, 1.0);\n";
        break;
    // Same base, without the square: a product of 1 gives 0.5.
    case kFixedFunctionFogExp:
        s += "\tfloat _fogArg = _glesFogParams.y * fogFragCoord;\n"
             "\t_glesFogFactor = clamp(exp2(-_fogArg), 0.0, 1.0);\n";
        break;
    // Linear fog as one multiply and add. For a fog from 10 to 20 units, z = -0.1 and w = 2, so
    // distance 15 gives 0.5. Any mode other than the two above ends up here.
    default:
        s += "\t_glesFogFactor = clamp(_glesFogParams.z * fogFragCoord + _glesFogParams.w, 0.0, 1.0);\n";
        break;
    }
}

// Writes v_color. The three strings are GLSL expressions chosen by the colour-material flags, so
// vertexColor must be declared in main() before this text.
void AddLightingCode(std::string& s, const FixedFunctionStateGLES20& state, const char* ambient, const char* diffuse,
                     const char* emission)
{
    // The part that does not depend on lights; with a light count of zero it is the whole colour.
    s += std::string("    vec3 color        = ") + emission + ".rgb + " + ambient +
         ".rgb * _glesLightModel.ambient.rgb;\n";
    const int lights = state.LightsEvaluated();
    if (lights > 0)
        s += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
    for (int j = 0; j < lights; ++j)
    {
        const std::string light = "light" + std::to_string(j);
        // The uniforms are separate vectors under built-in names, so each light is gathered into a
        // local struct before the call.
        s += "    LightSourceParameters " + light + ";\n";
        s += "    " + light + ".diffuse = " + LightName("tarne_LightColor", j) + ";\n";
        s += "    " + light + ".position = " + LightName("tarne_LightPosition", j) + ";\n";
        s += "    " + light + ".spotDirection = " + LightName("glstate_light", j, "_spotDirection") + ".xyz;\n";
        s += "    " + light + ".atten = " + LightName("tarne_LightAtten", j) + ";\n";
        // The choice must agree with NeedsEyePosition(): with directional lights alone,
        // eyePosition may not be declared, and a call to computeSpotLight would not compile.
        if (state.directionalOnly != 0)
            s += "    color += computeDirLight(" + light + ", eyeNormal, vertexColor);\n";
        else
            s += "    color += computeSpotLight(" + light + ", eyePosition, eyeNormal, vertexColor);\n";
    }
    // Alpha comes from the diffuse source alone; lights and ambient do not change it.
    s += std::string("    float alpha = ") + diffuse + ".a;\n";
    s += "    v_color = vec4(color, alpha);\n";
}

// The comparison under which a fragment fails the alpha test (the inverse of the test's function), or
// null for a function that needs no comparison.
const char* FailingComparison(int alphaFunction)
{
    switch (alphaFunction)
    {
    case kFuncLess: return ">=";
    case kFuncEqual: return "!=";
    case kFuncLEqual: return ">";
    case kFuncGreater: return "<=";
    case kFuncNotEqual: return "==";
    case kFuncGEqual: return "<";
    // kFuncNever ends up here too, so null does not mean that all fragments pass;
    // BuildFragmentShaderSource has to tell the two apart.
    default: return nullptr;
    }
}

bool IsDot3(TextureCombinerWord word)
{
    // Operation() is read just for words that are not three-argument ones, here as in
    // AddTexStageCombinerCode.
    return !word.IsThreeArg() &&
           (word.Operation() == kCombinerDot3Color || word.Operation() == kCombinerDot3ColorAlpha);
}

// Gives an argument as a value, so that the caller can place it in any position, as in mix(b, a,
// c).
std::string Argument(int stage, int target, int operand, int source)
{
    std::string out;
    AddCombinerArgument(out, stage, target, operand, source);
    return out;
}
} // namespace

std::string BuildVertexShaderSource(const FixedFunctionStateGLES20& state)
{
    const bool eyePosition = state.NeedsEyePosition();
    const bool fog = state.HasFog();
    const int stages = state.StagesInUse();
    // With colour material on, the vertex colour replaces the material field. These strings are
    // used both in the lighting functions and in main().
    const char* diffuse = state.colorMaterialAmbientDiffuse != 0 ? "vertexColor" : "_glesFrontMaterial.diffuse";
    const char* ambient = state.colorMaterialAmbientDiffuse != 0 ? "vertexColor" : "_glesFrontMaterial.ambient";
    const char* emission = state.colorMaterialEmission != 0 ? "vertexColor" : "_glesFrontMaterial.emission";

    std::string s;
    s.reserve(4096);
    s += std::string("uniform highp mat4 ") + MatrixName(kMatrixMVP) + ";\n";
    if (eyePosition)
        s += std::string("uniform highp mat4 ") + MatrixName(kMatrixModelView) + ";\n";
    s += "attribute highp vec4 _glesVertex;\n"
         "attribute mediump vec3 _glesNormal;\n";
    // A constant colour is read from a uniform instead of an attribute. Both end up in the local
    // vertexColor, so the later code need not know which it was.
    s += state.constantColor != 0 ? "uniform lowp vec4 _glesFFColor;\n" : "attribute lowp vec4 _glesColor;\n";
    s += "varying lowp vec4 v_color;\n";
    if (fog)
        s += "uniform highp vec4 _glesFogParams;\n"
             "varying lowp float _glesFogFactor;\n";
    // Name and type of each varying must equal those in BuildFragmentShaderSource, including the
    // order of the tests: cube, then object texgen, then plain.
    for (int i = 0; i < stages; ++i)
    {
        s += Numbered("attribute highp vec4 _glesMultiTexCoord", i) + ";\n";
        if (IsCube(state, i))
            s += Numbered("varying highp vec3 v_texCoord", i) + ";\n";
        else if (IsObjectTexGen(state, i))
            s += Numbered("varying highp vec4 v_texGenObjCoord", i) + ";\n";
        else
            s += Numbered("varying highp vec2 v_texCoord", i) + ";\n";
        s += "uniform highp mat4 " + TextureMatrixName(i) + ";\n";
    }
    if (state.lighting != 0)
        AddLightingDeclarations(s, state, diffuse);

    s += "\nvoid main()\n"
         "{\n";
    s += std::string("    gl_Position = ") + MatrixName(kMatrixMVP) + " * _glesVertex;\n";
    s += state.constantColor != 0 ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
    // Must precede the texture, fog and lighting code, which all may read it. Fog needs no test of
    // its own, since HasFog() makes NeedsEyePosition() true.
    if (eyePosition)
        s += std::string("    highp vec4 eyePosition  = ") + MatrixName(kMatrixModelView) + " * _glesVertex;\n";
    for (int i = 0; i < stages; ++i)
        AddTexCoordCode(s, state, i);
    if (fog)
        AddFogCode(s, state.fogMode);
    if (state.lighting != 0)
        AddLightingCode(s, state, ambient, diffuse, emission);
    else
        s += "    v_color = vertexColor;\n";
    s += "}\n";
    return s;
}

std::string BuildFragmentShaderSource(const FixedFunctionStateGLES20& state)
{
    const bool fog = state.HasFog();
    const int stages = state.StagesInUse();
    const int alphaFunction = state.alphaFunction;
    const char* failing = FailingComparison(alphaFunction);

    std::string s;
    s.reserve(2048);
    // GLSL ES has no default float precision in fragment shaders, so the float declarations in
    // this text each carry a qualifier; a new one without it fails to compile.
    s += "varying lowp vec4 v_color;\n";
    // The reference is declared just when a comparison will read it.
    if (failing != nullptr)
        s += "uniform lowp float _glesAlphaTestReference;\n";
    if (fog)
        s += "uniform lowp vec4 _glesFogColor;\n"
             "varying lowp float _glesFogFactor;\n";
    for (int i = 0; i < stages; ++i)
    {
        if (IsCube(state, i))
        {
            s += Numbered("varying highp vec3 v_texCoord", i) + ";\n";
            s += Numbered("uniform samplerCube u_sampler", i) + ";\n";
        }
        else
        {
            s += Numbered(IsObjectTexGen(state, i) ? "varying highp vec4 v_texGenObjCoord"
                                                   : "varying highp vec2 v_texCoord",
                          i) +
                 ";\n";
            s += Numbered("uniform sampler2D u_sampler", i) + ";\n";
        }
        s += Numbered("uniform lowp vec4 _glesTextureEnvColor", i) + ";\n";
    }

    s += "\nvoid main()\n"
         "{\n"
         "    lowp vec4 color = v_color;\n";
    // Declares a local under the name a plain stage has as its varying, so the lookup below is
    // written the same for both. The varying of such a stage is called v_texGenObjCoord, so the
    // names do not clash.
    for (int i = 0; i < stages; ++i)
    {
        if (!IsCube(state, i) && IsObjectTexGen(state, i))
        {
            const std::string index = std::to_string(i);
            s += "\thighp vec2 v_texCoord" + index + " = v_texGenObjCoord" + index + ".xy / v_texGenObjCoord" + index +
                 ".w;\n";
        }
    }
    for (int i = 0; i < stages; ++i)
    {
        const std::string index = std::to_string(i);
        // Each stage gets its own block, because `texture` and `prev` are declared anew in each.
        s += "    {\n        /* Combiner " + index + " */\n";
        s += std::string("        lowp vec4 texture = ") + (IsCube(state, i) ? "textureCube" : "texture2D") +
             "(u_sampler" + index + ", v_texCoord" + index + ");\n";
        // prev is a copy, not another name for color: when colour and alpha are written by
        // separate lines, the alpha line must still see the stage's input and not the rgb just
        // stored. Stage 0 has no predecessor and starts from the vertex colour.
        s += std::string("        lowp vec4 prev = ") + (i == 0 ? "v_color" : "color") + ";\n";
        const TextureCombinerWord colorWord = state.colorCombiners[i];
        const TextureCombinerWord alphaWord = state.alphaCombiners[i];
        // Equal words give one four-component line; different words need one line for rgb and one
        // for alpha.
        if (colorWord == alphaWord)
        {
            AddTexStageCombinerCode(s, i, colorWord, kCombinerTargetColorAndAlpha);
        }
        else
        {
            AddTexStageCombinerCode(s, i, colorWord, kCombinerTargetColor);
            // A dot3 colour line writes all four components; the stage's alpha word does not apply.
            if (!IsDot3(colorWord))
                AddTexStageCombinerCode(s, i, alphaWord, kCombinerTargetAlpha);
        }
        s += "    }\n";
    }
    // Fog leaves alpha alone, so blending and the test below see the alpha of the combiners.
    if (fog)
        s += "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n";
    else
        s += "    gl_FragColor = color;\n";
    if (failing != nullptr)
    {
        // Discards on the inverse comparison. For kFuncGreater the text is "color.a
        // <=_glesAlphaTestReference", so an alpha equal to the reference is dropped.
        s += std::string("    if (color.a ") + failing + "_glesAlphaTestReference)\n";
        s += "        discard;\n";
    }
    else if (alphaFunction == kFuncNever)
    {
        // Never passes nothing; treating it as "no test" would draw everything.
        s += "    discard;\n";
    }
    s += "}\n";
    return s;
}

void AddTexStageCombinerCode(std::string& out, int stage, TextureCombinerWord word, int target)
{
    int operation = -1;
    int function = kCombinerThreeArgInterpolate;
    if (!word.IsThreeArg())
    {
        operation = word.Operation();
        // Dot3 fills all four components from the colour line, so its target is widened, and an
        // alpha line appends nothing.
        if (operation == kCombinerDot3Color || operation == kCombinerDot3ColorAlpha)
        {
            if (target == kCombinerTargetAlpha)
                return;
            target = kCombinerTargetColorAndAlpha;
        }
    }
    else
    {
        function = word.ThreeArgFunction();
        // The line is still emitted as an interpolation, so the shader keeps a complete statement
        // for this stage.
        if (function == kCombinerThreeArgUnsupported)
        {
            ErrorAtLine("Combiner function not supported by OpenGLES, defaulting to LERP!", __LINE__);
            function = kCombinerThreeArgInterpolate;
        }
    }

    // Both tables are indexed by CombinerTarget, so the two must change together. An out-of-range
    // target is treated as colour and alpha.
    static const char* const kTargetSuffix[] = {"", ".rgb", ".a"};
    static const char* const kTargetType[] = {"vec4", "vec3", "float"};
    const int t = target < 0 || target > kCombinerTargetAlpha ? kCombinerTargetColorAndAlpha : target;
    const std::string type = kTargetType[t];

    out += "        color";
    out += kTargetSuffix[t];
    out += " = ";
    const std::string a = Argument(stage, t, word.OperandA(), word.SourceA());
    const std::string b = Argument(stage, t, word.OperandB(), word.SourceB());
    if (word.IsThreeArg())
    {
        const bool interpolate = function == kCombinerThreeArgInterpolate;
        // The weight of an interpolation is requested as an alpha argument, which makes it a
        // single float even on an rgb line. As mix() returns its second value at weight 1, the
        // result is a * c + b * (1 - c). The other two functions need c as wide as a and b.
        const std::string c = Argument(stage, interpolate ? kCombinerTargetAlpha : t, word.OperandC(), word.SourceC());
        if (interpolate)
            out += "mix(" + b + ", " + a + ", " + c + ")";
        else if (function == kCombinerThreeArgMultiplyAdd)
            out += "(" + a + " * " + c + " + " + b + ")";
        else
            out += "(" + a + " * " + c + " - " + b + ")";
    }
    else
    {
        switch (operation)
        {
        case kCombinerReplace: out += a; break;
        case kCombinerModulate: out += a + " * " + b; break;
        case kCombinerAdd: out += "(" + a + " + " + b + ")"; break;
        // The bias lets a texture darken as well as brighten: with b at 0.5 the result is a
        // unchanged, with b at 0.25 it is a - 0.25.
        case kCombinerAddSigned: out += "(" + a + " + " + b + " - " + type + "(0.5))"; break;
        case kCombinerSubtract: out += "(" + a + " - " + b + ")"; break;
        case kCombinerInterpolate:
            // The two-argument word names no third argument; like GL's combiner (and the OpenGL ES 1.1
            // device) it interpolates by the stage constant's alpha.
            out += "mix(" + b + ", " + a + ", " +
                   Argument(stage, kCombinerTargetAlpha, kCombinerOperandAlpha, kCombinerSourceConstant) + ")";
            break;
        case kCombinerDot3Color:
        case kCombinerDot3ColorAlpha:
        {
            // The arguments are built again at three components, since the dot product must leave
            // alpha out. Each is moved from 0..1 to -0.5..0.5 and the factor 4 restores the range:
            // (1, 0.5, 0.5) with itself gives 4 * 0.25 = 1. kCombinerDot3Color takes its alpha
            // from argument A, while the other operation repeats the dot product in alpha.
            const std::string a3 = Argument(stage, kCombinerTargetColor, word.OperandA(), word.SourceA());
            const std::string b3 = Argument(stage, kCombinerTargetColor, word.OperandB(), word.SourceB());
            const std::string dot = "4.0 * dot(" + a3 + " - vec3(0.5), " + b3 + " - vec3(0.5))";
            if (operation == kCombinerDot3Color)
                out += "vec4(vec3(" + dot + "), " +
                       Argument(stage, kCombinerTargetAlpha, word.OperandA(), word.SourceA()) + ")";
            else
                out += "vec4(" + dot + ")";
            break;
        }
        default:
        {
            // 64 bytes hold the text with the longest int, 51 bytes including the terminator.
            char message[64];
            std::snprintf(message, sizeof(message), "Error: Unsupported combiner operation %d\n", operation);
            ErrorAtLine(message, __LINE__);
            out += type + "(1.0)";
            break;
        }
        }
    }
    // Applies to the whole result, which is why the sums above are parenthesized: an add with
    // scale 2 reads "(a + b) * float(2.0)".
    const int scale = word.Scale();
    if (scale != 1)
        out += " * float(" + std::to_string(scale) + ".0)";
    out += ";\n";
}

// The inversion is done on four components inside the parentheses and the swizzle follows outside:
// one minus texture alpha for an rgb line gives "(vec4(1.0) - texture).aaa".
void AddCombinerArgument(std::string& out, int stage, int target, int operand, int source)
{
    out += "(";
    if (operand == kCombinerOperandOneMinusColor || operand == kCombinerOperandOneMinusAlpha)
        out += "vec4(1.0) - ";
    switch (source)
    {
    // prev and texture are locals of the stage block, so this text is valid just inside it.
    case kCombinerSourcePrevious: out += "prev"; break;
    case kCombinerSourceTexture: out += "texture"; break;
    case kCombinerSourceConstant: out += Numbered("_glesTextureEnvColor", stage); break;
    case kCombinerSourcePrimaryColor: out += "v_color"; break;
    default:
        ConsolePrintf("Error: Unsupported combiner source %d\n", source);
        out += "vec4(1.0)";
        break;
    }
    out += ")";
    // Rows are indexed by target. On an alpha line both operand kinds read .a, as a colour operand
    // has no other single component to offer there.
    static const char* const kColorSwizzle[] = {".rgba", ".rgb", ".a"};
    static const char* const kAlphaSwizzle[] = {".aaaa", ".aaa", ".a"};
    // With no known target the argument keeps its four components.
    if (target < kCombinerTargetColorAndAlpha || target > kCombinerTargetAlpha)
        return;
    if (operand == kCombinerOperandColor || operand == kCombinerOperandOneMinusColor)
        out += kColorSwizzle[target];
    else if (operand == kCombinerOperandAlpha || operand == kCombinerOperandOneMinusAlpha)
        out += kAlphaSwizzle[target];
}
} // namespace Tarne
