#pragma once
// 128-bit unique identifiers: new ones from the platform's UUID service, and the text form the
// asset bundle cache names its folders with.

#include <cstdint>
#include <span>
#include <string>

namespace Tarne
{
// A new random (version 4) identifier in the 16 bytes.
void CreateGUID(std::span<std::uint8_t, 16> bytes);

// 32 lower-case hexadecimal digits: each word in order, most significant nibble first.
std::string GUIDToString(std::span<const std::uint32_t, 4> words);
} // namespace Tarne
