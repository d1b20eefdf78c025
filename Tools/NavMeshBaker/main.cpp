// tarne-navmesh-bake <description.json> <output>: bakes a description (Tools/NavMeshBaker/NavMeshBaker.h)
// into a tile set blob.
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: tarne-navmesh-bake <description> <output>\n";
        return 2;
    }
    try
    {
        std::ifstream input(argv[1]);
        if (!input)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const nlohmann::json description = nlohmann::json::parse(input);
        const std::vector<uint8_t> blob =
            Tarne::NavMeshBaking::BakeNavMesh(Tarne::NavMeshBaking::ParseBakeDescription(description));
        std::ofstream output(argv[2], std::ios::binary);
        output.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
        if (!output)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    }
    catch (const std::exception& e)
    {
        std::cerr << "tarne-navmesh-bake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
