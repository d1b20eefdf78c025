/*
 * Turns shader state values into numbers when they are needed: literals are returned directly, and
 * named ones are looked up through the property sheet fall-backs. InstallShaderPropertyResolver
 * hands both functions to the graphics layer.
 */
#include "Runtime/Shaders/ShaderPropertyResolver.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace Tarne
{
float ResolveFloatProperty(const FloatVal& value, const Quenbrill::PropertySheet* properties)
{
    if (value.IsLiteral())
        return value.value;
    FastPropertyName name;
    name.index = value.name;
    return Quenbrill::GetFloat(properties, name);
}

Vector4f ResolveColorProperty(const VectorVal& value, const Quenbrill::PropertySheet* properties)
{
    if (!value.IsLiteral())
    {
        FastPropertyName name;
        name.index = value.name;
        return Quenbrill::GetVector(properties, name);
    }
    // A literal vector may still have named components, so each is resolved separately; a missing
    // one becomes 0.
    return Vector4f(ResolveFloatProperty(value.components[0], properties),
        ResolveFloatProperty(value.components[1], properties), ResolveFloatProperty(value.components[2], properties),
        ResolveFloatProperty(value.components[3], properties));
}

void InstallShaderPropertyResolver()
{
    const GfxPropertyResolver resolver{ResolveFloatProperty, ResolveColorProperty};
    SetGfxPropertyResolver(&resolver);
}
} // namespace Tarne
