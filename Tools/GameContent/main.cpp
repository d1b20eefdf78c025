// GameContent --content <Game/Content> --script-fields <fields.json> --assemblies <a.dll,b.dll>
//             [--levels <levels.txt>]... [--boot-object <script class>]... [--text-assets <folder>]...
//             [--generated <folder>]... [--target-gles-graphics <1 (OpenGL ES 2.0) | 0 (1.1)>] [--movies <1 | 0>]
//             [--builtin-resources <shared objects.json>]...
//             --output <folder>: writes <folder>/Data (Tools/GameContent/GameContentCompiler.h).
// GameContent --controls-table <controls.txt>: prints the bindings' table of controls in Markdown
//             (Tools/GameContent/ControlBindings.h), the one the README quotes.
#include "Tools/SampleProjectBuilder/BuilderEngine.h"
#include "Tools/GameContent/ControlBindings.h"
#include "Tools/GameContent/GameContentCompiler.h"
#include "Runtime/Utilities/File.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
// Cuts at commas and drops empty items, so "a.dll,,b.dll," gives two. The loop also runs with
// start at the text's end, as after a trailing comma; the step to end + 1 then passes the size and
// stops it.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}
} // namespace

// Runs one of two modes, the controls table or the content build. Usage errors return 2 before any
// work starts; otherwise the exit status is what RunBuilderTool returns.
int main(int argc, char** argv)
{
    using namespace Tarne;
    // Needs exactly the flag and its path. With any other count the flag is unknown to the option
    // loop below, which stops there with the folders unset, and the usage text follows.
    if (argc == 3 && std::strcmp(argv[1], "--controls-table") == 0)
        return RunBuilderTool("GameContent", [&](std::string& error) {
            std::string text;
            if (!ReadStringFromFile(text, argv[2]))
            {
                error = std::string("cannot read ") + argv[2];
                return false;
            }
            // A std::runtime_error becomes the same false-and-message result as an unreadable file
            // above.
            try
            {
                // The whole table is built before anything is printed, so a refusal leaves no
                // partial table on stdout.
                std::fputs(ControlBindingsTable(ReadControlBindings(text, argv[2])).c_str(), stdout);
                return true;
            }
            catch (const std::runtime_error& refusal)
            {
                error = refusal.what();
                return false;
            }
        });
    GameContentOptions options;
    // Arguments are taken as flag and value pairs; the i + 1 bound keeps argv[i + 1] on a real
    // argument. Repeating a flag that appends to a list adds another entry, while for the others
    // the last value wins.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        // Copied into strings so that == below compares text, not pointers.
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--content")
            options.contentFolder = value;
        else if (flag == "--script-fields")
            options.scriptFieldsPath = value;
        else if (flag == "--assemblies")
            options.assemblies = SplitList(value);
        else if (flag == "--levels")
            options.moreLevelLists.push_back(value);
        else if (flag == "--boot-object")
            options.bootObjects.push_back(value);
        else if (flag == "--text-assets")
            options.textAssetsFolders.push_back(value);
        else if (flag == "--generated")
            options.generatedFolders.push_back(value);
        else if (flag == "--target-gles-graphics")
        {
            // Checked before the conversion, which would otherwise turn a word such as "true" into
            // 0 without a message.
            if (value != "0" && value != "1")
            {
                std::fprintf(stderr, "%s: --target-gles-graphics takes 0 or 1, not \"%s\"\n", argv[0], value.c_str());
                return 2;
            }
            options.targetGlesGraphics = value == "1" ? 1 : 0;
        }
        else if (flag == "--movies")
        {
            if (value != "0" && value != "1")
            {
                std::fprintf(stderr, "%s: --movies takes 0 or 1, not \"%s\"\n", argv[0], value.c_str());
                return 2;
            }
            options.movies = value == "1";
        }
        else if (flag == "--builtin-resources")
            options.builtinResources.push_back(value);
        else if (flag == "--output")
            options.outputFolder = value;
        else
            break;
    }
    // argc counts the program name, so complete pairs make it odd: three pairs give 7. An even
    // count means a flag without its value, which the loop leaves unread.
    if (argc % 2 == 0 || options.contentFolder.empty() || options.scriptFieldsPath.empty() ||
        options.outputFolder.empty())
    {
        std::fprintf(stderr,
                     "usage: %s --content <folder> --script-fields <fields.json> --assemblies <a.dll,...> "
                     "[--levels <levels.txt>] [--boot-object <class>] [--text-assets <folder>] [--generated <folder>] "
                     "[--target-gles-graphics <0|1>] [--movies <0|1>] [--builtin-resources <objects.json>] "
                     "--output <folder>\n",
                     argv[0]);
        return 2;
    }
    // The lambda holds options by reference; they live in main and so outlast this call.
    return RunBuilderTool("GameContent", [&](std::string& error) { return CompileGameContent(options, error); });
}
