// tarne-navmesh-bake <description.json> <output>: bakes a description (Tools/NavMeshBaker/NavMeshBaker.h)
// into a tile set blob.
// tarne-navmesh-bake --scene <scene.json> <level> <output>: bakes a level's scene description
// (Tools/NavMeshBaker/SceneBake.h), checking its markers.
#include "Tools/NavMeshBaker/NavMeshBaker.h"
#include "Tools/NavMeshBaker/SceneBake.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace
{
// A missing file and malformed JSON both end as exceptions derived from std::exception, which main
// reports.
nlohmann::json ReadJson(const char* path)
{
    std::ifstream input(path);
    if (!input)
        throw std::runtime_error(std::string("cannot read ") + path);
    return nlohmann::json::parse(input);
}
} // namespace

int main(int argc, char** argv)
{
    // Five arguments count the program name, the switch, the scene, the level and the output. Five
    // without the switch fall through to the usage text.
    const bool scene = argc == 5 && std::strcmp(argv[1], "--scene") == 0;
    if (argc != 3 && !scene)
    {
        std::cerr << "usage: tarne-navmesh-bake <description> <output>\n"
                     "       tarne-navmesh-bake --scene <scene> <level> <output>\n";
        // Status 2 marks a wrong command line, 1 a failed bake or write.
        return 2;
    }
    try
    {
        namespace Baking = Tarne::NavMeshBaking;
        const char* outputPath = argv[argc - 1];
        // The whole blob is made before the output is opened, so a refused bake leaves an existing
        // file untouched.
        const std::vector<uint8_t> blob =
            scene ? Baking::BakeScene(Baking::ReadSceneBake(ReadJson(argv[2]), argv[3]), argv[3])
                  : Baking::BakeNavMesh(Baking::ParseBakeDescription(ReadJson(argv[1])));
        std::ofstream output(outputPath, std::ios::binary);
        output.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
        // A failed open also leaves the stream in a failed state, so it is caught here too.
        if (!output)
            throw std::runtime_error(std::string("cannot write ") + outputPath);
    }
    catch (const std::exception& e)
    {
        std::cerr << "tarne-navmesh-bake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
