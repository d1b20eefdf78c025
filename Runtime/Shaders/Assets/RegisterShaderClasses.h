#pragma once
// The shader asset and the table of shader names.

namespace Tarne
{
void RegisterShaderClasses();
} // namespace Tarne
