#pragma once
// Values that the *WithProperties forms of the device take: a literal or a reference to a
// property of a property sheet. The shader side resolves references through the resolver it
// installs; until then (and for literals) the literal value is the answer.

#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>

namespace Tarne
{
namespace Quenbrill
{
class PropertySheet;
}

// A float: the literal, or the property with this name id (FastPropertyName index).
struct FloatVal
{
    float value = 0.0f;
    int32_t name = -1; // -1: the literal

    constexpr FloatVal() = default;
    constexpr FloatVal(float literal, int32_t nameID = -1) : value(literal), name(nameID) {}
    constexpr bool IsLiteral() const { return name == -1; }
};

// A vector: four component values, each possibly a reference, or as a whole the property with
// its own name id.
struct VectorVal
{
    FloatVal components[4];
    int32_t name = -1; // -1: the components

    constexpr VectorVal() = default;
    constexpr VectorVal(float x, float y, float z, float w) : components{{x}, {y}, {z}, {w}} {}
    constexpr bool IsLiteral() const { return name == -1; }
};

// Null members fall back to the literal values.
struct GfxPropertyResolver
{
    float (*resolveFloat)(const FloatVal& value, const Quenbrill::PropertySheet* properties) = nullptr;
    Vector4f (*resolveVector)(const VectorVal& value, const Quenbrill::PropertySheet* properties) = nullptr;
};

// Null restores the literal resolver. The table is copied.
void SetGfxPropertyResolver(const GfxPropertyResolver* resolver);
float ResolveFloatVal(const FloatVal& value, const Quenbrill::PropertySheet* properties);
Vector4f ResolveVectorVal(const VectorVal& value, const Quenbrill::PropertySheet* properties);
} // namespace Tarne
