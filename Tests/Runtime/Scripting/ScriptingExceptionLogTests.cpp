// Where a logged exception points: the first "(at " location of the processed trace, unless it
// is an absolute path outside the project and a relative (script) location follows.
#include "Runtime/Scripting/ScriptingExceptionLog.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
TEST(ScriptingExceptionLog, ExtractFileAndLinePrefersProjectAndScriptLocations)
{
    struct Case
    {
        const char* trace;
        bool found;
        const char* file;
        int line;
    };
    const Case cases[] = {
        {"", false, "", -1},
        {"Game.Player:Jump ()\n", false, "", -1},
        {"Game.Player:Jump () (at Assets/Player.cs:42)\n", true, "Assets/Player.cs", 42},
        {"A:B () (at /project/Assets/A.cs:7)\nC:D () (at Assets/C.cs:9)\n", true, "/project/Assets/A.cs", 7},
        {"A:B () (at /usr/lib/A.cs:7)\nC:D () (at Assets/C.cs:9)\n", true, "Assets/C.cs", 9},
        {"A:B () (at /usr/lib/A.cs:7)\nC:D () (at /usr/lib/C.cs:9)\n", true, "/usr/lib/A.cs", 7},
        {"A:B () (at Assets\\Win.cs:3)\n", true, "Assets/Win.cs", 3},
    };
    for (const Case& c : cases)
    {
        std::string file;
        int line = -1;
        EXPECT_EQ(c.found, Scripting::ExtractFileAndLine(c.trace, "/project", line, file)) << c.trace;
        EXPECT_EQ(c.file, file) << c.trace;
        EXPECT_EQ(c.line, line) << c.trace;
    }
}
} // namespace
} // namespace Tarne
