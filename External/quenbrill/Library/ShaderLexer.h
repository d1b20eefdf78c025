#pragma once
// The lexer of the shader language: a longest-match scanner with eight states. Some keywords
// switch it into a state with its own vocabulary (compare functions after ZTest, colour masks
// after ColorMask, ...), which it leaves after the token that ends the construct. Keywords match
// without regard to case and only as whole words; on equal length a keyword beats an identifier
// and a state's own word beats an INITIAL keyword. The scanner state, line and buffer are
// process-wide: one scan at a time, main thread only.
//
// Identifier, string and property-reference texts come from the parse's token-text area
// (ParseContext::tempStrings, which must exist while scanning); whoever consumes a token gives its
// text back with FreeTokenText.

#include <cstddef>

namespace Tarne::Quenbrill
{
enum ShaderToken : int
{
    kTokenEnd = 0,
    // 1-255: a character token, the byte itself.
    kTokenIdent = 258,
    kTokenPropRef,
    kTokenNumber,
    kTokenString,
    // Keywords of INITIAL.
    kTokenProperties,
    kTokenRange,
    kTokenBind,
    kTokenBindChannels,
    kTokenTags,
    kTokenLOD,
    kTokenShader,
    kTokenSubShader,
    kTokenCategory,
    kTokenFallback,
    kTokenDependency,
    kTokenCustomEditor,
    kTokenOn,
    kTokenOff,
    kTokenSeparateSpecular,
    kTokenOffset,
    kTokenName,
    kTokenZWrite,
    kTokenZTest,
    kTokenAlphaTest,
    kTokenFog,
    kTokenColorMask,
    kTokenAlphaToMask,
    kTokenCull,
    kTokenCullMode,
    kTokenMaterial,
    kTokenAmbient,
    kTokenDiffuse,
    kTokenSpecular,
    kTokenEmission,
    kTokenShininess,
    kTokenBlend,
    kTokenBlendFactor,
    kTokenBlendOp,
    kTokenBlendOperation,
    kTokenColorMaterial,
    kTokenColor,
    kTokenLighting,
    kTokenPass,
    kTokenGrabPass,
    kTokenUsePass,
    kTokenSetTexture,
    kTokenTexDimension,
    kTokenProgram,
    kTokenSubProgram,
    kTokenFloat,
    kTokenVector,
    kTokenMatrix,
    kTokenKeywords,
    kTokenConstBuffer,
    kTokenBindCB,
    kTokenSetBuffer,
    // Words of the other states.
    kTokenCompareFunction,
    kTokenColorMaskBits,
    kTokenMode,
    kTokenDensity,
    kTokenFogMode,
    kTokenColorMaterialMode,
    kTokenConstantColor,
    kTokenCombine,
    kTokenCombinerSource,
    kTokenOne,
    kTokenQuad,
    kTokenDouble,
    kTokenLerp,
    kTokenDot3,
    kTokenDot3rgba,
    kTokenLightmapMode,
    kTokenTexGen,
    kTokenTexGenMode,
    kTokenChannel,
};

enum ScanState : int
{
    kScanInitial,
    kScanCompare,
    kScanColorMask,
    kScanSetTexture,
    kScanFog,
    kScanColorMaterial,
    kScanTexGen,
    kScanBind,
};

// The semantic value of the last token: number for kTokenNumber, text for identifiers, strings
// and property references, integer for enumerated words (fog mode global is -1).
struct ShaderTokenValue
{
    float number = 0.0f;
    char* text = nullptr;
    int integer = 0;
};

// Copies length bytes of text (up to a zero byte, which ends the input) into a new scan buffer;
// line 1, state INITIAL.
void BeginScan(const char* text, size_t length);
// The next token kind; kTokenEnd at the end of input and after a lexical error, which is
// reported through ReportParseError.
int NextToken(ShaderTokenValue& value);
void EndScan();
int CurrentLine();
ScanState CurrentScanState();
void FreeTokenText(char* text);
} // namespace Tarne::Quenbrill
