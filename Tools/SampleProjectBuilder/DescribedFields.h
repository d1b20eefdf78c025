#pragma once
// Sets an engine object's stored fields by name from a JSON object, through the class's own
// transfer routines and nothing else: the object's type tree names its fields, its written bytes
// hold their present values, and the walk below rewrites the bytes of the named fields and reads
// the result back into the object. No class needs code of its own.
//
// Names are those of the type tree; a leading "m_" may be left out, and then the first letter may
// be lower case ("backGroundColor" for "m_BackGroundColor"). Values: numbers and true/false for
// number fields; text for strings; an object reference (as the caller's resolver takes it) or null
// for references; a JSON array for an array field; for a structure an object by field name, or an
// array of numbers for one whose fields are all numbers ([r, g, b, a] for a colour). Array elements
// the description adds start with zero values where it names no field.

#include "Runtime/Serialize/BinaryWriteTransfer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Tarne
{
class Object;

// The instance id of a described object reference.
using ResolveDescribedReference = std::function<int(const nlohmann::json& reference)>;

// Throws std::runtime_error naming the field ("field 'm_Color.r': ...") for an unknown field, a
// value of the wrong shape or out of its field's range, or a class whose stored form cannot be
// walked.
void ApplyDescribedFields(Object& object, const nlohmann::json& fields, const ResolveDescribedReference& resolve);

// The stored field name a described key stands for: key itself, or with "m_" (and its first
// letter upper case) before it. Empty when none of them is among names.
template <class Names>
std::string MatchDescribedFieldName(const std::string& key, const Names& names)
{
    std::string capital = key;
    if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z')
        capital[0] = char(capital[0] - 'a' + 'A');
    for (const std::string& candidate : {key, "m_" + key, "m_" + capital})
        for (const auto& name : names)
            if (name == candidate)
                return candidate;
    return std::string();
}
} // namespace Tarne
