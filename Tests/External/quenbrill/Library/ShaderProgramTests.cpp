/*
 * Checks how a program picks among its keyword variants, drops failed ones and reports what the
 * rest need. The tests build variants around a stub GPU program, add them with keyword sets and
 * then query the program. SelectVariant takes the enabled keywords from the global
 * g_ShaderKeywords, not from an argument, so the fixture resets that set after each test.
 */
#include "External/quenbrill/Library/ShaderProgram.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/SubProgram.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace Tarne::Quenbrill
{
namespace
{
class StubGpuProgram : public GpuProgram
{
public:
    // The base class flag is set directly, so a variant can count as failed without a graphics
    // device.
    explicit StubGpuProgram(bool supported) { m_NotSupported = !supported; }
};

SubProgram* MakeVariant(bool supported = true)
{
    return new SubProgram(new StubGpuProgram(supported));
}

ShaderKeywordSet Keywords(std::initializer_list<ShaderKeyword> ids)
{
    ShaderKeywordSet set;
    for (const ShaderKeyword id : ids)
        set.Enable(id);
    return set;
}

class ShaderProgramTest : public ::testing::Test
{
protected:
    void TearDown() override { g_ShaderKeywords.Reset(); }
    static constexpr ShaderKeyword kA = 40, kB = 41, kC = 42;
};

TEST_F(ShaderProgramTest, SelectVariantScoresEnabledAgainstMissingKeywords)
{
    // Enabled keywords raise a variant's score and missing ones lower it; the lowest index wins a
    // tie, as in case 2, where both variants lack one keyword. In case 3 the first variant has one
    // match and one missing keyword and still loses to the empty set, so a missing keyword must
    // cost more than a match earns: equal weights would tie and choose index 0.
    const struct
    {
        std::vector<ShaderKeywordSet> variants;
        ShaderKeywordSet enabled;
        int chosen;
    } kCases[] = {
        {{Keywords({}), Keywords({kA}), Keywords({kA, kB})}, Keywords({kA, kB}), 2},
        {{Keywords({kA}), Keywords({kB})}, Keywords({kA}), 0},
        {{Keywords({kA}), Keywords({kB})}, Keywords({}), 0},
        {{Keywords({kA, kC}), Keywords({})}, Keywords({kA}), 1},
        // Keywords in the high word count like those in the low one.
        {{Keywords({3}), Keywords({kA, kB})}, Keywords({kA, kB, 3}), 1},
    };
    for (size_t c = 0; c < std::size(kCases); ++c)
    {
        Program* program = new Program(static_cast<int>(kCases[c].variants.size()));
        std::vector<SubProgram*> added;
        for (const ShaderKeywordSet set : kCases[c].variants)
        {
            added.push_back(MakeVariant());
            program->AddVariant(added.back(), set);
        }
        g_ShaderKeywords = kCases[c].enabled;
        EXPECT_EQ(program->SelectVariant(), added[kCases[c].chosen]) << "case " << c;
        program->Release();
    }
}

TEST_F(ShaderProgramTest, CachedChoiceFollowsAChangedKeyword)
{
    Program* program = new Program(2);
    SubProgram* plain = MakeVariant();
    SubProgram* withA = MakeVariant();
    program->AddVariant(plain, Keywords({}));
    program->AddVariant(withA, Keywords({kA}));
    EXPECT_EQ(program->SelectVariant(), plain);
    // Repeated with unchanged keywords, the call must give the same answer; the keyword changes
    // below must then replace the remembered choice in both directions.
    EXPECT_EQ(program->SelectVariant(), plain);
    g_ShaderKeywords.Enable(kA);
    EXPECT_EQ(program->SelectVariant(), withA);
    g_ShaderKeywords.Disable(kA);
    EXPECT_EQ(program->SelectVariant(), plain);
    program->Release();
}

TEST_F(ShaderProgramTest, UsabilityNullAndFailedVariants)
{
    Program* empty = new Program(1);
    // A null variant is tolerated, but it leaves nothing to select.
    empty->AddVariant(nullptr, Keywords({}));
    EXPECT_FALSE(empty->IsUsable());
    EXPECT_EQ(empty->SelectVariant(), nullptr);
    empty->Release();

    // One failed variant spoils the program even though another works; the failed one is gone.
    Program* mixed = new Program(2);
    mixed->AddVariant(MakeVariant(), Keywords({}));
    mixed->AddVariant(MakeVariant(false), Keywords({kA}));
    // A variant without a GPU program fails just like an unsupported one, so one of the three
    // remains.
    mixed->AddVariant(new SubProgram(nullptr), Keywords({kB}));
    EXPECT_FALSE(mixed->IsUsable());
    EXPECT_EQ(mixed->GetVariantCount(), 1);
    mixed->Release();

    Program* good = new Program(1);
    good->AddVariant(MakeVariant(), Keywords({}));
    EXPECT_TRUE(good->IsUsable());
    good->Release();
}

TEST_F(ShaderProgramTest, ShadowKeywordsAndSourceMask)
{
    const ShaderKeyword screen = ShaderKeywords::Create("SHADOWS_SCREEN");
    Program* program = new Program(2);
    SubProgram* lit = MakeVariant();
    lit->GetChannels().Bind(kShaderChannelNormal, kVertexCompNormal);
    SubProgram* shadowed = MakeVariant();
    shadowed->GetChannels().Bind(kShaderChannelTexCoord1, kVertexCompTexCoord1);
    program->AddVariant(lit, Keywords({kA}));
    EXPECT_FALSE(program->UsesShadowKeywords());
    program->AddVariant(shadowed, Keywords({screen}));
    // The mask is the union over both variants, whichever would be selected, and one variant with
    // a shadow keyword is enough for the program to report them.
    EXPECT_EQ(program->GetSourceMask(), (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord1));
    EXPECT_TRUE(program->UsesShadowKeywords());
    program->Release();
}
} // namespace
} // namespace Tarne::Quenbrill
