#pragma once
// The 32-bit encoding of one texture stage's combiner (colour or alpha), produced by the texture-stage
// parser and read by both OpenGL ES devices: ES 1.1 maps it to GL_COMBINE state, ES 2.0 generates GLSL
// from it. Layout (bit 0 = least significant):
//   0-1   source of argument B          (CombinerSource)
//   2-7   operand of argument B         (CombinerOperand)
//   8-14  operation, when bit 15 is clear (CombinerOperation)
//   15    three-argument form; then
//           8-9   source of argument C
//           11-12 operand of argument C, stored as (operand - 1) / 2: alpha or one minus alpha only
//           13-14 function (CombinerThreeArgFunction)
//   16-17 source of argument A
//   18-23 operand of argument A
//   24-31 scale: 1, 2 or 4
// Readers take the raw field values; values outside the enumerations are possible in words from outside
// and each reader says what it does with them.

#include <cstdint>

namespace Tarne
{
enum CombinerSource
{
    kCombinerSourcePrevious = 0,
    kCombinerSourceTexture = 1,
    kCombinerSourceConstant = 2,
    kCombinerSourcePrimaryColor = 3,
};

enum CombinerOperand
{
    kCombinerOperandColor = 0,
    kCombinerOperandAlpha = 1,
    kCombinerOperandOneMinusColor = 2,
    kCombinerOperandOneMinusAlpha = 3,
};

enum CombinerOperation
{
    kCombinerReplace = 0,
    kCombinerModulate = 1,
    kCombinerAdd = 2,
    kCombinerAddSigned = 3,
    kCombinerSubtract = 4,
    kCombinerInterpolate = 5,
    kCombinerDot3Color = 6,
    kCombinerDot3ColorAlpha = 7,
};

// Functions of the three-argument form; 2 has no meaning.
enum CombinerThreeArgFunction
{
    kCombinerThreeArgInterpolate = 0,
    kCombinerThreeArgMultiplyAdd = 1,
    kCombinerThreeArgUnsupported = 2,
    kCombinerThreeArgMultiplySubtract = 3,
};

struct TextureCombinerWord
{
    // All bits set: the word of a stage never applied (caches start from it, so any real word differs).
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    uint32_t bits = kUnknown;

    constexpr int SourceA() const { return int((bits >> 16) & 0x3u); }
    constexpr int OperandA() const { return int((bits >> 18) & 0x3Fu); }
    constexpr int SourceB() const { return int(bits & 0x3u); }
    constexpr int OperandB() const { return int((bits >> 2) & 0x3Fu); }
    constexpr bool IsThreeArg() const { return (bits & 0x8000u) != 0; }
    // Meaningful when IsThreeArg() is false.
    constexpr int Operation() const { return int((bits >> 8) & 0x7Fu); }
    // Meaningful when IsThreeArg() is true.
    constexpr int SourceC() const { return int((bits >> 8) & 0x3u); }
    constexpr int OperandC() const { return int((bits >> 11) & 0x3u) * 2 + 1; }
    constexpr int ThreeArgFunction() const { return int((bits >> 13) & 0x3u); }
    constexpr int Scale() const { return int(bits >> 24); }

    // Two-argument form (argument B is ignored by replace).
    static constexpr TextureCombinerWord Make(CombinerOperation operation, CombinerSource sourceA,
                                              CombinerOperand operandA,
                                              CombinerSource sourceB = kCombinerSourcePrevious,
                                              CombinerOperand operandB = kCombinerOperandColor, int scale = 1)
    {
        return {ArgumentBits(sourceA, operandA, sourceB, operandB, scale) | (uint32_t(operation) & 0x7Fu) << 8};
    }

    // Three-argument form; operandC is kCombinerOperandAlpha or kCombinerOperandOneMinusAlpha.
    static constexpr TextureCombinerWord MakeThreeArg(CombinerThreeArgFunction function, CombinerSource sourceA,
                                                      CombinerOperand operandA, CombinerSource sourceB,
                                                      CombinerOperand operandB, CombinerSource sourceC,
                                                      CombinerOperand operandC, int scale = 1)
    {
        return {ArgumentBits(sourceA, operandA, sourceB, operandB, scale) | 0x8000u | (uint32_t(sourceC) & 0x3u) << 8 |
                (uint32_t(operandC >> 1) & 0x3u) << 11 | (uint32_t(function) & 0x3u) << 13};
    }

    friend constexpr bool operator==(TextureCombinerWord a, TextureCombinerWord b) { return a.bits == b.bits; }
    // Keys order words as unsigned numbers.
    friend constexpr bool operator<(TextureCombinerWord a, TextureCombinerWord b) { return a.bits < b.bits; }

private:
    static constexpr uint32_t ArgumentBits(CombinerSource sourceA, CombinerOperand operandA, CombinerSource sourceB,
                                           CombinerOperand operandB, int scale)
    {
        return (uint32_t(sourceB) & 0x3u) | (uint32_t(operandB) & 0x3Fu) << 2 | (uint32_t(sourceA) & 0x3u) << 16 |
               (uint32_t(operandA) & 0x3Fu) << 18 | (uint32_t(scale) & 0xFFu) << 24;
    }
};
static_assert(sizeof(TextureCombinerWord) == 4, "stored and compared as one 32-bit word");

static_assert(TextureCombinerWord::Make(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor,
                                        kCombinerSourcePrevious, kCombinerOperandColor, 2)
                  .bits == 0x02010100u);
static_assert(TextureCombinerWord::MakeThreeArg(kCombinerThreeArgMultiplySubtract, kCombinerSourceTexture,
                                                kCombinerOperandColor, kCombinerSourceConstant, kCombinerOperandAlpha,
                                                kCombinerSourcePrimaryColor, kCombinerOperandOneMinusAlpha)
                  .OperandC() == kCombinerOperandOneMinusAlpha);
} // namespace Tarne
