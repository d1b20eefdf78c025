#pragma once
// The console text of an engine error reported with an empty file name at a line, as
// LogMessageEntry writes it.

#include <string>

namespace Tarne::TestSupport
{
inline std::string ReportedError(const std::string& message, int line)
{
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}
} // namespace Tarne::TestSupport
