// SampleProjectBuilder <description.json> <output folder> [source folder]: writes
// <output folder>/Data; the files the description names are read from the source folder (by
// default the description's folder).
#include "Tools/SampleProjectBuilder/BuilderEngine.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace Tarne;
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: %s <description.json> <output folder> [source folder]\n", argv[0]);
        return 2;
    }
    BuilderEngine engine;
    if (!engine.IsRunning())
        return 1;
    std::string error;
    const bool built = BuildSampleProjectFromFile(argv[1], argv[2], error, argc == 4 ? argv[3] : "");
    if (!built)
        std::fprintf(stderr, "SampleProjectBuilder: %s\n", error.c_str());
    return built ? 0 : 1;
}
