#include "Runtime/Utilities/GLSLUtilities.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace Tarne
{
int GLES2MaxVaryingVectors = 8;

namespace
{
constexpr size_t kNone = std::string::npos;

enum FogVariant
{
    kFogVariantMix = 0,
    kFogVariantPremultiplied = 1,
};

constexpr std::string_view kVertexDeclarations[] = {
    "uniform highp vec4 _tarne_FogParams;\nvarying lowp float _tarne_FogVar;\n",
    "uniform highp vec4 _tarne_FogParams;\nuniform lowp vec4 _tarne_FogColor;\n"
    "varying lowp vec4 _tarne_FogColorPreMul;\nvarying lowp vec4 _tarne_FogVar;\n",
};

constexpr std::string_view kFragmentDeclarations[] = {
    "uniform lowp vec4 _tarne_FogColor;\nvarying lowp float _tarne_FogVar;\n",
    "varying lowp vec4 _tarne_FogColorPreMul;\nvarying lowp vec4 _tarne_FogVar;\n",
};

// Indexed by variant, then by fog mode - 1.
constexpr std::string_view kVertexFogCode[2][3] = {
    {
        "  _tarne_FogVar = clamp (_tarne_FogParams.z * gl_Position.z + _tarne_FogParams.w, 0.0, 1.0);\n",
        "  float _patchFog = _tarne_FogParams.y * gl_Position.z;\n"
        "  _tarne_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
        "  float _patchFog = _tarne_FogParams.x * gl_Position.z;\n"
        "  _patchFog = _patchFog * _patchFog;\n"
        "  _tarne_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
    },
    {
        "  _tarne_FogVar = vec4(clamp (_tarne_FogParams.z * gl_Position.z + _tarne_FogParams.w, 0.0, 1.0)); "
        "_tarne_FogVar.a = 1.0;\n"
        "  _tarne_FogColorPreMul = _tarne_FogColor * (vec4(1.0)-_tarne_FogVar);\n",
        "  float _patchFog = _tarne_FogParams.y * gl_Position.z;\n"
        "  _tarne_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _tarne_FogVar.a = 1.0;\n"
        "  _tarne_FogColorPreMul = _tarne_FogColor * (vec4(1.0)-_tarne_FogVar);\n",
        "  float _patchFog = _tarne_FogParams.x * gl_Position.z;\n"
        "  _patchFog = _patchFog * _patchFog;\n"
        "  _tarne_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _tarne_FogVar.a = 1.0;\n"
        "  _tarne_FogColorPreMul = _tarne_FogColor * (vec4(1.0)-_tarne_FogVar);\n",
    },
};

// Followed by the output name and " = _patchFragColor;\n".
constexpr std::string_view kFogStatements[] = {
    "  _patchFragColor.rgb = mix (_tarne_FogColor.rgb, _patchFragColor.rgb, _tarne_FogVar); ",
    "  _patchFragColor = _patchFragColor * _tarne_FogVar + _tarne_FogColorPreMul; ",
};

constexpr std::string_view kPatchedOutput = "_patchFragColor";
constexpr std::string_view kOutputDeclaration = "lowp vec4 _patchFragColor;\n";

bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Just past the ';' that ends the statement containing `from` and past the line breaks after
// it; kNone when that is the end of the source, which leaves nowhere to insert.
size_t EndOfStatement(const std::string& source, size_t from)
{
    size_t pos = source.find(';', from);
    if (pos == kNone)
        return kNone;
    ++pos;
    while (pos < source.size() && (source[pos] == '\r' || source[pos] == '\n'))
        ++pos;
    return pos < source.size() ? pos : kNone;
}

// The first character of the statement that contains `pos`.
size_t StartOfStatement(const std::string& source, size_t pos)
{
    size_t start = pos == 0 ? kNone : source.find_last_of("{;", pos - 1);
    start = start == kNone ? 0 : start + 1;
    while (start < pos && IsSpace(source[start]))
        ++start;
    return start;
}

// Where the fog declarations go. GLSL wants #version first and every #extension before the first
// declaration, so the declarations follow the leading block of directives, blank lines and
// comments, after its last #version or #extension; an #extension inside a conditional takes the
// conditional's #endif along.
size_t DeclarationPoint(const std::string& source)
{
    size_t insertAt = 0;
    int depth = 0;
    bool endifPending = false;
    bool inComment = false;
    for (size_t pos = 0; pos < source.size();)
    {
        const size_t lineEnd = source.find('\n', pos);
        const size_t next = lineEnd == kNone ? source.size() : lineEnd + 1;
        std::string_view line(source.data() + pos, next - pos);
        pos = next;
        while (!line.empty() && IsSpace(line.front()))
            line.remove_prefix(1);

        if (inComment)
        {
            const size_t close = line.find("*/");
            if (close == std::string_view::npos)
                continue;
            inComment = false;
            line.remove_prefix(close + 2);
            while (!line.empty() && IsSpace(line.front()))
                line.remove_prefix(1);
        }
        if (line.empty() || StartsWith(line, "//"))
            continue;
        if (StartsWith(line, "/*"))
        {
            inComment = line.find("*/", 2) == std::string_view::npos;
            continue;
        }
        if (line.front() != '#')
            break; // the first line of code ends the directive block

        line.remove_prefix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        size_t wordLength = 0;
        while (wordLength < line.size() && IsIdentifierChar(line[wordLength]))
            ++wordLength;
        const std::string_view directive = line.substr(0, wordLength);
        if (directive == "version" || directive == "extension")
        {
            insertAt = next;
            endifPending = depth > 0;
        }
        else if (directive == "if" || directive == "ifdef" || directive == "ifndef")
        {
            ++depth;
        }
        else if (directive == "endif" && depth > 0)
        {
            --depth;
            if (endifPending && depth == 0)
            {
                insertAt = next;
                endifPending = false;
            }
        }
    }
    return insertAt;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to, size_t start)
{
    for (size_t pos = text.find(from, start); pos != kNone; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// The source with its comments blanked out (same length, line breaks kept), so that searches for
// braces and keywords do not stop inside a comment.
std::string WithoutComments(const std::string& source)
{
    std::string code = source;
    for (size_t i = 0; i + 1 < code.size(); ++i)
    {
        if (code[i] == '/' && code[i + 1] == '/')
        {
            while (i < code.size() && code[i] != '\n')
                code[i++] = ' ';
        }
        else if (code[i] == '/' && code[i + 1] == '*')
        {
            code[i] = code[i + 1] = ' ';
            for (i += 2; i < code.size() && !(code[i] == '*' && i + 1 < code.size() && code[i + 1] == '/'); ++i)
                if (code[i] != '\n')
                    code[i] = ' ';
            if (i < code.size())
                code[i] = code[i + 1] = ' ';
            ++i;
        }
    }
    return code;
}

size_t FindWord(const std::string& code, std::string_view word, size_t from, size_t to)
{
    for (size_t pos = code.find(word, from); pos != kNone && pos < to; pos = code.find(word, pos + 1))
    {
        const bool startsWord = pos == 0 || !IsIdentifierChar(code[pos - 1]);
        const bool endsWord = pos + word.size() >= code.size() || !IsIdentifierChar(code[pos + word.size()]);
        if (startsWord && endsWord)
            return pos;
    }
    return kNone;
}

size_t SkipSpaces(const std::string& code, size_t pos)
{
    while (pos < code.size() && IsSpace(code[pos]))
        ++pos;
    return pos;
}

// Applies fog once on every way out of main: before each return and before main's closing
// brace. A return becomes a block so that it still stands as one statement after an if.
bool ApplyFogOnMainExits(std::string& source, const std::string& fogStatement)
{
    const std::string code = WithoutComments(source);
    size_t bodyOpen = kNone;
    for (size_t name = FindWord(code, "main", 0, kNone); name != kNone;
         name = FindWord(code, "main", name + 1, kNone))
    {
        size_t pos = SkipSpaces(code, name + 4);
        if (pos >= code.size() || code[pos] != '(')
            continue;
        pos = code.find(')', pos);
        if (pos == kNone)
            return false;
        pos = SkipSpaces(code, pos + 1);
        if (pos < code.size() && code[pos] == '{')
        {
            bodyOpen = pos;
            break;
        }
    }
    if (bodyOpen == kNone)
        return false;

    size_t bodyClose = kNone;
    int depth = 0;
    for (size_t pos = bodyOpen; pos < code.size(); ++pos)
    {
        if (code[pos] == '{')
            ++depth;
        else if (code[pos] == '}' && --depth == 0)
        {
            bodyClose = pos;
            break;
        }
    }
    if (bodyClose == kNone)
        return false;

    struct Insertion
    {
        size_t at;
        std::string text;
    };
    std::vector<Insertion> insertions;
    for (size_t ret = FindWord(code, "return", bodyOpen, bodyClose); ret != kNone;
         ret = FindWord(code, "return", ret + 1, bodyClose))
    {
        const size_t end = code.find(';', ret);
        if (end == kNone || end > bodyClose)
            return false;
        insertions.push_back({ret, "{\n" + fogStatement});
        insertions.push_back({end + 1, " }"});
    }
    insertions.push_back({bodyClose, fogStatement});
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it)
        source.insert(it->at, it->text);
    return true;
}
} // namespace

bool PatchShaderForFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool premultiplied)
{
    const int variant = premultiplied ? kFogVariantPremultiplied : kFogVariantMix;

    const size_t fragmentDeclarationsAt = DeclarationPoint(fragmentSource);
    vertexSource.insert(DeclarationPoint(vertexSource), kVertexDeclarations[variant]);
    fragmentSource.insert(fragmentDeclarationsAt, kFragmentDeclarations[variant]);

    const size_t position = vertexSource.find("gl_Position");
    if (position == kNone)
        return false;
    const size_t vertexFogAt = EndOfStatement(vertexSource, position);
    if (vertexFogAt == kNone)
        return false;
    if (fogMode >= kFogPatchLinear && fogMode <= kFogPatchExp2)
        vertexSource.insert(vertexFogAt, kVertexFogCode[variant][fogMode - 1]);

    // A shader that writes gl_FragData[0] is patched on that name even if it mentions gl_FragColor.
    std::string_view output = "gl_FragData[0]";
    const size_t firstWrite = [&] {
        const size_t found = fragmentSource.find(output);
        if (found != kNone)
            return found;
        output = "gl_FragColor";
        return fragmentSource.find(output);
    }();
    if (firstWrite == kNone)
        return false;
    ReplaceAll(fragmentSource, output, kPatchedOutput, firstWrite);

    size_t statementEnd = EndOfStatement(fragmentSource, firstWrite);
    if (statementEnd == kNone)
        return false;
    std::string fogStatement(kFogStatements[variant]);
    fogStatement.append(output).append(" = _patchFragColor;\n");

    if (fragmentSource.find(kPatchedOutput, statementEnd) == kNone)
    {
        // One statement writes the output: the colour is declared as that statement opens and
        // fogged right after it.
        fragmentSource.insert(StartOfStatement(fragmentSource, firstWrite), kOutputDeclaration);
        statementEnd += kOutputDeclaration.size();
        fragmentSource.insert(statementEnd, fogStatement);
        return true;
    }

    // Later statements write the output too, maybe in other blocks or functions. Fogging after
    // the first alone would drop their writes, and a declaration inside the first one's block
    // would not reach them: the colour is declared with the fog names and fogged once on the
    // way out of main.
    fragmentSource.insert(fragmentDeclarationsAt + kFragmentDeclarations[variant].size(), kOutputDeclaration);
    return ApplyFogOnMainExits(fragmentSource, fogStatement);
}

bool CanUsePremultipliedFog(const std::string& vertexSource)
{
    int varyings = 0;
    for (size_t pos = vertexSource.find("varying "); pos != kNone; pos = vertexSource.find("varying ", pos + 1))
        ++varyings;
    return varyings + 2 <= GLES2MaxVaryingVectors;
}

bool IsUniformArrayName(const char* name, int length, int elementCount, bool* endsWithIndex)
{
    const bool indexed = name != nullptr && length >= 4 && std::memcmp(name + length - 3, "[0]", 3) == 0;
    if (endsWithIndex != nullptr)
        *endsWithIndex = indexed;
    return elementCount > 1 || indexed;
}
} // namespace Tarne
