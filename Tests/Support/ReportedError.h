#pragma once
// The console text of an engine error reported from a source file (repository-relative, as the
// build names it) at a line, as LogMessageEntry writes it.

#include <string>

namespace Tarne::TestSupport
{
inline std::string ReportedError(const std::string& message, const std::string& file, int line)
{
    return message + "\n \n(Filename: " + file + " Line: " + std::to_string(line) + ")\n\n";
}
} // namespace Tarne::TestSupport
