/*
 * Reads the tokens of one shader text by recursive descent, with a single token of look-ahead, and
 * fills the ParserShader held by the shared ParseContext. Blocks push a copy of the render state,
 * commands write to the top of that stack, and a subshader or pass copies out what it needs before
 * the pop. Program blocks travel through the context's slots, from which a pass collects them at
 * its closing brace. A grammar failure unwinds the whole parse, while a bad index or an unknown
 * program kind is only reported and reading goes on, so an accepted result can still come with
 * reported errors.
 */
#include "External/quenbrill/Library/ShaderGrammar.h"

#include "External/quenbrill/Library/ParseContext.h"
#include "External/quenbrill/Library/ShaderLexer.h"
#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/StringUtility.h"

#include <climits>

namespace Tarne::Quenbrill
{
namespace
{
// Numbers of the text become 32-bit integers truncated toward zero; beyond the range they
// saturate (a plain conversion would be undefined).
int32_t TruncateToInt(float value)
{
    // Written as a negated comparison so that NaN, which fails any ordering test, lands here too;
    // NaN gives 0 and values at or below the lower bound give INT_MIN.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT_MIN;
    // INT_MAX has no exact float; 2147483648 is the first float above it, so anything that passes
    // this test fits the conversion below.
    if (value >= 2147483648.0f)
        return INT_MAX;
    // The fraction is dropped toward zero: 2.7 becomes 2 and -0.5 becomes 0, so -0.5 written as an
    // index counts as index 0 and not as a negative one.
    return static_cast<int32_t>(value);
}

// Returns the slot number of a program kind, or 0 for a text that names none. The match is exact,
// so upper case is not recognised.
int ProgramKind(const std::string& text)
{
    // Slot 0 has no name and doubles as the "not found" answer; the search starts at 1 because
    // comparing a std::string with a null pointer is undefined. The order here fixes which slot of
    // the context and of the pass a program ends up in.
    static constexpr const char* kKinds[kParserProgramSlots] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    for (int i = 1; i < kParserProgramSlots; ++i)
        if (text == kKinds[i])
            return i;
    return 0;
}

// Notional parser-stack entries of one nested Category (keyword, brace, its state, its commands
// and its items), measured against the stack's bound.
constexpr int kCategoryStackEntries = 5;
// Entries already counted before the first Category, so n nested ones stand at 6 + 5n: 11 for the
// first, 16 for one inside it.
constexpr int kShaderStackEntries = 6;

// One instance parses one text. Grammar methods answer false once parsing must stop, and callers
// pass that straight up without reading further. At and Accept are different: their false only
// means that another token is next, and nothing has been consumed.
class Grammar
{
public:
    // When parsing stops early the look-ahead may still own a text that nobody took; it is given
    // back here.
    ~Grammar()
    {
        if (m_HaveToken && m_Value.text != nullptr)
            FreeTokenText(m_Value.text);
    }

    ShaderGrammarResult Run()
    {
        // Depth is tracked by hand because the nesting of Category blocks is also the recursion
        // depth of this parser; the bound in Category() stops very deep input.
        m_Depth = kShaderStackEntries;
        // The method that failed has normally set the precise result already; this only covers a
        // false that came without one, and must not overwrite the stack-exhausted result.
        if (!Shader() && m_Result == kGrammarAccepted)
            m_Result = kGrammarSyntaxError;
        return m_Result;
    }

private:
    // Shared with the helpers called from here, such as PushState and TopState, which take no
    // context argument. Its shader must point to a tree before parsing starts.
    ParseContext& m_Context = GetParseContext();
    // The look-ahead: m_Value and m_Token describe a pending token only while m_HaveToken is true.
    ShaderTokenValue m_Value;
    int m_Token = kTokenEnd;
    bool m_HaveToken = false;
    // Goes up on entry to a Category and down on leaving it, so sibling categories do not add up;
    // only nesting counts.
    int m_Depth = 0;
    ShaderGrammarResult m_Result = kGrammarAccepted;

    // Reads from the lexer only when no token is pending, so calling it repeatedly is free and
    // returns the same token. The lexer therefore runs no further ahead than the last question
    // asked, which matters where CurrentLine() is used.
    int Peek()
    {
        if (!m_HaveToken)
        {
            m_Token = NextToken(m_Value);
            m_HaveToken = true;
        }
        return m_Token;
    }
    bool At(int token) { return Peek() == token; }
    // The lookahead is accepted; its text (if any) now belongs to the caller.
    ShaderTokenValue Take()
    {
        // Makes sure there is a token to hand out, even if the caller did not look first.
        Peek();
        m_HaveToken = false;
        ShaderTokenValue value = m_Value;
        // Leaves the text with one owner: from here on the caller must give it back with
        // FreeTokenText.
        m_Value.text = nullptr;
        return value;
    }
    // Reports, records the result and returns false, so that callers can write it as their return
    // statement. The offending token stays pending and the destructor releases its text.
    bool SyntaxError()
    {
        ReportParseError("syntax error");
        m_Result = kGrammarSyntaxError;
        return false;
    }
    // Expect and Accept drop what they take, a token text included.
    bool Expect(int token)
    {
        if (!At(token))
            return SyntaxError();
        FreeTokenText(Take().text);
        return true;
    }
    // For optional parts: a different token is not an error and stays pending for the next
    // question.
    bool Accept(int token)
    {
        if (!At(token))
            return false;
        FreeTokenText(Take().text);
        return true;
    }
    // Takes a text token, copying its text out of the token-text area and giving it back.
    bool ExpectText(int token, std::string& out)
    {
        if (!At(token))
            return SyntaxError();
        ShaderTokenValue value = Take();
        // The copy has to come before the text is given back; a string already in out is replaced,
        // so a repeated item keeps its last text.
        out.assign(value.text);
        FreeTokenText(value.text);
        return true;
    }
    bool ExpectNumber(float& out)
    {
        if (!At(kTokenNumber))
            return SyntaxError();
        out = Take().number;
        return true;
    }
    bool ExpectInt(int32_t& out)
    {
        float number;
        if (!ExpectNumber(number))
            return false;
        out = TruncateToInt(number);
        return true;
    }
    bool ExpectEnum(int token, int& out)
    {
        if (!At(token))
            return SyntaxError();
        out = Take().integer;
        return true;
    }
    // Stores the index of the interned property name, not the text, which is the form the state
    // values and texture stages hold.
    bool ExpectPropertyName(int32_t& out)
    {
        std::string name;
        if (!ExpectText(kTokenPropRef, name))
            return false;
        out = FastPropertyName(name.c_str()).index;
        return true;
    }

    // ---- values ----
    bool OnOff(bool& out)
    {
        if (Accept(kTokenOn))
            out = true;
        else if (Accept(kTokenOff))
            out = false;
        else
            return SyntaxError();
        return true;
    }
    // Either a literal number or a reference to a property. For a reference the literal part is 0
    // and the name index says where the value comes from.
    bool FloatValue(FloatVal& out)
    {
        if (At(kTokenNumber))
        {
            out = FloatVal(Take().number);
            return true;
        }
        int32_t name;
        if (!ExpectPropertyName(name))
            return false;
        out = FloatVal(0.0f, name);
        return true;
    }
    // Either one property reference for the whole colour or a tuple whose components may each be a
    // number or a reference of their own. A tuple of three gets 1 as its fourth component.
    bool ColorValue(VectorVal& out)
    {
        if (At(kTokenPropRef))
        {
            int32_t name;
            // The result can be ignored because the token was tested just above, so this cannot
            // fail.
            ExpectPropertyName(name);
            out = VectorVal(0, 0, 0, 0);
            out.name = name;
            return true;
        }
        VectorVal value(0, 0, 0, 1);
        if (!Expect('(') || !FloatValue(value.components[0]) || !Expect(',') || !FloatValue(value.components[1]) ||
            !Expect(',') || !FloatValue(value.components[2]))
            return false;
        if (Accept(',') && !FloatValue(value.components[3]))
            return false;
        if (!Expect(')'))
            return false;
        // Assigned only after the closing bracket, so a tuple that breaks off leaves the caller's
        // value as it was.
        out = value;
        return true;
    }
    // The tuple for property defaults: plain numbers only, no property references. (1, 0, 0)
    // yields 1, 0, 0, 1, since the fourth value is preset before reading.
    bool NumberTuple(float out[4])
    {
        out[3] = 1.0f;
        if (!Expect('(') || !ExpectNumber(out[0]) || !Expect(',') || !ExpectNumber(out[1]) || !Expect(',') ||
            !ExpectNumber(out[2]))
            return false;
        if (Accept(',') && !ExpectNumber(out[3]))
            return false;
        return Expect(')');
    }

    // ---- shader ----
    bool Shader()
    {
        // The grammar fills the tree in place, so after a failure it holds whatever was read up to
        // that point.
        ParserShader& shader = *m_Context.shader;
        if (!Expect(kTokenShader) || !ExpectText(kTokenString, shader.name))
            return false;
        // Published before the body is parsed, so the name is in the context by the time anything
        // inside the braces is read.
        m_Context.currentShaderName = shader.name;
        if (!Expect('{'))
            return false;
        // Properties may appear once and only first: ShaderItems() does not know the token, so a
        // later block would end the item list and fail at the closing brace.
        if (At(kTokenProperties) && !Properties(shader.properties))
            return false;
        if (!ShaderItems())
            return false;
        // The end token is required as well, so text after the closing brace of the shader is a
        // syntax error.
        return Expect('}') && Expect(kTokenEnd);
    }

    // Serves both the shader body and a Category body. It stops without error at the first token
    // that starts no item and leaves it pending; the caller decides whether that token is the
    // brace it needs. Everything read goes to the one shader, so the nesting of categories leaves
    // no trace in the lists.
    bool ShaderItems()
    {
        for (;;)
        {
            switch (Peek())
            {
            case kTokenCategory:
                if (!Category())
                    return false;
                break;
            case kTokenSubShader:
                if (!SubShader())
                    return false;
                break;
            case kTokenFallback:
                if (!Fallback())
                    return false;
                break;
            case kTokenDependency:
            {
                Take();
                std::string name, shaderName;
                if (!ExpectText(kTokenString, name) || !Expect('=') || !ExpectText(kTokenString, shaderName))
                    return false;
                // Appended without a search for the same name, so repeated dependencies are all
                // kept in the order of the text.
                m_Context.shader->dependencies.emplace_back(std::move(name), std::move(shaderName));
                break;
            }
            case kTokenCustomEditor:
                Take();
                if (!ExpectText(kTokenString, m_Context.shader->customEditor))
                    return false;
                break;
            default:
                return true;
            }
        }
    }

    bool Fallback()
    {
        Take();
        if (Accept(kTokenOff))
        {
            m_Context.shader->fallbackOff = true;
            return true;
        }
        if (!ExpectText(kTokenString, m_Context.shader->fallbackName))
            return false;
        // A number after the name is part of the syntax but has no effect; it is still checked to
        // be a number.
        if (Accept(','))
        {
            float ignored;
            return ExpectNumber(ignored);
        }
        return true;
    }

    // Groups subshaders under common state. State commands must come before the items, because
    // once ShaderItems() has begun a command ends the list and the closing brace is missed. What
    // is set here reaches the inner subshaders through the copies they push, and ends with the
    // block.
    bool Category()
    {
        Take();
        if (!Expect('{'))
            return false;
        m_Depth += kCategoryStackEntries;
        // Checked before the state is pushed and before recursing. This has its own result so that
        // callers can tell excessive nesting from malformed text.
        if (m_Depth > kGrammarMaxStackDepth)
        {
            ReportParseError("memory exhausted");
            m_Result = kGrammarStackExhausted;
            return false;
        }
        PushState();
        if (!StateCommands() || !ShaderItems() || !Expect('}'))
            return false;
        PopState();
        m_Depth -= kCategoryStackEntries;
        return true;
    }

    // Alternates state commands and passes. A command affects the passes after it, not those
    // already read, since each pass copied the state when it was parsed.
    bool SubShader()
    {
        Take();
        if (!Expect('{'))
            return false;
        PushState();
        auto subShader = std::make_unique<ParserSubShader>();
        // At least one pass item is required, and commands must be followed by one: after the last
        // pass only the closing brace is accepted, so a trailing state command is a syntax error.
        do
        {
            if (!StateCommands() || !PassItem(subShader->passes))
                return false;
        } while (!At('}'));
        Take();
        // Read at the closing brace, so tags and LOD given between two passes still count for the
        // whole subshader. This must happen before PopState() discards the copy.
        subShader->tags = TopState().tags;
        subShader->lod = TopState().lod;
        PopState();
        m_Context.shader->subShaders.push_back(std::move(subShader));
        return true;
    }

    // ---- properties ----
    bool Properties(std::vector<ParserProperty>& list)
    {
        Take();
        if (!Expect('{'))
            return false;
        while (At(kTokenPropRef) || At(kTokenIdent))
            if (!Property(list))
                return false;
        return Expect('}');
    }

    // Reads any number of attributes, then the name, the description and a type that decides how
    // the default is read. The type is only peeked at first, so an unknown one is still the
    // pending token when the error is reported.
    bool Property(std::vector<ParserProperty>& list)
    {
        int32_t attributes = 0;
        while (At(kTokenPropRef))
        {
            ShaderTokenValue value = Take();
            // Attributes combine as bits, so repeating one changes nothing. The flag is worked out
            // before the text is given back.
            attributes |= AttributeFlag(value.text);
            FreeTokenText(value.text);
        }
        std::string name, description;
        if (!ExpectText(kTokenIdent, name) || !Expect('(') || !ExpectText(kTokenString, description) ||
            !Expect(','))
            return false;
        const int type = Peek();
        // The preset 1 is the fourth component for a default tuple that lists only three.
        float values[4] = {0, 0, 0, 1};
        switch (type)
        {
        case kTokenColor:
        case kTokenVector:
            Take();
            if (!Expect(')') || !Expect('=') || !NumberTuple(values))
                return false;
            (type == kTokenColor ? AddColorProperty : AddVectorProperty)(list, std::move(name),
                std::move(description), attributes, values[0], values[1], values[2], values[3]);
            return true;
        case kTokenFloat:
            Take();
            if (!Expect(')') || !Expect('='))
                return false;
            // A property declared as a float but given a tuple as default is stored as a vector
            // property.
            if (At('('))
            {
                if (!NumberTuple(values))
                    return false;
                AddVectorProperty(list, std::move(name), std::move(description), attributes, values[0], values[1],
                    values[2], values[3]);
                return true;
            }
            if (!ExpectNumber(values[0]))
                return false;
            AddFloatProperty(list, std::move(name), std::move(description), attributes, values[0]);
            return true;
        case kTokenRange:
            Take();
            // The limits come first in the text and the default last, hence the odd slots: limits
            // 0 and 1 with default 0.5 give values[1] = 0, values[2] = 1, values[0] = 0.5. The
            // first closing bracket ends the range, the second the declaration. Whether the
            // default lies within the limits is not tested here.
            if (!Expect('(') || !ExpectNumber(values[1]) || !Expect(',') || !ExpectNumber(values[2]) ||
                !Expect(')') || !Expect(')') || !Expect('=') || !ExpectNumber(values[0]))
                return false;
            AddRangeProperty(list, std::move(name), std::move(description), attributes, values[0], values[1],
                values[2]);
            return true;
        case kTokenTexDimension:
        {
            ParserTexDefault texDefault;
            texDefault.dimension = Take().integer;
            if (!Expect(')') || !Expect('=') || !ExpectText(kTokenString, texDefault.textureName))
                return false;
            // The option block after the texture name may be left out altogether.
            if (Accept('{'))
            {
                if (!TextureOptions(texDefault))
                    return false;
            }
            AddTextureProperty(list, std::move(name), std::move(description), attributes, std::move(texDefault));
            return true;
        }
        default:
            return SyntaxError();
        }
    }

    // The caller has already taken the opening brace. Options come in any order and a repeated one
    // replaces the earlier value.
    bool TextureOptions(ParserTexDefault& texDefault)
    {
        for (;;)
        {
            switch (Peek())
            {
            case kTokenTexGen:
                Take();
                if (!ExpectEnum(kTokenTexGenMode, texDefault.texGen))
                    return false;
                break;
            case kTokenMatrix:
                Take();
                if (!ExpectText(kTokenPropRef, texDefault.matrixName))
                    return false;
                break;
            // These words are accepted among the options and have no effect on the property.
            case kTokenLightmapMode:
            case kTokenTexDimension:
                Take();
                break;
            default:
                return Expect('}');
            }
        }
    }

    // ---- passes ----
    bool PassItem(std::vector<std::unique_ptr<ParserBasePass>>& passes)
    {
        switch (Peek())
        {
        case kTokenPass: return Pass(passes);
        case kTokenGrabPass: return GrabPass(passes);
        case kTokenUsePass:
        {
            Take();
            auto pass = std::make_unique<ParserUsePass>();
            if (!ExpectText(kTokenString, pass->passName))
                return false;
            passes.push_back(std::move(pass));
            return true;
        }
        default: return SyntaxError();
        }
    }

    // State commands, programs included, come first and texture stages after them; a command
    // following a stage fails at the closing brace.
    bool Pass(std::vector<std::unique_ptr<ParserBasePass>>& passes)
    {
        Take();
        if (!Expect('{'))
            return false;
        PushState();
        // Program() stores into these shared slots, and it can also be reached from subshader or
        // category level. Emptying them first makes sure the pass collects only programs written
        // inside its own braces.
        for (auto& slot : m_Context.programs)
            slot.reset();
        auto pass = std::make_unique<ParserPass>();
        if (!StateCommands())
            return false;
        while (At(kTokenSetTexture))
            if (!TextureStage(pass->textureStages))
                return false;
        if (!Expect('}'))
            return false;
        // A full copy, so inherited values from the subshader and categories are already resolved
        // in the pass. It has to precede PopState().
        pass->state = TopState();
        for (int i = 0; i < kParserProgramSlots; ++i)
            pass->programs[i] = std::move(m_Context.programs[i]);
        PopState();
        passes.push_back(std::move(pass));
        return true;
    }

    // Takes tags, name and texture name in any order, each optional, so empty braces are valid. It
    // pushes no state: the tags go straight into the pass and nothing is inherited from the
    // enclosing blocks.
    bool GrabPass(std::vector<std::unique_ptr<ParserBasePass>>& passes)
    {
        Take();
        if (!Expect('{'))
            return false;
        auto pass = std::make_unique<ParserGrabPass>();
        for (;;)
        {
            if (At(kTokenTags))
            {
                if (!TagsBlock(pass->tags))
                    return false;
            }
            else if (Accept(kTokenName))
            {
                if (!ExpectText(kTokenString, pass->name))
                    return false;
                // Pass names are stored in upper case here and in the Name state command, so the
                // case used in the text does not matter for these stored names.
                pass->name = ToUpperString(pass->name);
            }
            else if (At(kTokenString))
                ExpectText(kTokenString, pass->textureName);
            else
                break;
        }
        if (!Expect('}'))
            return false;
        passes.push_back(std::move(pass));
        return true;
    }

    // ---- state commands ----
    bool StateCommands()
    {
        for (;;)
        {
            const int token = Peek();
            bool ok;
            switch (token)
            {
            // This list decides what counts as a command and StateCommand() handles it; a new
            // command must be added to both. Missing here, its token would end the loop; missing
            // there, it would be a syntax error.
            case kTokenLOD:
            case kTokenName:
            case kTokenTags:
            case kTokenBindChannels:
            case kTokenMaterial:
            case kTokenFog:
            case kTokenColor:
            case kTokenLighting:
            case kTokenSeparateSpecular:
            case kTokenAlphaToMask:
            case kTokenZWrite:
            case kTokenZTest:
            case kTokenAlphaTest:
            case kTokenCull:
            case kTokenBlend:
            case kTokenBlendOp:
            case kTokenColorMask:
            case kTokenColorMaterial:
            case kTokenOffset:
            case kTokenProgram: ok = StateCommand(token); break;
            default: return true;
            }
            if (!ok)
                return false;
        }
    }

    bool StateCommand(int token)
    {
        Take();
        // Stays valid while Material or Fog pushes another state, because the stack holds pointers
        // and not the states themselves.
        ParserState& state = TopState();
        switch (token)
        {
        case kTokenLOD: return ExpectInt(state.lod);
        case kTokenName:
            if (!ExpectText(kTokenString, state.name))
                return false;
            state.name = ToUpperString(state.name);
            return true;
        case kTokenTags: return TagsBlockAfterKeyword(state.tags);
        case kTokenBindChannels: return BindChannels(state);
        case kTokenMaterial: return MaterialBlock();
        case kTokenFog: return FogBlock();
        case kTokenColor: return ColorValue(state.color);
        case kTokenLighting: return OnOff(state.lighting);
        case kTokenSeparateSpecular: return OnOff(state.separateSpecular);
        case kTokenAlphaToMask: return OnOff(state.alphaToMask);
        case kTokenZWrite: return OnOff(state.zWrite);
        case kTokenZTest:
            // Off is a token of its own and not one of the enum values, so it is tried before the
            // comparison function, as for AlphaTest and Cull below.
            if (Accept(kTokenOff))
            {
                state.zTest = 0;
                return true;
            }
            return ExpectEnum(kTokenCompareFunction, state.zTest);
        case kTokenAlphaTest:
            if (Accept(kTokenOff))
            {
                state.alphaTest = 0;
                return true;
            }
            // A comparison function must be followed by its reference value, which may be a
            // property. With Off there is none, and the earlier reference stays.
            return ExpectEnum(kTokenCompareFunction, state.alphaTest) && FloatValue(state.alphaRef);
        case kTokenCull:
            if (Accept(kTokenOff))
            {
                state.cull = 0;
                return true;
            }
            return ExpectEnum(kTokenCullMode, state.cull);
        case kTokenBlend: return Blend(state);
        case kTokenBlendOp:
            if (!ExpectEnum(kTokenBlendOperation, state.blendOp))
                return false;
            // The alpha operation follows the colour one unless a second is written after a comma.
            // This also overrides an alpha operation inherited from an enclosing block.
            state.blendOpAlpha = state.blendOp;
            return !Accept(',') || ExpectEnum(kTokenBlendOperation, state.blendOpAlpha);
        case kTokenColorMask: return ExpectEnum(kTokenColorMaskBits, state.colorMask);
        case kTokenColorMaterial: return ExpectEnum(kTokenColorMaterialMode, state.colorMaterial);
        case kTokenOffset:
        {
            float factor, units;
            if (!ExpectNumber(factor) || !Expect(',') || !ExpectNumber(units))
                return false;
            // Both numbers are read before either is stored. Unlike most values here they must be
            // literals, not property references.
            state.offsetFactor = factor;
            state.offsetUnits = units;
            return true;
        }
        case kTokenProgram: return Program();
        default: return SyntaxError();
        }
    }

    // One pair of factors serves colour and alpha; a second pair after a comma is for alpha alone.
    // The state is written only when all of it has been read.
    bool Blend(ParserState& state)
    {
        if (Accept(kTokenOff))
        {
            state.srcBlend = state.srcBlendAlpha = 1;
            state.dstBlend = state.dstBlendAlpha = 0;
            return true;
        }
        int src, dst;
        if (!ExpectEnum(kTokenBlendFactor, src) || !ExpectEnum(kTokenBlendFactor, dst))
            return false;
        int srcAlpha = src, dstAlpha = dst;
        if (Accept(',') && (!ExpectEnum(kTokenBlendFactor, srcAlpha) || !ExpectEnum(kTokenBlendFactor, dstAlpha)))
            return false;
        state.srcBlend = src;
        state.dstBlend = dst;
        state.srcBlendAlpha = srcAlpha;
        state.dstBlendAlpha = dstAlpha;
        return true;
    }

    bool TagText(std::string& out)
    {
        if (At(kTokenIdent))
            return ExpectText(kTokenIdent, out);
        return ExpectText(kTokenString, out);
    }

    bool TagsBlock(ShaderTagMap& target)
    {
        Take();
        return TagsBlockAfterKeyword(target);
    }

    // Within one block a repeated name keeps its last value; the block then adds only names the
    // target does not hold yet, so a tag inherited from an enclosing block is never replaced.
    bool TagsBlockAfterKeyword(ShaderTagMap& target)
    {
        if (!Expect('{'))
            return false;
        ShaderTagMap block;
        while (At(kTokenIdent) || At(kTokenString))
        {
            // The value must be of the same kind as the name: a quoted name needs a quoted value
            // and a bare name a bare one.
            const int kind = Peek();
            std::string name, value;
            if (!TagText(name) || !Expect('=') || !ExpectText(kind, value))
                return false;
            block[GetShaderTagID(name.c_str())] = GetShaderTagID(value.c_str());
        }
        if (!Expect('}'))
            return false;
        // emplace does nothing for a name already present. So if the subshader set a tag, a pass
        // inside it that gives the same tag another value keeps the subshader's.
        for (const auto& [name, value] : block)
            target.emplace(name, value);
        return true;
    }

    bool BindChannels(ParserState& state)
    {
        if (!Expect('{'))
            return false;
        // Collected apart from the state and merged only after the closing brace. The loop asks
        // for at least one Bind, so an empty block is a syntax error.
        ParserBindings bindings;
        do
        {
            std::string source;
            int target;
            if (!Expect(kTokenBind) || !ExpectText(kTokenString, source) || !Expect(',') ||
                !ExpectEnum(kTokenChannel, target))
                return false;
            BindChannel(bindings, GetSourceChannel(source.c_str()), target, true, m_Context.errors, CurrentLine());
        } while (!At('}'));
        Take();
        MergeBindings(state.bindings, bindings);
        return true;
    }

    // Material and Fog blocks: their items write a pushed copy of the state; at the brace the
    // fields the block owns are copied into the state below (so fields not written stay as they
    // were) and the copy is popped. item answers 1 for an item read, 0 for a failure, -1 for a
    // token that is not an item.
    template <typename Item, typename Copy>
    bool InheritingBlock(Item item, Copy copy)
    {
        if (!Expect('{'))
            return false;
        PushState();
        for (;;)
        {
            ParserState& state = TopState();
            const int read = item(state);
            if (read == 0)
                return false;
            if (read < 0)
            {
                if (!Expect('}'))
                    return false;
                // The copy is on top, so the state it came from is the second from the end. This
                // must run before PopState(), after which the reference to the copy can no longer
                // be used.
                copy(state, **(m_Context.states.end() - 2));
                PopState();
                return true;
            }
        }
    }

    bool MaterialBlock()
    {
        return InheritingBlock(
            [this](ParserState& state) -> int {
                // The readers return bool, which turns into the 1 and 0 the block expects; only
                // the default answers -1 and so leads to the closing brace.
                switch (Peek())
                {
                case kTokenAmbient: Take(); return ColorValue(state.ambient);
                case kTokenDiffuse: Take(); return ColorValue(state.diffuse);
                case kTokenSpecular: Take(); return ColorValue(state.specular);
                case kTokenEmission: Take(); return ColorValue(state.emission);
                case kTokenShininess: Take(); return FloatValue(state.shininess);
                default: return -1;
                }
            },
            [](const ParserState& from, ParserState& to) {
                // Only the fields a Material block can write are carried over. A field added to
                // the reader above must be added here too, or its value is lost with the popped
                // copy.
                to.ambient = from.ambient;
                to.diffuse = from.diffuse;
                to.specular = from.specular;
                to.emission = from.emission;
                to.shininess = from.shininess;
            });
    }

    bool FogBlock()
    {
        return InheritingBlock(
            [this](ParserState& state) -> int {
                switch (Peek())
                {
                case kTokenColor: Take(); return ColorValue(state.fogColor);
                case kTokenMode: Take(); return ExpectEnum(kTokenFogMode, state.fogMode);
                case kTokenDensity: Take(); return FloatValue(state.fogDensity);
                // Start and end in that order; each may be a number or a property reference.
                case kTokenRange: Take(); return FloatValue(state.fogStart) && Expect(',') && FloatValue(state.fogEnd);
                default: return -1;
                }
            },
            [](const ParserState& from, ParserState& to) {
                to.fogStart = from.fogStart;
                to.fogEnd = from.fogEnd;
                to.fogDensity = from.fogDensity;
                to.fogColor = from.fogColor;
                to.fogMode = from.fogMode;
            });
    }

    // ---- programs ----
    bool Program()
    {
        std::string kindText;
        if (!ExpectText(kTokenString, kindText) || !Expect('{'))
            return false;
        auto program = std::make_unique<ParserProgram>();
        while (At(kTokenSubProgram))
            if (!SubProgram(*program))
                return false;
        if (!Expect('}'))
            return false;
        // Judged only after the whole block has been read, so an unknown kind costs one reported
        // error and parsing continues behind it. The program is dropped.
        const int kind = ProgramKind(kindText);
        if (kind == 0)
        {
            ReportErrorAtCurrentLine("Shader program had errors");
            return true;
        }
        std::unique_ptr<ParserProgram>& slot = m_Context.programs[kind];
        // A second program of the same kind within a pass is reported and then takes the place of
        // the first.
        if (slot != nullptr)
            ReportErrorAtCurrentLine("Shader program of type '" + kindText + "' already exists");
        slot = std::move(program);
        return true;
    }

    bool SubProgram(ParserProgram& program)
    {
        Take();
        if (At(kTokenString))
        {
            std::string api;
            ExpectText(kTokenString, api);
            // True when the sub-program is not meant for the current renderer. Without an API name
            // the flag keeps its resting value of false, so such a sub-program is kept.
            m_Context.skipSubProgram = SubProgramFilter(m_Context.rendererKind, api.c_str());
        }
        if (!Expect('{'))
            return false;
        auto subProgram = std::make_unique<ParserSubProgram>();
        // A skipped body still goes through the same grammar, so a syntax error in it fails the
        // parse. The end of the text is not an item either and ends this loop through the syntax
        // error.
        while (!At('}'))
            if (!SubProgramItem(*subProgram))
                return false;
        Take();
        if (!m_Context.skipSubProgram)
            program.subPrograms.push_back(std::move(subProgram));
        // Must be cleared again, because the next sub-program may carry no API name and would
        // otherwise be skipped as well.
        m_Context.skipSubProgram = false;
        return true;
    }

    // An index the device would use as a register, unit or sampler must not be negative; a
    // component or row count must be 1 to 4. A bad one is an error at its line and not recorded.
    // line: where the item's name was read (the look-ahead for an optional count may be later).
    bool CheckIndex(int32_t index, const char* what, const std::string& name, int line)
    {
        // Zero is valid. A failure only keeps the item from being recorded; callers still report
        // success to the grammar.
        if (index >= 0)
            return true;
        AddItemError("Negative " + std::string(what) + " (" + std::to_string(index) + ") for '" + name + "'", line);
        return false;
    }
    bool CheckCount(int32_t count, const char* what, const std::string& name, int line)
    {
        if (count >= 1 && count <= 4)
            return true;
        AddItemError("Invalid " + std::string(what) + " (" + std::to_string(count) + ") for '" + name +
            "': 1 to 4 allowed", line);
        return false;
    }
    // Items of a skipped sub-program are read and ignored: they report nothing and register no
    // keyword (the registry has room for 64).
    ShaderErrors* ItemErrors() const { return m_Context.skipSubProgram ? nullptr : m_Context.errors; }
    // Reports with the line given by the caller and stays silent inside a skipped sub-program.
    void AddItemError(const std::string& message, int line)
    {
        if (ShaderErrors* errors = ItemErrors())
            AddShaderError(*errors, message, line, false, false);
    }

    bool SubProgramItem(ParserSubProgram& sub)
    {
        switch (Peek())
        {
        // The program text itself. If several strings appear, the last one remains.
        case kTokenString: return ExpectText(kTokenString, sub.source);
        case kTokenBind:
        {
            Take();
            std::string source;
            int target;
            if (!ExpectText(kTokenString, source) || !ExpectEnum(kTokenChannel, target))
                return false;
            BindChannel(sub.bindings, GetSourceChannel(source.c_str()), target, false, ItemErrors(), CurrentLine());
            return true;
        }
        case kTokenFloat:
        case kTokenVector:
        {
            const bool isFloat = Peek() == kTokenFloat;
            Take();
            return VectorParameter(sub, isFloat);
        }
        case kTokenMatrix:
        {
            Take();
            int32_t index;
            std::string name;
            if (!ExpectInt(index) || !ExpectText(kTokenPropRef, name))
                return false;
            // Taken before looking for the optional row count, since that look may move the lexer
            // to a later line and the error would point there.
            const int line = CurrentLine();
            int32_t rows = 4;
            if (At(kTokenNumber))
                ExpectInt(rows);
            // Evaluated on its own and not inside the condition below, so an item with both a bad
            // index and a bad row count reports both.
            const bool indexOk = CheckIndex(index, "register index", name, line);
            if (CheckCount(rows, "row count", name, line) && indexOk)
                AddMatrixParameter(sub, index, std::move(name), rows);
            return true;
        }
        case kTokenSetTexture: return TextureParameter(sub);
        case kTokenKeywords:
        {
            Take();
            if (!Expect('{'))
                return false;
            std::vector<std::string> names;
            while (At(kTokenString))
                ExpectText(kTokenString, names.emplace_back());
            if (!Expect('}'))
                return false;
            // A skipped sub-program has its keyword list read for syntax only; SetKeywords() is
            // not called for it.
            if (!m_Context.skipSubProgram)
                SetKeywords(sub, names);
            return true;
        }
        case kTokenConstBuffer:
        {
            Take();
            std::string name;
            int32_t size;
            if (!ExpectText(kTokenString, name) || !ExpectInt(size))
                return false;
            AddConstantBuffer(sub, std::move(name), size);
            return true;
        }
        case kTokenBindCB:
        {
            Take();
            std::string name;
            int32_t slot;
            if (!ExpectText(kTokenString, name) || !ExpectInt(slot))
                return false;
            AddConstantBufferBinding(sub, std::move(name), slot);
            return true;
        }
        case kTokenSetBuffer:
        {
            Take();
            int32_t index;
            std::string name;
            if (!ExpectInt(index) || !ExpectText(kTokenPropRef, name))
                return false;
            AddBufferBinding(sub, std::move(name), index);
            return true;
        }
        default: return SyntaxError();
        }
    }

    // Shared by Float and Vector parameters, whose type word the caller has taken. Index 3 with a
    // name and count 2 records two components at register 3; without the count a Vector has four.
    bool VectorParameter(ParserSubProgram& sub, bool isFloat)
    {
        int32_t index;
        std::string name;
        if (!ExpectInt(index) || !ExpectText(kTokenPropRef, name))
            return false;
        const int line = CurrentLine();
        int32_t dimension = isFloat ? 1 : 4;
        // Only a Vector may have a count. After a Float a number is left pending, and the item
        // loop rejects it as a syntax error.
        if (!isFloat && At(kTokenNumber))
            ExpectInt(dimension);
        const bool indexOk = CheckIndex(index, "register index", name, line);
        if (CheckCount(dimension, "component count", name, line) && indexOk)
            AddVectorParameter(sub, index, dimension, std::move(name));
        return true;
    }

    // Two forms: with an explicit unit and perhaps a sampler, or with just a name and dimension,
    // where the unit is assigned by position.
    bool TextureParameter(ParserSubProgram& sub)
    {
        Take();
        std::string name;
        int dimension;
        if (At(kTokenPropRef))
        {
            // The unit is the number of textures recorded so far: after two recorded textures the
            // next gets unit 2. Textures rejected for a bad index do not count.
            const int32_t unit = static_cast<int32_t>(sub.textureParams.size());
            if (!ExpectText(kTokenPropRef, name) || !ExpectEnum(kTokenTexDimension, dimension))
                return false;
            AddTextureParameter(sub, unit, std::move(name), dimension, unit);
            return true;
        }
        int32_t unit;
        if (!ExpectInt(unit) || !ExpectText(kTokenPropRef, name) || !ExpectEnum(kTokenTexDimension, dimension))
            return false;
        const int line = CurrentLine();
        // Unless a separate sampler is given, the sampler equals the unit: unit 3 alone gives
        // sampler 3, unit 3 followed by 1 gives sampler 1.
        int32_t sampler = unit;
        const bool ownSampler = At(kTokenNumber);
        if (ownSampler)
            ExpectInt(sampler);
        const bool unitOk = CheckIndex(unit, "texture unit", name, line);
        // The sampler is checked only when it was written. Otherwise it is the unit itself, and a
        // negative unit would be reported twice.
        if ((!ownSampler || CheckIndex(sampler, "sampler index", name, line)) && unitOk)
            AddTextureParameter(sub, unit, std::move(name), dimension, sampler);
        return true;
    }

    // ---- texture stages ----
    bool TextureStage(std::vector<ParserTexStage>& stages)
    {
        Take();
        ParserTexStage stage;
        if (!ExpectPropertyName(stage.textureName))
            return false;
        // The block is optional; a stage can consist of the texture property alone.
        if (Accept('{'))
        {
            for (;;)
            {
                if (Accept(kTokenConstantColor))
                {
                    if (!ColorValue(stage.constantColor))
                        return false;
                    stage.hasConstantColor = true;
                }
                else if (Accept(kTokenCombine))
                {
                    uint32_t color;
                    if (!CombinerExpression(color))
                        return false;
                    // Without a comma, alpha uses the very same combiner word as colour.
                    stage.colorCombiner = stage.alphaCombiner = color;
                    if (Accept(','))
                    {
                        uint32_t alpha;
                        if (!CombinerExpression(alpha))
                            return false;
                        // The flag marks an alpha combiner that was written separately; one taken
                        // over from the colour expression does not carry it.
                        stage.alphaCombiner = alpha | kParserCombineAlphaSources;
                    }
                }
                else if (Accept(kTokenMatrix))
                {
                    if (!ExpectPropertyName(stage.matrixName))
                        return false;
                }
                else if (Accept('}'))
                    break;
                else
                    return SyntaxError();
            }
        }
        stages.push_back(stage);
        return true;
    }

    // A combiner source, or One "-" source (the source plus 8).
    bool CombinerSource(uint32_t& out)
    {
        if (Accept(kTokenOne))
        {
            int source;
            if (!Expect('-') || !ExpectEnum(kTokenCombinerSource, source))
                return false;
            out = static_cast<uint32_t>(source) + 8;
            return true;
        }
        int source;
        if (!ExpectEnum(kTokenCombinerSource, source))
            return false;
        out = static_cast<uint32_t>(source);
        return true;
    }

    // Packs an expression into one word: scale in the top byte, first source a in the next, then
    // the operation, then the last source. With a = 1 and b = 2, a * b gives 0x01010102; a alone
    // gives 0x01010000.
    bool CombinerExpression(uint32_t& word)
    {
        uint32_t a, b = 0, c = 0, operation = 0;
        if (!CombinerSource(a))
            return false;
        bool threeSources = false;
        if (Accept('*'))
        {
            if (!CombinerSource(b))
                return false;
            operation = 1;
            if (Accept('+'))
            {
                // In these three-source forms the low four bits of the operation are zero, leaving
                // room for the second source. A plus followed by a minus is its own operation, as
                // in the two-source forms below.
                operation = Accept('-') ? 0xC0 : 0xA0;
                threeSources = true;
            }
            else if (Accept('-'))
            {
                operation = 0xE0;
                threeSources = true;
            }
            // The third source is needed only after a plus or minus; a * b on its own is already
            // complete.
            if (threeSources && !CombinerSource(c))
                return false;
        }
        else
        {
            bool binary = true;
            if (Accept('+'))
                operation = Accept('-') ? 3 : 2;
            else if (Accept('-'))
                operation = 4;
            else if (Accept(kTokenDot3))
                operation = 6;
            else if (Accept(kTokenDot3rgba))
                operation = 7;
            else if (Accept(kTokenLerp))
            {
                int source;
                if (!Expect('(') || !ExpectEnum(kTokenCombinerSource, source) || !Expect(')'))
                    return false;
                // The source in brackets is folded into the operation byte, so source 3 gives
                // 0x83. It is read directly as an enum, so the One minus form is not possible
                // here. The second operand follows after the brackets.
                operation = 0x80 + static_cast<uint32_t>(source);
            }
            else
                binary = false;
            // An operator must have a right-hand source; without one, b stays 0 and the expression
            // is the single source a.
            if (binary && !CombinerSource(b))
                return false;
        }
        // The optional factor comes after the whole expression and scales its result.
        uint32_t scale = 1;
        if (Accept(kTokenDouble))
            scale = 2;
        else if (Accept(kTokenQuad))
            scale = 4;
        if (threeSources)
            word = scale << 24 | a << 16 | (operation + (b & 0xF)) << 8 | c;
        else
            word = scale << 24 | a << 16 | operation << 8 | b;
        return true;
    }
};
} // namespace

// Uses a fresh Grammar for each call, so no look-ahead or depth carries over from an earlier text;
// the results are left in the shared context.
ShaderGrammarResult RunShaderGrammar()
{
    Grammar grammar;
    return grammar.Run();
}
} // namespace Tarne::Quenbrill
