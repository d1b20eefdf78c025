// SampleProjectBuilder <description.json> <output folder> [source folder] [--script-fields <fields.json>]:
// writes <output folder>/Data; the files the description names are read from the source folder
// (by default the description's folder); script fields by name are written in the order of the
// lister's output.
#include "Tools/SampleProjectBuilder/BuilderEngine.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace Tarne;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string scriptFields;
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--script-fields")
        {
            scriptFields = arguments[i + 1];
            arguments.erase(arguments.begin() + std::ptrdiff_t(i), arguments.begin() + std::ptrdiff_t(i) + 2);
            break;
        }
    if (arguments.size() != 2 && arguments.size() != 3)
    {
        std::fprintf(stderr,
                     "usage: %s <description.json> <output folder> [source folder] [--script-fields <fields.json>]\n",
                     argv[0]);
        return 2;
    }
    return RunBuilderTool("SampleProjectBuilder", [&](std::string& error) {
        return BuildSampleProjectFromFile(arguments[0], arguments[1], error, arguments.size() == 3 ? arguments[2] : "",
                                          scriptFields);
    });
}
