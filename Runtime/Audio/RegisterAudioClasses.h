#pragma once
// Registers the audio classes with the class registry (before the registry is built).

namespace Tarne
{
void RegisterAudioClasses();
} // namespace Tarne
