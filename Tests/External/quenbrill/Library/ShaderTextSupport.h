#pragma once
// Helpers of the shader language tests: the tokens of a text, and a parse with its errors.

#include "External/quenbrill/Library/ParseContext.h"
#include "External/quenbrill/Library/ShaderLexer.h"
#include "External/quenbrill/Library/ShaderParser.h"

#include <string>
#include <vector>

namespace Tarne::Quenbrill::TestSupport
{
struct LexedToken
{
    int token;
    std::string text; // identifiers, strings, property references
    int integer;      // enumerated words
    float number;
    int line; // the lexer's line once the token was read
};

struct LexResult
{
    std::vector<LexedToken> tokens; // up to, not including, the end token
    ShaderErrors errors;
    int endLine = 0;
};

inline LexResult Lex(const std::string& text)
{
    LexResult result;
    ParseContext& context = GetParseContext();
    context.errors = &result.errors;
    {
        ScopedTempStrings strings;
        BeginScan(text.data(), text.size());
        ShaderTokenValue value;
        for (int guard = 0; guard < 10000; ++guard)
        {
            const int token = NextToken(value);
            if (token == kTokenEnd)
                break;
            LexedToken lexed{token, value.text != nullptr ? value.text : "", value.integer, value.number, CurrentLine()};
            FreeTokenText(value.text);
            result.tokens.push_back(lexed);
        }
        result.endLine = CurrentLine();
        EndScan();
    }
    context.errors = nullptr;
    return result;
}

struct ParseResult
{
    std::unique_ptr<ParserShader> shader;
    ShaderErrors errors;

    const ParserSubShader& SubShader(size_t i) const { return *shader->subShaders.at(i); }
    const ParserPass& Pass(size_t subShader, size_t pass) const
    {
        return dynamic_cast<const ParserPass&>(*SubShader(subShader).passes.at(pass));
    }
    // Every entry as "line: message", in the set's order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const ShaderError& e : errors.GetErrors())
            out.push_back(std::to_string(e.line) + ": " + e.message);
        return out;
    }
};

inline ParseResult Parse(const std::string& text, int rendererKind = kRendererGLES20)
{
    ParseResult result;
    result.shader = ParseIntermediate(text.data(), text.size(), rendererKind, result.errors);
    return result;
}
} // namespace Tarne::Quenbrill::TestSupport

namespace Tarne::Quenbrill::TestSupport
{
// The built-in default shader's text, 150 characters.
constexpr const char kDefaultShaderText[] =
    "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off SetTexture[_Dummy] { "
    "constantColor (1,0,1,1) combine constant }}}\t \n}";
static_assert(sizeof(kDefaultShaderText) - 1 == 150);

// The sample project's shader texts, by file name under Tools/SampleProjectBuilder/Shaders.
constexpr const char* kSampleShaderFiles[] = {"Unlit-Texture", "Diffuse", "VertexLit", "Transparent-Diffuse"};
} // namespace Tarne::Quenbrill::TestSupport
