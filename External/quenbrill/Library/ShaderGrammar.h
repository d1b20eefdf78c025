#pragma once
// The grammar of the shader language: reads the tokens of the scan in progress (ShaderLexer.h)
// and fills the parse context (ParseContext.h) with its actions. A predictive parser that accepts
// exactly the language of the LALR(1) grammar and runs its actions at the same tokens; no error
// recovery: the first token it cannot accept ends the parse.

namespace Tarne::Quenbrill
{
enum ShaderGrammarResult : int
{
    kGrammarAccepted = 0,
    kGrammarSyntaxError = 1,   // "Parse error: syntax error" at the current line
    kGrammarStackExhausted = 2, // "Parse error: memory exhausted"
};

// The parser stack's bound: nesting that would need more entries exhausts it.
constexpr int kGrammarMaxStackDepth = 10000;

ShaderGrammarResult RunShaderGrammar();
} // namespace Tarne::Quenbrill
