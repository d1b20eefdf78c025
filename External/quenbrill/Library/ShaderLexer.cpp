/*
 * Turns shader source into tokens, one per NextToken call, from a copy of the text held in a
 * single file-wide scan. What a word means depends on the scan state: table rules match words by
 * state and may switch it, as "fog" does, and a closing brace leaves FOG and SETTEXTURE. BeginScan
 * must come first and EndScan last, and a second BeginScan replaces the running scan, so parses
 * cannot overlap. Token texts come from the parse context's tempStrings area, which must exist
 * before the first string, identifier or property reference is read.
 */
#include "External/quenbrill/Library/ShaderLexer.h"

#include "External/quenbrill/Library/ParseContext.h"
#include "Runtime/Utilities/StringUtility.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tarne::Quenbrill
{
namespace
{
constexpr int kKeepState = -1;

// One meaning of a word. Rules of the INITIAL vocabulary also serve TEXGEN and BIND (without
// their state change) unless excluded there.
struct WordRule
{
    // Written in lower case, because ScanWord lowers the input before the lookup. The lookup map
    // keeps views of these characters, so they must live as long as the table, as string literals
    // do.
    const char* word;
    int token;
    // Handed to the grammar as the token's integer. Its meaning depends on the token: 2 is "less"
    // for a compare function but "back" for a cull mode.
    int value;
    int next;          // state entered, kKeepState for none
    uint8_t states;    // bit per ScanState where this is the state's own word; 0 = INITIAL vocabulary
    bool notInTexGen;  // INITIAL vocabulary only: not recognised in TEXGEN and BIND
    bool notInBind;    // INITIAL vocabulary only: not recognised in BIND
};

// Works for state numbers 0 to 7 only. A higher one would be cut to 0 by the cast, and 0 in
// WordRule::states means the INITIAL vocabulary.
constexpr uint8_t Bit(ScanState s)
{
    return static_cast<uint8_t>(1u << s);
}

// The INITIAL vocabulary (states == 0).
constexpr WordRule I(const char* w, int token, int value = 0, int next = kKeepState)
{
    return {w, token, value, next, 0, false, false};
}
// INITIAL words that TEXGEN and BIND do not know.
constexpr WordRule IX(const char* w, int token, int value = 0, int next = kKeepState)
{
    return {w, token, value, next, 0, true, true};
}
// A state's own word.
constexpr WordRule S(uint8_t states, const char* w, int token, int value = 0, int next = kKeepState)
{
    return {w, token, value, next, states, false, false};
}

constexpr uint8_t kSetTex = Bit(kScanSetTexture);

// One word may appear once per state with different meanings: "one" is kTokenOne in SETTEXTURE and
// blend factor 1 in INITIAL. Several words may share a value, as "true" and "lequal" both give 4
// in COMPARE. If a word had two rules for the same state, the earlier one would win.
const WordRule kRules[] = {
    // COMPARE
    S(Bit(kScanCompare), "never", kTokenCompareFunction, 1, kScanInitial),
    S(Bit(kScanCompare), "less", kTokenCompareFunction, 2, kScanInitial),
    S(Bit(kScanCompare), "equal", kTokenCompareFunction, 3, kScanInitial),
    S(Bit(kScanCompare), "lequal", kTokenCompareFunction, 4, kScanInitial),
    S(Bit(kScanCompare), "greater", kTokenCompareFunction, 5, kScanInitial),
    S(Bit(kScanCompare), "notequal", kTokenCompareFunction, 6, kScanInitial),
    S(Bit(kScanCompare), "gequal", kTokenCompareFunction, 7, kScanInitial),
    S(Bit(kScanCompare), "always", kTokenCompareFunction, 8, kScanInitial),
    S(Bit(kScanCompare), "true", kTokenCompareFunction, 4, kScanInitial),
    S(Bit(kScanCompare), "off", kTokenOff, 0, kScanInitial),
    S(Bit(kScanCompare), "false", kTokenOff, 0, kScanInitial),
    // FOG
    S(Bit(kScanFog), "color", kTokenColor),
    S(Bit(kScanFog), "mode", kTokenMode),
    S(Bit(kScanFog), "density", kTokenDensity),
    S(Bit(kScanFog), "range", kTokenRange),
    S(Bit(kScanFog), "off", kTokenFogMode, 0),
    S(Bit(kScanFog), "linear", kTokenFogMode, 1),
    S(Bit(kScanFog), "exp", kTokenFogMode, 2),
    S(Bit(kScanFog), "exp2", kTokenFogMode, 3),
    S(Bit(kScanFog), "global", kTokenFogMode, -1),
    // COLORMATERIAL
    S(Bit(kScanColorMaterial), "emission", kTokenColorMaterialMode, 1, kScanInitial),
    S(Bit(kScanColorMaterial), "ambientanddiffuse", kTokenColorMaterialMode, 2, kScanInitial),
    // SETTEXTURE (the "<source> alpha" pairs are matched apart)
    S(kSetTex, "bind", kTokenBind),
    S(kSetTex, "settexture", kTokenSetTexture),
    S(kSetTex, "constantcolor", kTokenConstantColor),
    S(kSetTex, "combine", kTokenCombine),
    S(kSetTex, "previous", kTokenCombinerSource, 0),
    S(kSetTex, "texture", kTokenCombinerSource, 1),
    S(kSetTex, "constant", kTokenCombinerSource, 2),
    S(kSetTex, "primary", kTokenCombinerSource, 3),
    S(kSetTex, "one", kTokenOne),
    S(kSetTex, "quad", kTokenQuad),
    S(kSetTex, "double", kTokenDouble),
    S(kSetTex, "lerp", kTokenLerp),
    S(kSetTex, "dot3", kTokenDot3),
    S(kSetTex, "dot3rgba", kTokenDot3rgba),
    S(kSetTex, "lightmapmode", kTokenLightmapMode),
    S(kSetTex, "texgen", kTokenTexGen, 0, kScanTexGen),
    S(kSetTex, "2d", kTokenTexDimension, 2),
    S(kSetTex, "rect", kTokenTexDimension, 2),
    S(kSetTex, "3d", kTokenTexDimension, 3),
    S(kSetTex, "cube", kTokenTexDimension, 4),
    S(kSetTex, "any", kTokenTexDimension, 5),
    S(kSetTex, "float", kTokenFloat),
    S(kSetTex, "vector", kTokenVector),
    S(kSetTex, "matrix", kTokenMatrix),
    S(kSetTex, "keywords", kTokenKeywords),
    S(kSetTex, "constbuffer", kTokenConstBuffer),
    S(kSetTex, "bindcb", kTokenBindCB),
    S(kSetTex, "setbuffer", kTokenSetBuffer),
    // TEXGEN
    S(Bit(kScanTexGen), "spheremap", kTokenTexGenMode, 1, kScanSetTexture),
    S(Bit(kScanTexGen), "objectlinear", kTokenTexGenMode, 2, kScanSetTexture),
    S(Bit(kScanTexGen), "eyelinear", kTokenTexGenMode, 3, kScanSetTexture),
    S(Bit(kScanTexGen), "cubereflect", kTokenTexGenMode, 4, kScanSetTexture),
    S(Bit(kScanTexGen), "cubenormal", kTokenTexGenMode, 5, kScanSetTexture),
    // BIND
    S(Bit(kScanBind), "vertex", kTokenChannel, 1, kScanInitial),
    S(Bit(kScanBind), "color", kTokenChannel, 2, kScanInitial),
    S(Bit(kScanBind), "color0", kTokenChannel, 2, kScanInitial),
    S(Bit(kScanBind), "normal", kTokenChannel, 3, kScanInitial),
    S(Bit(kScanBind), "texcoord", kTokenChannel, 4, kScanInitial),
    // texcoord0-7 and attr0-15: kNumberedChannels.
    // INITIAL
    I("properties", kTokenProperties),
    I("range", kTokenRange),
    I("bind", kTokenBind, 0, kScanBind),
    I("bindchannels", kTokenBindChannels),
    I("tags", kTokenTags),
    I("lod", kTokenLOD),
    I("shader", kTokenShader),
    I("subshader", kTokenSubShader),
    I("category", kTokenCategory),
    I("fallback", kTokenFallback),
    I("dependency", kTokenDependency),
    I("customeditor", kTokenCustomEditor),
    I("on", kTokenOn),
    I("true", kTokenOn),
    I("off", kTokenOff),
    I("false", kTokenOff),
    I("separatespecular", kTokenSeparateSpecular),
    I("offset", kTokenOffset),
    I("name", kTokenName),
    I("zwrite", kTokenZWrite),
    I("ztest", kTokenZTest, 0, kScanCompare),
    I("alphatest", kTokenAlphaTest, 0, kScanCompare),
    I("fog", kTokenFog, 0, kScanFog),
    I("colormask", kTokenColorMask, 0, kScanColorMask),
    I("alphatomask", kTokenAlphaToMask),
    I("cull", kTokenCull),
    I("front", kTokenCullMode, 1),
    I("back", kTokenCullMode, 2),
    I("material", kTokenMaterial),
    I("ambient", kTokenAmbient),
    I("diffuse", kTokenDiffuse),
    I("specular", kTokenSpecular),
    I("emission", kTokenEmission),
    I("shininess", kTokenShininess),
    I("blend", kTokenBlend),
    I("zero", kTokenBlendFactor, 0),
    I("one", kTokenBlendFactor, 1),
    I("dstcolor", kTokenBlendFactor, 2),
    I("srccolor", kTokenBlendFactor, 3),
    I("oneminusdstcolor", kTokenBlendFactor, 4),
    I("srcalpha", kTokenBlendFactor, 5),
    I("oneminussrccolor", kTokenBlendFactor, 6),
    I("dstalpha", kTokenBlendFactor, 7),
    I("oneminusdstalpha", kTokenBlendFactor, 8),
    I("srcalphasaturate", kTokenBlendFactor, 9),
    I("oneminussrcalpha", kTokenBlendFactor, 10),
    // The constant factors read as One and Zero.
    I("constantcolor", kTokenBlendFactor, 1),
    I("oneminusconstantcolor", kTokenBlendFactor, 0),
    I("constantalpha", kTokenBlendFactor, 1),
    I("oneminusconstantalpha", kTokenBlendFactor, 0),
    I("blendop", kTokenBlendOp),
    I("add", kTokenBlendOperation, 0),
    I("sub", kTokenBlendOperation, 1),
    I("revsub", kTokenBlendOperation, 2),
    I("min", kTokenBlendOperation, 3),
    I("max", kTokenBlendOperation, 4),
    I("colormaterial", kTokenColorMaterial, 0, kScanColorMaterial),
    {"color", kTokenColor, 0, kKeepState, 0, false, true},
    I("lighting", kTokenLighting),
    I("pass", kTokenPass),
    I("grabpass", kTokenGrabPass),
    I("usepass", kTokenUsePass),
    IX("settexture", kTokenSetTexture, 0, kScanSetTexture),
    IX("2d", kTokenTexDimension, 2, kScanSetTexture),
    IX("rect", kTokenTexDimension, 2, kScanSetTexture),
    IX("3d", kTokenTexDimension, 3, kScanSetTexture),
    IX("cube", kTokenTexDimension, 4, kScanSetTexture),
    IX("any", kTokenTexDimension, 5, kScanSetTexture),
    I("program", kTokenProgram),
    I("subprogram", kTokenSubProgram),
    IX("float", kTokenFloat),
    IX("vector", kTokenVector),
    IX("matrix", kTokenMatrix),
    IX("keywords", kTokenKeywords),
    IX("constbuffer", kTokenConstBuffer),
    IX("bindcb", kTokenBindCB),
    IX("setbuffer", kTokenSetBuffer),
};

// The longest keyword has 21 characters; a longer word is an identifier.
constexpr size_t kMaxWordLength = 24;

// The numbered channel words of BIND: texcoord0-7 are targets 5-12, attr0-15 targets 13-28.
constexpr const char* kNumberedChannels[] = {
    "texcoord0", "texcoord1", "texcoord2", "texcoord3", "texcoord4", "texcoord5", "texcoord6", "texcoord7",
    "attr0", "attr1", "attr2", "attr3", "attr4", "attr5", "attr6", "attr7", "attr8", "attr9", "attr10",
    "attr11", "attr12", "attr13", "attr14", "attr15",
};

// The rules in a form that can be searched by word. The map stores indices rather than pointers,
// so it does not depend on where the vector keeps its elements; 16 bits limit the table to 65536
// rules.
struct WordTable
{
    std::vector<WordRule> rules;
    // Lower-case word -> indices into rules, state words first.
    std::unordered_map<std::string_view, std::vector<uint16_t>> byWord;
};

// Built on the first call and never changed afterwards, so the rule pointers that FindRule returns
// stay valid for the rest of the run.
const WordTable& GetWordTable()
{
    static const WordTable table = [] {
        WordTable t;
        t.rules.assign(std::begin(kRules), std::end(kRules));
        // The target comes from the position in the array, so its order matters: index 0,
        // "texcoord0", gives 5 and index 8, "attr0", gives 5 + 8 = 13.
        for (int i = 0; i < static_cast<int>(std::size(kNumberedChannels)); ++i)
            t.rules.push_back(S(Bit(kScanBind), kNumberedChannels[i], kTokenChannel, 5 + i, kScanInitial));
        // State words before INITIAL ones, so the first rule that applies wins.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < t.rules.size(); ++i)
                if ((t.rules[i].states != 0) == (pass == 0))
                    t.byWord[t.rules[i].word].push_back(static_cast<uint16_t>(i));
        return t;
    }();
    return table;
}

// Finds the meaning of a lower-case word in the given state, or null when the state does not know
// it; callers then fall back to an identifier or a number. "color" in BIND gives channel 2 by the
// state's own rule, while in TEXGEN, which has no such rule, it falls through to the INITIAL one.
const WordRule* FindRule(std::string_view lowerWord, ScanState state)
{
    const WordTable& table = GetWordTable();
    const auto found = table.byWord.find(lowerWord);
    if (found == table.byWord.end())
        return nullptr;
    for (uint16_t index : found->second)
    {
        const WordRule& rule = table.rules[index];
        if (rule.states != 0)
        {
            if ((rule.states & Bit(state)) != 0)
                return &rule;
            continue;
        }
        // INITIAL words are visible in INITIAL, TEXGEN and BIND only. In FOG, COMPARE or
        // SETTEXTURE a word such as "cull" finds no rule here and ends up as an identifier.
        if (state == kScanInitial || ((state == kScanTexGen || state == kScanBind) && !rule.notInTexGen &&
                                         !(state == kScanBind && rule.notInBind)))
            return &rule;
    }
    return nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
// '#' counts as a letter so that "#line", "#warning" and "#error" arrive as whole words in
// ScanWord. Any other word with a '#' is looked up and returned like an ordinary one.
bool IsIdentStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#';
}
bool IsIdentChar(char c)
{
    return IsIdentStart(c) || IsDigit(c);
}
// '0' belongs to the set but adds no bit in MaskBit, so a mask of "0" yields 0, which writes no
// channel.
bool IsMaskChar(char c)
{
    switch (c)
    {
    case '0': case 'a': case 'A': case 'b': case 'B': case 'g': case 'G': case 'r': case 'R': return true;
    default: return false;
    }
}
int MaskBit(char c)
{
    switch (ToLower(c))
    {
    case 'a': return 1;
    case 'b': return 2;
    case 'g': return 4;
    case 'r': return 8;
    default: return 0;
    }
}

// The scan of the parse in progress. The buffer ends in two zero bytes, so looking one byte
// ahead never leaves it; the input ends at the first zero byte.
struct Scanner
{
    std::vector<char> buffer;
    const char* p = nullptr;
    int line = 1;
    ScanState state = kScanInitial;
};
Scanner s_Scan;

// Line breaks count on from a #line number that may sit at the top of the range: saturate.
void CountLines(Scanner& s, int lines = 1)
{
    // The comparison subtracts from INT_MAX instead of adding to the line, because the addition
    // itself could overflow a signed int.
    s.line = s.line > INT_MAX - lines ? INT_MAX : s.line + lines;
}

// Length of the line break at p (\r\n, \n\r, \r, \n), 0 when none.
size_t LineBreakLength(const char* p)
{
    // A two-character break counts as one line, while "\n\n" is two breaks found by two calls.
    if (*p == '\r')
        return p[1] == '\n' ? 2 : 1;
    if (*p == '\n')
        return p[1] == '\r' ? 2 : 1;
    return 0;
}

// Length of the number at p: -?digits(.digits*)? or -?.digits; 0 when none.
size_t NumberLength(const char* p)
{
    // Measures without converting. "1." has length 2, "-.5" has length 3, and "1.2.3" stops after
    // "1.2" and leaves ".3" for the next token. A lone "-" or "." gives 0 and becomes a character
    // token in ScanOne.
    const char* q = p;
    if (*q == '-')
        ++q;
    if (IsDigit(*q))
    {
        while (IsDigit(*q))
            ++q;
        if (*q == '.')
            for (++q; IsDigit(*q); ++q)
            {
            }
        return static_cast<size_t>(q - p);
    }
    if (*q == '.' && IsDigit(q[1]))
    {
        for (++q; IsDigit(*q); ++q)
        {
        }
        return static_cast<size_t>(q - p);
    }
    return 0;
}

size_t WordLength(const char* p)
{
    const char* q = p;
    while (IsIdentChar(*q))
        ++q;
    return static_cast<size_t>(q - p);
}

// Token texts live in the parse's token-text area; null when it cannot serve the size.
char* AllocateText(const char* from, size_t length)
{
    // The text belongs to this area, not to the scanner, so it outlives EndScan. A caller that is
    // done with it gives it back through FreeTokenText.
    StackAllocator* area = GetParseContext().tempStrings.get();
    if (area == nullptr)
        return nullptr;
    char* text = static_cast<char*>(area->Allocate(length + 1, 1));
    if (text == nullptr)
        return nullptr;
    std::memcpy(text, from, length);
    text[length] = '\0';
    return text;
}

// A failed allocation is reported and then ends the input for the grammar. kTokenEnd therefore
// also stands for a scan error, and only the reported message tells the two apart.
int TextToken(int token, const char* from, size_t length, ShaderTokenValue& value)
{
    value.text = AllocateText(from, length);
    if (value.text == nullptr)
    {
        ReportParseError("memory exhausted");
        return kTokenEnd;
    }
    return token;
}

// #line: the line becomes the number that follows; digits past the 255th end it, and a value
// beyond the 32-bit range saturates.
bool ScanLineDirective()
{
    Scanner& s = s_Scan;
    long long number = 0;
    int digits = 0;
    for (;;)
    {
        const char c = *s.p;
        if (c == '\0')
        {
            ReportParseError("EOF in #LINE directive");
            return false;
        }
        ++s.p;
        if (c == ' ' || c == '\t')
            continue;
        if (IsDigit(c) && digits < 255)
        {
            ++digits;
            // Growth stops once the value has passed INT_MAX. The last step multiplies at most
            // 2147483647 by ten, which fits easily in a long long, and further digits are read but
            // no longer added.
            if (number <= INT_MAX)
                number = number * 10 + (c - '0');
            continue;
        }
        break;
    }
    s.line = number > INT_MAX ? INT_MAX : static_cast<int>(number);
    return true;
}

// Records the rest of the line as a warning or an error. Both return true, so the parse goes on
// after "#error" as well; false is kept for a directive with no text or one that runs into the end
// of the input.
bool ScanMessageDirective(bool warning)
{
    Scanner& s = s_Scan;
    const char* notTerminated = warning ? "#warning not terminated" : "#error not terminated";
    while (*s.p == ' ' || *s.p == '\t')
        ++s.p;
    const char* start = s.p;
    while (*s.p != '\0' && *s.p != '\n' && *s.p != '\r')
        ++s.p;
    if (*s.p == '\0' || s.p == start)
    {
        ReportParseError(notTerminated);
        return false;
    }
    // The message is dropped when the context has no error list, but the scan continues just the
    // same.
    if (ShaderErrors* errors = GetParseContext().errors)
        AddShaderError(*errors, std::string(start, s.p), s.line, warning, false);
    ++s.p; // the line break, without counting it
    return true;
}

// Nested block comments, from just after the opening "/*".
bool SkipBlockComment()
{
    Scanner& s = s_Scan;
    int depth = 1;
    // A "next character" read below is consumed without meaning unless said otherwise; the end of
    // the input is never consumed.
    auto next = []() -> char { return *s_Scan.p != '\0' ? *s_Scan.p++ : '\0'; };
    for (;;)
    {
        const char c = next();
        if (c == '\0')
        {
            ReportParseError("Block comment not closed (EOF in comment)");
            return false;
        }
        if (c == '\n')
            CountLines(s);
        else if (c == '\r')
        {
            CountLines(s);
            // "\r\n" is one line, because this read swallows the "\n"; "\r\r" is two.
            if (next() == '\r')
                CountLines(s);
        }
        else if (c == '*')
        {
            char after = next();
            while (after == '*')
                after = next();
            if (after == '/')
            {
                if (--depth == 0)
                    return true;
                if (next() == '*')
                    ++depth;
            }
        }
        else if (c == '/')
        {
            if (next() == '*')
                ++depth;
        }
    }
}

// Replaces the normal scan while the state is COLORMATERIAL. It steps over everything, tokens and
// comments alike, until one of the two mode words appears in any letter case, then returns to
// INITIAL. Without such a word it reaches the end of the input and returns kTokenEnd.
int ScanColorMaterial(ShaderTokenValue& value)
{
    Scanner& s = s_Scan;
    for (;;)
    {
        if (*s.p == '\0')
            return kTokenEnd;
        if (const size_t br = LineBreakLength(s.p))
        {
            s.p += br;
            CountLines(s);
            continue;
        }
        for (const char* word : {"emission", "ambientanddiffuse"})
        {
            const size_t length = std::strlen(word);
            size_t i = 0;
            // Needs no length check: the zero byte at the end of the buffer matches no letter of
            // the word, so the comparison stops there.
            while (i < length && ToLower(s.p[i]) == word[i])
                ++i;
            if (i == length)
            {
                s.p += length;
                // The result is used without a null check, so both words listed in this loop must
                // keep their COLORMATERIAL rules in kRules.
                value.integer = FindRule(word, kScanColorMaterial)->value;
                s.state = kScanInitial;
                return kTokenColorMaterialMode;
            }
        }
        ++s.p;
    }
}

// The token of a matched word that ends at end. An INITIAL word changes the state only in INITIAL
// (TEXGEN and BIND know it without its state change).
int ApplyRule(const WordRule& rule, const char* end, ShaderTokenValue& value)
{
    s_Scan.p = end;
    value.integer = rule.value;
    // "fog" read in TEXGEN still returns kTokenFog but leaves the state at TEXGEN, whereas
    // TEXGEN's own "spheremap" moves to SETTEXTURE.
    if (rule.next != kKeepState && (rule.states != 0 || s_Scan.state == kScanInitial))
        s_Scan.state = static_cast<ScanState>(rule.next);
    return rule.token;
}

// The word of a known rule, or an identifier. length is the identifier's run.
int ScanWord(const char* start, size_t length, ShaderTokenValue& value)
{
    Scanner& s = s_Scan;
    // Longer words skip this whole block and become identifiers, so a new keyword above the limit
    // would never match until the limit is raised.
    if (length <= kMaxWordLength)
    {
        char lower[kMaxWordLength + 1];
        for (size_t i = 0; i < length; ++i)
            lower[i] = ToLower(start[i]);
        lower[length] = '\0';
        const std::string_view word(lower, length);
        if (s.state != kScanColorMaterial)
        {
            if (word == "#line" || word == "#warning" || word == "#error")
            {
                s.p = start + length;
                const bool ok = word == "#line" ? ScanLineDirective() : ScanMessageDirective(word == "#warning");
                return ok ? -1 : kTokenEnd;
            }
        }
        // "<source> alpha" with exactly one blank is one token, longer than the word alone.
        if (s.state == kScanSetTexture && start[length] == ' ' &&
            (word == "previous" || word == "texture" || word == "constant" || word == "primary"))
        {
            const char* second = start + length + 1;
            if (ToLower(second[0]) == 'a' && ToLower(second[1]) == 'l' && ToLower(second[2]) == 'p' &&
                ToLower(second[3]) == 'h' && ToLower(second[4]) == 'a')
            {
                s.p = second + 5;
                // The alpha variants sit four above the plain sources: "texture" is 1 and "texture
                // alpha" is 5. With two blanks the plain source is returned and "alpha" is scanned
                // as the next word.
                value.integer = FindRule(word, kScanSetTexture)->value + 4;
                return kTokenCombinerSource;
            }
        }
        if (const WordRule* rule = FindRule(word, s.state))
            return ApplyRule(*rule, start + length, value);
    }
    s.p = start + length;
    // Copied from the input rather than from the lowered buffer, so identifiers keep their
    // spelling.
    return TextToken(kTokenIdent, start, length, value);
}

// One token or nothing (-1: skipped text, scan on).
int ScanOne(ShaderTokenValue& value)
{
    Scanner& s = s_Scan;
    const char* const p = s.p;
    const char c = *p;
    // The position does not move at the end, so further calls return kTokenEnd again.
    if (c == '\0')
        return kTokenEnd;
    if (c == ' ' || c == '\t')
    {
        ++s.p;
        return -1;
    }
    if (const size_t br = LineBreakLength(p))
    {
        s.p += br;
        CountLines(s);
        return -1;
    }
    if (c == '/' && p[1] == '/')
    {
        s.p += 2;
        // Stops in front of the line break, which the next round then counts.
        while (*s.p != '\0' && *s.p != '\n' && *s.p != '\r')
            ++s.p;
        return -1;
    }
    if (c == '/' && p[1] == '*')
    {
        s.p += 2;
        return SkipBlockComment() ? -1 : kTokenEnd;
    }
    if (c == '"')
    {
        const char* q = p + 1;
        int lines = 0;
        while (*q != '\0' && *q != '"')
        {
            if (const size_t br = LineBreakLength(q))
            {
                q += br;
                ++lines;
            }
            else
                ++q;
        }
        // Position and line count change only once the closing quote is found. There are no
        // escapes: the text is everything between the quotes, line breaks included.
        if (*q == '"')
        {
            s.p = q + 1;
            CountLines(s, lines);
            return TextToken(kTokenString, p + 1, static_cast<size_t>(q - p - 1), value);
        }
        // No closing quote: the quote alone is a character token.
    }
    // "[_Color]" gives the text "_Color". If blanks or other characters stand inside the brackets,
    // the '[' is returned as a plain character token.
    if (c == '[' && IsIdentStart(p[1]))
    {
        const size_t length = WordLength(p + 1);
        if (p[1 + length] == ']')
        {
            s.p = p + length + 2;
            return TextToken(kTokenPropRef, p + 1, length, value);
        }
    }
    if (s.state == kScanColorMask && IsMaskChar(c))
    {
        size_t run = 0;
        int bits = 0;
        for (; IsMaskChar(p[run]); ++run)
            bits |= MaskBit(p[run]);
        const size_t rival = IsDigit(c) ? NumberLength(p) : WordLength(p);
        // The mask wins only if no longer word or number starts here. "RGB" runs 3 against a word
        // of 3 and gives 8 + 4 + 2 = 14; "rgbx" runs 3 against 4 and is scanned as a word, and the
        // state stays COLORMASK.
        if (run >= rival)
        {
            s.p = p + run;
            value.integer = bits;
            s.state = kScanInitial;
            return kTokenColorMaskBits;
        }
    }
    if (const size_t length = NumberLength(p))
    {
        // "2d" and "3d" are longer than the digit before them.
        if (length == 1 && (c == '2' || c == '3') && ToLower(p[1]) == 'd')
        {
            const char word[3] = {c, 'd', '\0'};
            // In a state without the word, such as FOG, "2d" falls through and is read as the
            // number 2 followed by the identifier "d".
            if (const WordRule* rule = FindRule(word, s.state))
                return ApplyRule(*rule, p + 2, value);
        }
        value.number = SimpleStringToFloat(p, nullptr);
        s.p = p + length;
        return kTokenNumber;
    }
    if (IsIdentStart(c))
        return ScanWord(p, WordLength(p), value);
    s.p = p + 1;
    if (c == '}' && (s.state == kScanFog || s.state == kScanSetTexture))
        s.state = kScanInitial;
    // The cast keeps bytes above 127 positive. Where char is signed, byte 255 would otherwise be
    // -1, which NextToken takes as skipped text.
    return static_cast<unsigned char>(c);
}
} // namespace

// Takes a copy, so the caller may release the text at once. It need not end in a zero byte, a null
// text scans as empty, and an embedded zero byte cuts the input short.
void BeginScan(const char* text, size_t length)
{
    const size_t used = text != nullptr ? strnlen(text, length) : 0;
    s_Scan.buffer.assign(text, text + used);
    s_Scan.buffer.push_back('\0');
    s_Scan.buffer.push_back('\0');
    // Set after both zero bytes are appended, because an append may move the buffer and leave the
    // pointer dangling.
    s_Scan.p = s_Scan.buffer.data();
    s_Scan.line = 1;
    s_Scan.state = kScanInitial;
}

int NextToken(ShaderTokenValue& value)
{
    // Cleared first so that the text pointer of the previous token is not mistaken for a new one.
    value.text = nullptr;
    // True before the first BeginScan and after EndScan, when there is no buffer to read.
    if (s_Scan.p == nullptr)
        return kTokenEnd;
    if (s_Scan.state == kScanColorMaterial)
        return ScanColorMaterial(value);
    int token;
    do
        token = ScanOne(value);
    while (token == -1);
    return token;
}

void EndScan()
{
    // Swapping with an empty vector releases the memory, which clear() would keep. Line and state
    // are left alone, so CurrentLine still answers after the scan has ended.
    std::vector<char>().swap(s_Scan.buffer);
    s_Scan.p = nullptr;
}

int CurrentLine()
{
    return s_Scan.line;
}

ScanState CurrentScanState()
{
    return s_Scan.state;
}

// Accepts null, and does nothing once the area is gone. Other pointers must come from a token of
// the same parse, since they are handed to the area that is current now.
void FreeTokenText(char* text)
{
    if (text == nullptr)
        return;
    if (StackAllocator* area = GetParseContext().tempStrings.get())
        area->Deallocate(text);
}
} // namespace Tarne::Quenbrill
