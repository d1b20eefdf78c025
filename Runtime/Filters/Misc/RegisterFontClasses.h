#pragma once
// Registers the font module's classes with the class registry.

namespace Tarne
{
void RegisterFontClasses();
} // namespace Tarne
