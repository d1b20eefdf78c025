/*
 * Exercises the map from vertex inputs to the mesh channels that feed them, together with the
 * source mask, the target mask and the direct-wiring flag that accompany it. Bind takes the
 * channel first and the input second. Within a test the calls build on each other, so the order of
 * binds matters to the later expectations. The target mask follows the inputs currently fed, while
 * the source mask may also keep channels that Unbind has released.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(ChannelAssigns, BindingKeepsBothMasksAndTheDirectWiringFlagInStep)
{
    ChannelAssigns channels;
    // With nothing bound there is no unusual pairing, so an empty object counts as directly wired.
    EXPECT_TRUE(channels.IsDirectlyWired());
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    // A bit's position is the enumerator's value, and exact equality also shows that no other bit
    // was set.
    EXPECT_EQ(channels.GetTargetMap(), (1u << kVertexCompVertex) | (1u << kVertexCompTexCoord0));
    EXPECT_EQ(channels.GetSourceMap(), (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0));
    EXPECT_TRUE(channels.IsDirectlyWired());

    // A tangent fed into a texture-coordinate input is not the usual wiring.
    channels.Bind(kShaderChannelTangent, static_cast<VertexComponent>(9));
    EXPECT_FALSE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(9)), kShaderChannelTangent);

    // Rebinding that input replaces the assignment, and the masks forget the tangent.
    channels.Bind(kShaderChannelTexCoord1, static_cast<VertexComponent>(9));
    EXPECT_EQ(channels.GetSourceMap() & (1u << kShaderChannelTangent), 0u);
    // The tangent is gone, but input 9 is not the usual one for TexCoord1 either, so the flag must
    // stay false.
    EXPECT_FALSE(channels.IsDirectlyWired());
    channels.Bind(kShaderChannelTexCoord1, kVertexCompTexCoord1);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord1), kShaderChannelTexCoord1);

    // Binding None is not a way to release an input; the earlier vertex binding survives, and
    // Unbind is the call that frees one.
    channels.Bind(kShaderChannelNone, kVertexCompVertex); // ignored
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
}
// Freeing an input keeps its channel in the source map but lets the wiring become direct again.
TEST(ChannelAssigns, UnbindFreesTheInputAndRecomputesTheWiring)
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelTexCoord1, static_cast<VertexComponent>(4));
    EXPECT_FALSE(channels.IsDirectlyWired());
    channels.Unbind(static_cast<VertexComponent>(4));
    // The flag has to be worked out again from what remains: only Vertex into its own input is
    // left, which is direct.
    EXPECT_TRUE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetTargetMap(), 1u << kVertexCompVertex);
    // After an Unbind this mask can be a superset of the channels in use, unlike after a rebind,
    // which drops the replaced channel's bit.
    EXPECT_EQ(channels.GetSourceMap(), (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord1));
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(4)), kShaderChannelNone);
    channels.Unbind(kVertexCompCount); // outside: ignored
    EXPECT_EQ(channels.GetTargetMap(), 1u << kVertexCompVertex);
}

TEST(ChannelAssigns, GetSourceChannelMatchesWholeNamesWithoutCase)
{
    const struct
    {
        const char* name;
        ShaderChannel expected;
    } cases[] = {
        {"Vertex", kShaderChannelVertex},
        {"normal", kShaderChannelNormal},
        {"COLOR", kShaderChannelColor},
        {"TexCoord", kShaderChannelTexCoord0},
        {"texcoord1", kShaderChannelTexCoord1},
        {"Tangent", kShaderChannelTangent},
        {"TexCoord2", kShaderChannelNone},
        {"VERTE", kShaderChannelNone},
        {"VERTEXX", kShaderChannelNone},
        {"", kShaderChannelNone},
        {nullptr, kShaderChannelNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSourceChannel(c.name), c.expected) << (c.name != nullptr ? c.name : "(null)");
}

TEST(ChannelAssigns, GenericAttributesAreTargetsUpToTheTwentyNinth)
{
    ChannelAssigns channels;
    const auto lastAttribute = static_cast<VertexComponent>(kVertexCompAttrib0 + 15);
    channels.Bind(kShaderChannelTangent, lastAttribute);
    EXPECT_EQ(channels.GetSourceForTarget(lastAttribute), kShaderChannelTangent);
    // Attribute 15 has the value 28, which puts attribute 0 at 13; the mask therefore needs 29
    // bits and still fits in 32.
    EXPECT_EQ(channels.GetTargetMap(), 1u << 28);
    EXPECT_FALSE(channels.IsDirectlyWired());
}

TEST(ChannelAssigns, InputsOutsideTheEnumerationAreNeitherBoundNorRead)
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompNone);
    channels.Bind(kShaderChannelVertex, kVertexCompCount);
    // Here the input is valid and the channel is the one out of range, so both arguments have to
    // be checked.
    channels.Bind(static_cast<ShaderChannel>(kShaderChannelCount), kVertexCompVertex);
    EXPECT_EQ(channels, ChannelAssigns());
    // An input out of range reads as None, the same answer as for an input with nothing bound.
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompCount), kShaderChannelNone);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompNone), kShaderChannelNone);
}
} // namespace
} // namespace Tarne
