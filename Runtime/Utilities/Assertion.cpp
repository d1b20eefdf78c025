/*
 * Logs a failed condition's text with its file and line as an assertion entry, then aborts, so
 * control never returns to the caller.
 */
#include "Runtime/Utilities/Assertion.h"

#include "Runtime/Utilities/Logging.h"

#include <cstdlib>
#include <string>

namespace Tarne::Detail
{
void AssertionFailed(const char* condition, const char* file, int line)
{
    const std::string message = std::string("Assertion failed: ") + condition;
    LogMessageEntry(message.c_str(), 0, file, line, kLogModeAssert, 0, 0);
    std::abort();
}
} // namespace Tarne::Detail
