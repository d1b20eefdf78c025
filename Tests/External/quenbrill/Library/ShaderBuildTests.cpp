#include "External/quenbrill/Library/ShaderBuild.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderProgram.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Tests/Runtime/GfxDevice/opengles20/DrawTestGLES20.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Tarne::Quenbrill
{
namespace
{
std::map<std::string, IntShader*> s_Known;

IntShader* FindKnown(const std::string& name, ShaderDependencies&, bool)
{
    const auto it = s_Known.find(name);
    return it != s_Known.end() ? it->second : nullptr;
}

// The device is current and allows GLSL.
class ShaderBuildTest : public DrawTestGLES20
{
protected:
    void SetUp() override
    {
        DrawTestGLES20::SetUp();
        SetGLESGpuProgramFactory(&CreateGlslGpuProgramGLES20);
        SetShaderLookup(FindKnown);
    }
    void TearDown() override
    {
        SetShaderLookup(nullptr);
        s_Known.clear();
        m_Shaders.clear();
        SetGLESGpuProgramFactory(nullptr);
        DrawTestGLES20::TearDown();
    }

    IntShader* Build(const std::string& text)
    {
        ShaderDependencies dependencies;
        std::unique_ptr<ParserShader> parsed;
        m_Errors = ShaderErrors();
        auto shader = ParseShader(text.data(), text.size(), dependencies, false, parsed, m_Errors, kRendererGLES20);
        m_Shaders.push_back(std::move(shader));
        return m_Shaders.back().get();
    }

    bool HasMessage(const std::string& message, bool warning) const
    {
        for (const auto& error : m_Errors.GetErrors())
            if (error.message == message && error.warning == warning)
                return true;
        return false;
    }

    std::string ErrorText() const
    {
        std::string text;
        for (const auto& error : m_Errors.GetErrors())
            text += error.message + " (line " + std::to_string(error.line) + ")\n";
        return text;
    }

    ShaderErrors m_Errors;
    std::vector<std::unique_ptr<IntShader>> m_Shaders;
};

TEST_F(ShaderBuildTest, FallbackToItselfIsRefused)
{
    IntShader* shader = Build("Shader \"Test/Self\" { SubShader { Pass { } } Fallback \"Test/Self\" }");
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->fallbackName.empty());
    EXPECT_TRUE(HasMessage("can't fallback to the same shader name 'Test/Self'", true));
}

TEST_F(ShaderBuildTest, UsePassAppendsEveryPassOfThatExactName)
{
    IntShader* foo = Build("Shader \"Foo\" { SubShader { Pass { Name \"Base\" } Pass { Name \"Base\" } "
                           "Pass { Name \"Add\" } } }");
    ASSERT_NE(foo, nullptr);
    s_Known["Foo"] = foo;
    IntShader* user = Build("Shader \"User\" { SubShader { Pass { } UsePass \"Foo/BASE\" } "
                            "SubShader { UsePass \"Foo/Base\" } SubShader { Pass { } } }");
    ASSERT_NE(user, nullptr);
    // The subshader asking for "Base" found nothing (names are stored upper-case) and is gone.
    ASSERT_EQ(user->subShaders.size(), 2u);
    const SubShader& first = *user->subShaders[0];
    EXPECT_EQ(first.passCount, 3);
    ASSERT_EQ(first.passes.size(), 3u);
    EXPECT_EQ(first.passes[1], foo->subShaders[0]->passes[0]);
    EXPECT_EQ(first.passes[2], foo->subShaders[0]->passes[1]);
    EXPECT_EQ(foo->subShaders[0]->passes[0]->GetRefCount(), 2);
}

TEST_F(ShaderBuildTest, FallbackAppendsCopiesSharingThePasses)
{
    IntShader* base = Build("Shader \"Base\" { SubShader { LOD 100 Pass { } } }");
    ASSERT_NE(base, nullptr);
    s_Known["Base"] = base;
    IntShader* shader = Build("Shader \"Top\" { SubShader { Pass { } } Fallback \"Base\" }");
    ASSERT_NE(shader, nullptr) << ErrorText();
    ASSERT_EQ(shader->subShaders.size(), 2u);
    const SubShader& copy = *shader->subShaders[1];
    EXPECT_EQ(copy.passes[0], base->subShaders[0]->passes[0]);
    EXPECT_EQ(copy.passes[0]->GetRefCount(), 2);
    EXPECT_EQ(copy.lod, 100);
    EXPECT_EQ(copy.passCount, 1);
}

TEST_F(ShaderBuildTest, UsePassWithoutSeparableShaderNameDropsTheSubShader)
{
    const std::string longName(256, 'L');
    s_Known[longName] = nullptr;
    for (const std::string& text : {std::string("NoSlash"), std::string("/BASE"), longName + "/BASE"})
    {
        IntShader* shader =
            Build("Shader \"Uses\" { SubShader { UsePass \"" + text + "\" Pass { } } SubShader { Pass { } } }");
        ASSERT_NE(shader, nullptr) << text;
        EXPECT_EQ(shader->subShaders.size(), 1u) << text;
        EXPECT_TRUE(HasMessage("UsePass: unable to separate shader/passname part in '" + text + "'", false)) << text;
    }
    // 255 bytes is a name like any other: unknown, so the subshader goes without a message.
    IntShader* shader = Build("Shader \"Uses\" { SubShader { UsePass \"" + longName.substr(1) +
                              "/BASE\" } SubShader { Pass { } } }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->subShaders.size(), 1u);
    EXPECT_TRUE(m_Errors.GetErrors().empty());
}

TEST_F(ShaderBuildTest, PropertyDefaultsFillTheSheet)
{
    IntShader* shader = Build("Shader \"Props\" { Properties { _Color (\"Main\", Color) = (1, 0, 0, 1) "
                              "_Cutoff (\"Cut\", Range(0, 1)) = 0.5 _Scale (\"Scale\", Float) = 3 } "
                              "SubShader { Pass { } } }");
    ASSERT_NE(shader, nullptr);
    const Vector4f* color = shader->properties->GetVector(FastPropertyName("_Color"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->x, 1.0f);
    EXPECT_EQ(color->y, 0.0f);
    EXPECT_EQ(color->w, 1.0f);
    EXPECT_TRUE(shader->properties->IsColor(FastPropertyName("_Color")));
    EXPECT_FALSE(shader->properties->IsColor(FastPropertyName("_Scale")));
    const float* cutoff = shader->properties->GetFloat(FastPropertyName("_Cutoff"));
    ASSERT_NE(cutoff, nullptr);
    EXPECT_EQ(*cutoff, 0.5f);
    EXPECT_EQ(*shader->properties->GetFloat(FastPropertyName("_Scale")), 3.0f);
}

TEST_F(ShaderBuildTest, PassStateBecomesDeviceStateDescriptions)
{
    IntShader* shader = Build("Shader \"State\" { SubShader { Pass { Blend Off ZTest Less Cull Front "
                              "Offset 1, 2 Color [_Tint] } } }");
    ASSERT_NE(shader, nullptr);
    const Pass& pass = *shader->subShaders[0]->passes[0];
    const GfxBlendState& blend = pass.GetState().blendDescription;
    EXPECT_EQ(blend.srcBlend, kBlendOne);
    EXPECT_EQ(blend.dstBlend, kBlendZero);
    EXPECT_EQ(blend.srcBlendAlpha, kBlendOne);
    EXPECT_EQ(blend.dstBlendAlpha, kBlendZero);
    EXPECT_EQ(blend.renderTargetWriteMask, 15);
    EXPECT_EQ(blend.alphaTest, kFuncDisabled);
    ASSERT_NE(pass.GetState().depthState, nullptr);
    EXPECT_EQ(pass.GetState().depthState->sourceState.depthFunc, kFuncLess);
    EXPECT_TRUE(pass.GetState().depthState->sourceState.depthWrite);
    ASSERT_NE(pass.GetState().rasterState, nullptr);
    EXPECT_EQ(pass.GetState().rasterState->sourceState.cullMode, kCullFront);
    EXPECT_EQ(pass.GetState().rasterState->sourceState.depthBias, 2);
    EXPECT_EQ(pass.GetState().rasterState->sourceState.slopeScaledDepthBias, 1.0f);
    EXPECT_NE(pass.GetState().blendState, nullptr);
    // The named constant colour is listed once, after the fog properties every pass refers to.
    const auto& referenced = shader->subShaders[0]->referencedProperties;
    const int tint = FastPropertyName("_Tint").index;
    EXPECT_EQ(std::count(referenced.begin(), referenced.end(), tint), 1);
    EXPECT_EQ(pass.GetState().color.name, tint);
}

TEST_F(ShaderBuildTest, UnparsableOrUnrunnableTextsGiveNoShader)
{
    EXPECT_EQ(Build("Shader \"Broken\" { SubShader { Pass { ZTest Sideways } } }"), nullptr);
    EXPECT_TRUE(m_Errors.HasErrors());
    // Subtractive blending needs a capability the test turns off.
    GetDeviceCaps().hasBlendSub = false;
    EXPECT_EQ(Build("Shader \"Sub\" { SubShader { Pass { BlendOp Sub } } }"), nullptr);
    EXPECT_TRUE(HasMessage("No subshaders can run on this graphics card", true));
    EXPECT_EQ(Build("Shader \"Sub\" { SubShader { Pass { BlendOp Sub } } Fallback Off }"), nullptr);
    EXPECT_FALSE(HasMessage("No subshaders can run on this graphics card", true));
}
} // namespace
} // namespace Tarne::Quenbrill

namespace Tarne::Quenbrill
{
namespace
{
std::string VariantText(const char* keywords)
{
    return std::string("SubProgram \"gles \" { Keywords { ") + keywords +
        " } \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n\" }\n";
}

std::string VariantShader()
{
    return "Shader \"Variants\" { SubShader { Pass { Program \"vp\" { " + VariantText("") +
        VariantText("\"SG_A\"") + VariantText("\"SG_A\" \"SG_B\"") + VariantText("\"SHADOWS_NATIVE\"") +
        "} } } }";
}

TEST_F(ShaderBuildTest, NativeShadowVariantsNeedTheCapability)
{
    for (const bool native : {false, true})
    {
        GetDeviceCaps().hasNativeShadowMap = native;
        IntShader* shader = Build(VariantShader());
        ASSERT_NE(shader, nullptr) << native << ErrorText();
        Program* program = shader->subShaders[0]->passes[0]->GetState().programs[kShaderVertex];
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->GetVariantCount(), native ? 4 : 3);
        // No bindings declared: the device binds the position the text reads to input 1.
        const ChannelAssigns& channels = program->GetVariant(0)->GetChannels();
        EXPECT_EQ(channels.GetTargetMap(), 1u << kVertexCompVertex);
        EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    }
}

TEST_F(ShaderBuildTest, ApplyHandsTheChosenVariantToTheDevice)
{
    IntShader* shader = Build(VariantShader());
    ASSERT_NE(shader, nullptr);
    Pass& pass = *shader->subShaders[0]->passes[0];
    Program* program = pass.GetState().programs[kShaderVertex];
    g_ShaderKeywords.Enable(ShaderKeywords::Create("SG_A"));
    g_ShaderKeywords.Enable(ShaderKeywords::Create("SG_B"));
    EXPECT_EQ(pass.Apply(shader->properties.get()), &program->GetVariant(2)->GetChannels());
    EXPECT_TRUE(m_Device->IsShaderActive());
    g_ShaderKeywords.Disable(ShaderKeywords::Create("SG_B"));
    EXPECT_EQ(pass.Apply(shader->properties.get()), &program->GetVariant(1)->GetChannels());
    g_ShaderKeywords.Reset();

    IntShader* fixed = Build("Shader \"Fixed\" { SubShader { Pass { Lighting On } } }");
    ASSERT_NE(fixed, nullptr);
    Pass& fixedPass = *fixed->subShaders[0]->passes[0];
    EXPECT_EQ(fixedPass.Apply(fixed->properties.get()), &fixedPass.GetChannels());
    EXPECT_FALSE(m_Device->IsShaderActive());
}
// Where a variant's vertex inputs come from: the attributes its text declares, else the parsed
// bindings, else the position alone.
TEST_F(ShaderBuildTest, VariantsTakeTheVertexInputsTheirTextReads)
{
    const auto shaderWith = [](const std::string& binds, const std::string& attributes, const std::string& position) {
        return "Shader \"Inputs\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { " + binds +
            " \"!!GLES\n#ifdef VERTEX\n" + attributes + "uniform vec4 _Tint;\nvarying vec4 v;\n"
            "void main() { gl_Position = " + position + "; v = _Tint; }\n#endif\n"
            "#ifdef FRAGMENT\nvarying lowp vec4 v;\nvoid main() { gl_FragColor = v; }\n#endif\n\" } } } } }";
    };
    const struct
    {
        const char* what;
        std::string text;
        uint32_t targets;
        ShaderChannel sources[kVertexCompTexCoord0 + 1];
    } cases[] = {
        {"declared attributes, no Bind lines",
            shaderWith("", "attribute vec4 _glesVertex;\nattribute vec3 _glesNormal;\nattribute vec4 _glesMultiTexCoord0;\n",
                "_glesVertex + vec4(_glesNormal, 0.0) + _glesMultiTexCoord0"),
            (1u << kVertexCompVertex) | (1u << kVertexCompNormal) | (1u << kVertexCompTexCoord0),
            {kShaderChannelNone, kShaderChannelVertex, kShaderChannelNone, kShaderChannelNormal, kShaderChannelNone,
                kShaderChannelTexCoord0}},
        {"the text's attributes win over Bind lines",
            shaderWith("Bind \"color\" color", "attribute vec4 _glesVertex;\n", "_glesVertex"), 1u << kVertexCompVertex,
            {kShaderChannelNone, kShaderChannelVertex, kShaderChannelNone, kShaderChannelNone, kShaderChannelNone,
                kShaderChannelNone}},
        {"no attributes: the Bind lines", shaderWith("Bind \"color\" color", "", "vec4(0.0)"), 1u << kVertexCompColor,
            {kShaderChannelNone, kShaderChannelNone, kShaderChannelColor, kShaderChannelNone, kShaderChannelNone,
                kShaderChannelNone}},
        {"neither: the position", shaderWith("", "", "vec4(0.0)"), 1u << kVertexCompVertex,
            {kShaderChannelNone, kShaderChannelVertex, kShaderChannelNone, kShaderChannelNone, kShaderChannelNone,
                kShaderChannelNone}},
    };
    for (const auto& c : cases)
    {
        IntShader* shader = Build(c.text);
        ASSERT_NE(shader, nullptr) << c.what << "\n" << ErrorText();
        Program* program = shader->subShaders[0]->passes[0]->GetState().programs[kShaderVertex];
        ASSERT_NE(program, nullptr) << c.what;
        SubProgram& variant = *program->GetVariant(0);
        const ChannelAssigns& channels = variant.GetChannels();
        EXPECT_EQ(channels.GetTargetMap(), c.targets) << c.what;
        for (int target = kVertexCompVertex; target <= kVertexCompTexCoord0; ++target)
            EXPECT_EQ(channels.GetSourceForTarget(VertexComponent(target)), c.sources[target]) << c.what << " " << target;
        // The program's uniforms are in the variant's first parameter set, one set per fog mode.
        EXPECT_TRUE(variant.HasFourParamSets()) << c.what;
        EXPECT_NE(variant.GetParams(0).FindValueParam(FastPropertyName("_Tint")), nullptr) << c.what;
    }
}

// The builder counts the texture bindings it records against the units a program may use.
TEST_F(ShaderBuildTest, VariantBindingMoreTexturesThanTheDeviceHasIsUnusable)
{
    const auto shader = [](int textures) {
        std::string sets;
        for (int i = 0; i < textures; ++i)
            sets += "SetTexture " + std::to_string(i) + " [_T" + std::to_string(i) + "] 2D ";
        return "Shader \"Units\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { " + sets +
            "\"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n"
            "#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n\" } } } } }";
    };
    GetDeviceCaps().maxTexImageUnits = 2;
    IntShader* fits = Build(shader(2));
    ASSERT_NE(fits, nullptr) << ErrorText();
    EXPECT_NE(fits->subShaders[0]->passes[0]->GetState().programs[kShaderVertex], nullptr);
    // The only subshader's program is unusable: no subshader can run.
    EXPECT_EQ(Build(shader(3)), nullptr);
}
} // namespace
} // namespace Tarne::Quenbrill
