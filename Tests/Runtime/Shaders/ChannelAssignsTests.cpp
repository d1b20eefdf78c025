/*
 * Checks how mesh channels are looked up by name and bound to vertex inputs. ChannelAssigns keeps
 * a source for each target plus a bit map of the sources and one of the targets, and Bind updates
 * them together. The tests start from an empty object, bind step by step and read the maps back,
 * so the order of the Bind calls matters.
 */
#include "Runtime/Shaders/ChannelAssigns.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(ChannelAssigns, ShaderChannelFromNameMatchesWholeNamesWithoutCase)
{
    // The misses are near ones: a name one letter short, one letter long, and a texture coordinate
    // number that has no channel. Null gives none as well, which is why the failure message below
    // checks for it before printing.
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
        EXPECT_EQ(ShaderChannelFromName(c.name), c.expected) << (c.name != nullptr ? c.name : "(null)");
}

TEST(ChannelAssigns, StandardPairsStayDirectlyWiredAndOthersDoNot)
{
    ChannelAssigns channels;
    EXPECT_TRUE(channels.IsEmpty());
    EXPECT_TRUE(channels.IsDirectlyWired());
    for (int target = 0; target < kVertexCompCount; ++target)
        EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(target)), kShaderChannelNone);

    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    channels.Bind(kShaderChannelTexCoord1, kVertexCompTexCoord1);
    channels.Bind(kShaderChannelTangent, kVertexCompTexCoord2);
    EXPECT_TRUE(channels.IsDirectlyWired());
    // Six targets are set; bits 0 and 4 stay clear because nothing was bound to them.
    EXPECT_EQ(channels.GetTargetMap(), 0b11101110u);
    EXPECT_EQ(channels.GetSourceMap(), 0b111111u);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);

    // The first texture coordinates feeding a second unit is not the usual input.
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord1);
    // The target already had a source, so this Bind replaces it, and one unusual pair is enough to
    // lose direct wiring.
    EXPECT_FALSE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord1), kShaderChannelTexCoord0);
    // The replaced source keeps its bit: its data is still read for other inputs' layouts.
    EXPECT_EQ(channels.GetSourceMap(), 0b111111u);
}

TEST(ChannelAssigns, OutOfRangeBindsAreIgnored)
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelNone, kVertexCompVertex);
    channels.Bind(static_cast<ShaderChannel>(kShaderChannelCount), kVertexCompVertex);
    channels.Bind(kShaderChannelVertex, kVertexCompNone);
    channels.Bind(kShaderChannelVertex, kVertexCompCount);
    // Equality with a fresh object shows that a rejected Bind leaves no bit behind in either map,
    // even when the other argument was valid.
    EXPECT_EQ(channels, ChannelAssigns());
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompCount), kShaderChannelNone);

    // Attrib15 is a valid target, so the range check must not cut it off.
    channels.Bind(kShaderChannelTexCoord0, kVertexCompAttrib15);
    EXPECT_EQ(channels.GetTargetMap(), 1u << kVertexCompAttrib15);
    EXPECT_NE(channels, ChannelAssigns());
}
} // namespace
} // namespace Tarne
