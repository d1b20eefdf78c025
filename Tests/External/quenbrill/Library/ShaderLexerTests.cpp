#include "Tests/External/quenbrill/Library/ShaderTextSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

namespace Tarne::Quenbrill
{
namespace
{
using TestSupport::Lex;
using TestSupport::LexedToken;

// A token as the tables below write it: Kind, Kind=value, Kind(text) or a quoted character.
std::string Describe(const LexedToken& t)
{
    struct Name
    {
        int token;
        const char* name;
        char value; // 'i' integer, 't' text, 'n' number, 0 none
    };
    static const Name kNames[] = {
        {kTokenIdent, "Ident", 't'}, {kTokenPropRef, "PropRef", 't'}, {kTokenString, "String", 't'},
        {kTokenNumber, "Number", 'n'}, {kTokenCompareFunction, "Compare", 'i'}, {kTokenOff, "Off", 0},
        {kTokenOn, "On", 0}, {kTokenZTest, "ZTest", 0}, {kTokenColorMask, "ColorMask", 0},
        {kTokenColorMaskBits, "Mask", 'i'}, {kTokenBlend, "Blend", 0}, {kTokenBlendFactor, "Factor", 'i'},
        {kTokenSetTexture, "SetTexture", 0}, {kTokenCombinerSource, "Source", 'i'}, {kTokenCombine, "Combine", 0},
        {kTokenBind, "Bind", 0}, {kTokenChannel, "Channel", 'i'}, {kTokenColor, "Color", 0},
        {kTokenShader, "Shader", 0}, {kTokenSubShader, "SubShader", 0}, {kTokenFog, "Fog", 0},
        {kTokenMode, "Mode", 0}, {kTokenFogMode, "FogMode", 'i'}, {kTokenColorMaterial, "ColorMaterial", 0},
        {kTokenColorMaterialMode, "CMMode", 'i'}, {kTokenTexDimension, "Dim", 'i'}, {kTokenTexGen, "TexGen", 0},
        {kTokenTexGenMode, "TexGenMode", 'i'}, {kTokenOne, "One", 0}, {kTokenDouble, "Double", 0},
        {kTokenRange, "Range", 0}, {kTokenCull, "Cull", 0}, {kTokenZWrite, "ZWrite", 0},
        {kTokenMatrix, "Matrix", 0}, {kTokenPass, "Pass", 0},
    };
    for (const Name& n : kNames)
        if (n.token == t.token)
        {
            std::ostringstream out;
            out << n.name;
            if (n.value == 'i')
                out << '=' << t.integer;
            else if (n.value == 't')
                out << '(' << t.text << ')';
            else if (n.value == 'n')
                out << '(' << t.number << ')';
            return out.str();
        }
    if (t.token > 0 && t.token < 256)
        return std::string("'") + static_cast<char>(t.token) + "'";
    return "token " + std::to_string(t.token);
}

std::string DescribeAll(const std::string& text)
{
    std::string out;
    for (const LexedToken& t : Lex(text).tokens)
        out += (out.empty() ? "" : " ") + Describe(t);
    return out;
}

TEST(ShaderLexerTest, StatesAndLongestMatchGiveTheseTokens)
{
    const struct
    {
        const char* text;
        const char* tokens;
    } kCases[] = {
        // Keywords ignore case and must be whole words.
        {"Shader SUBSHADER subshader Shaderx", "Shader SubShader SubShader Ident(Shaderx)"},
        // COMPARE: true is LEqual, off is Off, another word stays in the state as an identifier.
        {"ZTest true", "ZTest Compare=4"},
        {"ZTest off", "ZTest Off"},
        {"ZTest foo less", "ZTest Ident(foo) Compare=2"},
        // After the compare word INITIAL is back: true is On again.
        {"ZTest Greater true", "ZTest Compare=5 On"},
        // COLORMASK.
        {"ColorMask RGB0", "ColorMask Mask=14"},
        {"ColorMask 0", "ColorMask Mask=0"},
        {"ColorMask rgba", "ColorMask Mask=15"},
        {"ColorMask off", "ColorMask Ident(off)"},
        // The constant blend factors read as One and Zero.
        {"Blend one oneminusconstantalpha", "Blend Factor=1 Factor=0"},
        // Property references need the brackets right against the name.
        {"[_MainTex]", "PropRef(_MainTex)"},
        {"[ _MainTex]", "'[' Ident(_MainTex) ']'"},
        // A minus directly before digits or a point is part of the number.
        {"-1 - 1 -.5 .5 1. 1e3", "Number(-1) '-' Number(1) Number(-0.5) Number(0.5) Number(1) Number(1) Ident(e3)"},
        // Strings have no escapes.
        {"\"a\\\"b\"", "String(a\\) Ident(b) '\"'"},
        // "<source> alpha" with exactly one blank is one source.
        {"SetTexture previous alpha", "SetTexture Source=4"},
        {"SetTexture previous  alpha", "SetTexture Source=0 Ident(alpha)"},
        {"SetTexture one - texture alpha Double", "SetTexture One '-' Source=5 Double"},
        // The texture state lasts until a closing brace.
        {"SetTexture [_A] { combine texture } texture", "SetTexture PropRef(_A) '{' Combine Source=1 '}' Ident(texture)"},
        {"SetTexture [_A] texgen cubereflect texture", "SetTexture PropRef(_A) TexGen TexGenMode=4 Source=1"},
        // A texture dimension enters the texture state too.
        {"2D Matrix texture }", "Dim=2 Matrix Source=1 '}'"},
        // BIND: color is the channel; INITIAL it is the command.
        {"Bind \"color\", color color", "Bind String(color) ',' Channel=2 Color"},
        {"Bind \"v\", texcoord7 Bind \"v\", attr15", "Bind String(v) ',' Channel=12 Bind String(v) ',' Channel=28"},
        // FOG: range, mode and the fog modes, back to INITIAL at the brace.
        {"Fog { Mode exp2 Range 1, 2 } Range", "Fog '{' Mode FogMode=3 Range Number(1) ',' Number(2) '}' Range"},
        {"Fog { Mode global }", "Fog '{' Mode FogMode=-1 '}'"},
        // COLORMATERIAL skips everything up to its word.
        {"ColorMaterial $%\n AmbientAndDiffuse Cull", "ColorMaterial CMMode=2 Cull"},
        // Comments, nested block comments included.
        {"Cull // ZWrite\nZWrite", "Cull ZWrite"},
        {"Cull /* a /* b */ c */ ZWrite", "Cull ZWrite"},
        // Any other byte is a character token.
        {"Pass @", "Pass '@'"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(DescribeAll(c.text), c.tokens) << c.text;
}

TEST(ShaderLexerTest, CountsLinesThroughBreaksStringsCommentsAndDirectives)
{
    const struct
    {
        const char* text;
        int endLine; // the line once the whole text is read
    } kCases[] = {
        {"a\r\nb\n\rc\rd\ne", 5},
        {"\"one\ntwo\nthree\"", 3},
        {"/* a\n /* b\n */ c\n */", 4},
        {"/* \r\r */", 3},
        {"#line 120\nx", 120},
        {"#line 120\r\nx", 121},
        {"#line 1 2 0\nx", 120},
        {"#line\nx", 0},
        {"#warning check this\nx", 1},
        // Far too many digits saturate instead of overflowing the counter.
        {"#line 99999999999999999999999\nx", INT_MAX},
        {"#line 2147483648\nx", INT_MAX},
        // ... and so do the line breaks after the top of the range, in every construct.
        {"#line 2147483648\r\n\nx", INT_MAX},
        {"#line 2147483647\n/* a\r\r */ \"b\nc\" ColorMaterial\n emission", INT_MAX},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Lex(c.text).endLine, c.endLine) << c.text;

    // The line a token is read on.
    const auto lexed = Lex("a\n\"x\ny\" b\n#line 7\nc");
    ASSERT_EQ(lexed.tokens.size(), 4u);
    EXPECT_EQ(lexed.tokens[0].line, 1);
    EXPECT_EQ(lexed.tokens[1].line, 3);
    EXPECT_EQ(lexed.tokens[2].line, 3);
    EXPECT_EQ(lexed.tokens[3].line, 7);
}

TEST(ShaderLexerTest, DirectivesReportIntoTheErrorSet)
{
    const struct
    {
        const char* text;
        const char* message;
        int line;
        bool warning;
        size_t tokensAfter; // tokens read in all
    } kCases[] = {
        {"\n\n\n\n\n\n#warning check this\nCull", "check this", 7, true, 1},
        {"#error  bad thing\nCull", "bad thing", 1, false, 1},
        {"Cull\n#error\nZWrite", "Parse error: #error not terminated", 2, false, 1},
        {"#warning unterminated", "Parse error: #warning not terminated", 1, false, 0},
        {"Cull /* open\n", "Parse error: Block comment not closed (EOF in comment)", 2, false, 1},
        {"#line 12", "Parse error: EOF in #LINE directive", 1, false, 0},
    };
    for (const auto& c : kCases)
    {
        const auto lexed = Lex(c.text);
        ASSERT_EQ(lexed.errors.GetErrors().size(), 1u) << c.text;
        const ShaderError& e = lexed.errors.GetErrors()[0];
        EXPECT_EQ(e.message, c.message) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.warning, c.warning) << c.text;
        EXPECT_EQ(lexed.tokens.size(), c.tokensAfter) << c.text;
    }
}

TEST(ShaderLexerTest, ZeroByteEndsTheInput)
{
    const std::string text("Cull\0ZWrite", 11);
    EXPECT_EQ(Lex(text).tokens.size(), 1u);
}

// Fraction digits are weighted one by one, so a fraction far longer than a double's range of
// powers of ten still reads as the number it starts with.
TEST(ShaderNumbers, HundredsOfFractionDigitsGiveAFiniteNumber)
{
    const struct
    {
        std::string text;
        float value;
    } kCases[] = {
        {"0." + std::string(400, '5'), 5.0f / 9.0f},
        {"-1." + std::string(350, '9'), -2.0f},
        {"." + std::string(320, '0') + "7", 0.0f},
        {"12." + std::string(500, '0'), 12.0f},
    };
    for (const auto& c : kCases)
    {
        const std::vector<LexedToken> tokens = Lex(c.text).tokens;
        ASSERT_EQ(tokens.size(), 1u) << c.text.substr(0, 8);
        EXPECT_EQ(tokens[0].token, kTokenNumber);
        EXPECT_TRUE(std::isfinite(tokens[0].number)) << c.text.substr(0, 8);
        EXPECT_FLOAT_EQ(tokens[0].number, c.value) << c.text.substr(0, 8);
    }
}
} // namespace
} // namespace Tarne::Quenbrill
