#pragma once
// Registers the font and GUI element classes with the class registry.

namespace Tarne
{
void RegisterFontClasses();
} // namespace Tarne
