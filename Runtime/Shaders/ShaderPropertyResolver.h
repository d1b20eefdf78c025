#pragma once
// The values of render-state descriptions (alpha reference, material colours, fog) are literals or
// references to properties. These resolve them against a property sheet with the fallbacks of
// Quenbrill::GetFloat / GetVector; the device's *WithProperties forms reach them through the resolver
// that InstallShaderPropertyResolver gives the device base.

#include "Runtime/GfxDevice/GfxPropertyValues.h"
#include "Runtime/Utilities/Vector4f.h"

namespace Tarne
{
float ResolveFloatProperty(const FloatVal& value, const Quenbrill::PropertySheet* properties);
// A vector that names a property as a whole takes that property; otherwise each component resolves
// on its own.
Vector4f ResolveColorProperty(const VectorVal& value, const Quenbrill::PropertySheet* properties);

// Makes the device base resolve through the two functions above. CreateBuiltinPropertySheets calls it
// at graphics start; CleanupShaderSystem puts the literal resolver back.
void InstallShaderPropertyResolver();
} // namespace Tarne
