/*
 * Fills the plain records of the parse tree, one small builder for each kind of entry. Property
 * builders append to a list in call order, while program builders append to the subprogram they
 * are given. Channel bindings are kept as an array indexed by target plus two bit masks, and
 * BindChannel checks both numbers before either is used as an index or a shift. The order of calls
 * matters for constant buffers, since the last one added receives the vector and matrix parameters
 * that follow.
 */
#include "External/quenbrill/Library/ParserRecords.h"

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstdio>

namespace Tarne::Quenbrill
{
ParserState MakeOutermostState()
{
    ParserState state;
    state.fogStart.name = FastPropertyName("tarne_FogStart").index;
    state.fogEnd.name = FastPropertyName("tarne_FogEnd").index;
    state.fogDensity.name = FastPropertyName("tarne_FogDensity").index;
    state.fogColor.name = FastPropertyName("tarne_FogColor").index;
    return state;
}

int32_t AttributeFlag(const char* attribute)
{
    // The comparison ignores case, and an unknown attribute gives 0 without an error.
    return StrICmp(attribute, "HideInInspector") == 0 ? kParserPropHideInInspector : 0;
}

namespace
{
// The reference points into the vector, so it holds only until the next append; the builders below
// use it at once. Names are not checked for duplicates.
ParserProperty& AddProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t kind, int32_t attributes)
{
    ParserProperty& entry = list.emplace_back();
    entry.name = std::move(name);
    entry.description = std::move(description);
    entry.kind = kind;
    entry.attributes = attributes;
    return entry;
}

void SetValues(ParserProperty& entry, float x, float y, float z, float w)
{
    entry.values[0] = x;
    entry.values[1] = y;
    entry.values[2] = z;
    entry.values[3] = w;
}
} // namespace

void AddColorProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float x, float y, float z, float w)
{
    SetValues(AddProperty(list, std::move(name), std::move(description), kParserPropColor, attributes), x, y, z, w);
}

void AddVectorProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float x, float y, float z, float w)
{
    SetValues(AddProperty(list, std::move(name), std::move(description), kParserPropVector, attributes), x, y, z, w);
}

void AddFloatProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float value)
{
    AddProperty(list, std::move(name), std::move(description), kParserPropFloat, attributes).values[0] = value;
}

void AddRangeProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, float value, float minimum, float maximum)
{
    // The order is value, minimum, maximum: a range from 0 to 1 with default 0.5 is stored as 0.5,
    // 0, 1, 0.
    SetValues(AddProperty(list, std::move(name), std::move(description), kParserPropRange, attributes), value,
        minimum, maximum, 0);
}

void AddTextureProperty(std::vector<ParserProperty>& list, std::string name, std::string description,
    int32_t attributes, ParserTexDefault texDefault)
{
    AddProperty(list, std::move(name), std::move(description), kParserPropTexture, attributes).texDefault =
        std::move(texDefault);
}

namespace
{
// Generic targets are tested first and take any source. Below them, source 3 to target 7 passes,
// source 1 to target 2 fails because source 1 goes only to 3, and target 0 matches no source.
bool IsWireablePair(int source, int target)
{
    if (target >= kParserFirstGenericTarget)
        return true;
    switch (source)
    {
    case 0: return target == 1;
    case 1: return target == 3;
    case 2: return target == 2;
    case 3:
    case 4:
    case 5: return target >= 4 && target <= 12;
    default: return false;
    }
}
} // namespace

bool BindChannel(ParserBindings& bindings, int source, int target, bool validate, ShaderErrors* errors, int line)
{
    const bool inRange = source >= 0 && source < kParserSourceCount && target >= 0 && target < kParserTargetCount;
    if (!inRange || (validate && !IsWireablePair(source, target)))
    {
        if (errors != nullptr)
        {
            // The longest message, with two 11-character numbers, is 52 characters and a
            // terminator, so it fits.
            char message[64];
            std::snprintf(message, sizeof(message), "Invalid channel binding (%d to %d)", source, target);
            errors->AddError(message, line, false);
        }
        return false;
    }
    // Binding a target again replaces its source, but the mask bits only accumulate. Binding 3 and
    // then 4 to target 4 leaves channels[4] at 4, targetMask at 0x10 and sourceMask at 0x18.
    bindings.channels[target] = source;
    bindings.targetMask |= 1u << target;
    bindings.sourceMask |= 1u << source;
    return true;
}

void MergeBindings(ParserBindings& destination, const ParserBindings& source)
{
    for (int target = 0; target < kParserTargetCount; ++target)
        if (source.channels[target] != -1)
            destination.channels[target] = source.channels[target];
    destination.targetMask |= source.targetMask;
    destination.sourceMask |= source.sourceMask;
}

void SetKeywords(ParserSubProgram& program, const std::vector<std::string>& names)
{
    // The set is built afresh and assigned whole, so earlier keywords are replaced and an empty
    // list leaves none.
    ShaderKeywordSet set;
    for (const std::string& name : names)
        set.Enable(ShaderKeywords::Create(name));
    program.keywords = set;
}

// From this call on, vector and matrix parameters go into this buffer until another is added.
// Those that belong to the program itself must therefore be added before the first buffer.
void AddConstantBuffer(ParserSubProgram& program, std::string name, int32_t size)
{
    ParserConstantBuffer& buffer = program.constantBuffers.emplace_back();
    buffer.name = std::move(name);
    buffer.size = size;
}

void AddConstantBufferBinding(ParserSubProgram& program, std::string name, int32_t slot)
{
    program.constantBufferBindings.push_back({std::move(name), slot});
}

void AddVectorParameter(ParserSubProgram& program, int32_t index, int32_t dimension, std::string name)
{
    auto& list = program.constantBuffers.empty() ? program.vectorParams : program.constantBuffers.back().vectorParams;
    // The braces fill the record by field order. Swapping its two integer fields would still
    // compile but would exchange index and dimension.
    list.push_back({std::move(name), index, dimension});
}

void AddMatrixParameter(ParserSubProgram& program, int32_t index, std::string name, int32_t rowCount)
{
    auto& list = program.constantBuffers.empty() ? program.matrixParams : program.constantBuffers.back().matrixParams;
    list.push_back({std::move(name), index, rowCount});
}

void AddTextureParameter(ParserSubProgram& program, int32_t unit, std::string name, int32_t dimension,
    int32_t samplerIndex)
{
    program.textureParams.push_back({std::move(name), unit, dimension, samplerIndex});
}

void AddBufferBinding(ParserSubProgram& program, std::string name, int32_t index)
{
    program.bufferBindings.push_back({std::move(name), index});
}
} // namespace Tarne::Quenbrill
