#pragma once
// Kit failures the audio classes report and carry on from: the kit's own text as an error.

#include "External/AudioKit/AudioKitTypes.h"
#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
inline void LogKitError(AudioKit::Result result, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (result != AudioKit::kOK)
        ErrorAtLine(AudioKit::ResultText(result), line, 0, file);
}
} // namespace Tarne
