/*
 * Routes each float or vector lookup through one process-wide table of two function pointers. The
 * table starts with functions that return the stored literals, and SetGfxPropertyResolver replaces
 * its entries one by one.
 */
#include "Runtime/GfxDevice/GfxPropertyValues.h"

namespace Tarne
{
namespace
{
// Ignores the value's name and the sheet, so a reference also yields its stored literal.
float LiteralFloat(const FloatVal& value, const Quenbrill::PropertySheet*)
{
    return value.value;
}

Vector4f LiteralVector(const VectorVal& value, const Quenbrill::PropertySheet*)
{
    return Vector4f(value.components[0].value, value.components[1].value, value.components[2].value,
                    value.components[3].value);
}

GfxPropertyResolver s_Resolver{&LiteralFloat, &LiteralVector};
} // namespace

void SetGfxPropertyResolver(const GfxPropertyResolver* resolver)
{
    // Each entry falls back on its own, so neither pointer is ever null and the Resolve functions
    // call them unchecked.
    s_Resolver.resolveFloat = resolver != nullptr && resolver->resolveFloat != nullptr ? resolver->resolveFloat
                                                                                       : &LiteralFloat;
    s_Resolver.resolveVector = resolver != nullptr && resolver->resolveVector != nullptr ? resolver->resolveVector
                                                                                         : &LiteralVector;
}

float ResolveFloatVal(const FloatVal& value, const Quenbrill::PropertySheet* properties)
{
    return s_Resolver.resolveFloat(value, properties);
}

Vector4f ResolveVectorVal(const VectorVal& value, const Quenbrill::PropertySheet* properties)
{
    return s_Resolver.resolveVector(value, properties);
}
} // namespace Tarne
