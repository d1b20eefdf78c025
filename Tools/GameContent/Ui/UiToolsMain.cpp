// tarne-atlas-pack SPRITES FOLDER ASSET_PATH | tarne-font-bake DESCRIPTION FOLDER ASSET_PATH:
// writes FOLDER/ASSET_PATH.png, .material.json and FOLDER/Prefabs/ASSET_PATH.prefab.json; a
// refusal prints its reason and exits with status 1. The tool is chosen by TARNE_UI_TOOL at build.
#include "Tools/GameContent/Ui/AtlasPacker.h"
#include "Tools/GameContent/Ui/FontBaker.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    using namespace Tarne;
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s INPUT FOLDER ASSET_PATH\n", argv[0]);
        return 2;
    }
    try
    {
        const std::string text = ReadTextFile(argv[1]);
#if TARNE_UI_TOOL_ATLAS
        WriteAtlas(PackAtlas(text, argv[1]), argv[2], argv[3]);
#else
        WriteFont(BakeFont(text, argv[1]), argv[2], argv[3]);
#endif
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
