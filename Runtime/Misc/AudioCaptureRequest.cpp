/*
 * Keeps one path string in a function-local static, built on first use and empty until set.
 */
#include "Runtime/Misc/AudioCaptureRequest.h"

namespace Tarne
{
namespace
{
std::string& Request()
{
    static std::string path;
    return path;
}
} // namespace

void RequestAudioCapture(const std::string& path) { Request() = path; }

const std::string& GetAudioCaptureRequest() { return Request(); }
} // namespace Tarne
