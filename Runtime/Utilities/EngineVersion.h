#pragma once
// The engine's version text: written into every serialized file and required of the files the
// player reads.

namespace Tarne
{
inline constexpr const char* kEngineVersion = "1.6.0";
}
