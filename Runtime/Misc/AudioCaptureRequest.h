#pragma once
// The command line's request that the player's audio be captured into a WAV file instead of
// played: the shell stores it, the composition root hands it to the audio manager before the
// audio system starts. Main thread only.

#include <string>

namespace Tarne
{
// An empty path drops the request.
void RequestAudioCapture(const std::string& path);
const std::string& GetAudioCaptureRequest();
} // namespace Tarne
