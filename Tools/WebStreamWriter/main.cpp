// WebStreamWriter [--raw] [--version N] <output> <file>...
// Packs the files (named by their last path component) into one web stream, LZMA-compressed
// unless --raw is given, and prints the CRC-32 a download would expect.

#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace Tarne::WebStreamWriter;

int main(int argc, char** argv)
{
    StreamLayout layout;
    int at = 1;
    // Options must precede the output name. With "--version 3 out a.bin", the inner increment
    // takes the 3 and the loop's own moves on to "out", leaving at = 3.
    for (; at < argc && argv[at][0] == '-'; ++at)
    {
        if (std::strcmp(argv[at], "--raw") == 0)
            layout.compressed = false;
        else if (std::strcmp(argv[at], "--version") == 0 && at + 1 < argc)
            layout.streamVersion = static_cast<uint32_t>(std::atoi(argv[++at]));
        else
            break;
    }
    // An output and at least one input must remain; bad usage returns 2, file errors return 1.
    if (argc - at < 2)
    {
        std::fprintf(stderr, "usage: %s [--raw] [--version N] <output> <file>...\n", argv[0]);
        return 2;
    }
    const char* output = argv[at++];
    std::vector<PayloadFile> files;
    for (; at < argc; ++at)
    {
        std::ifstream in(argv[at], std::ios::binary);
        // Inputs are all read before the output is opened, so an unreadable one leaves an existing
        // output untouched.
        if (!in)
        {
            std::fprintf(stderr, "cannot read %s\n", argv[at]);
            return 1;
        }
        std::string name = argv[at];
        // "dir/a.bin" is stored as "a.bin"; a name without a slash is kept whole.
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        files.push_back({name, Bytes(std::istreambuf_iterator<char>(in), {})});
    }
    const Bytes stream = WriteWebStream(layout, BuildPayload(files));
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    // A failed open is caught here too, because writing to an unopened stream fails.
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", output);
        return 1;
    }
    // The CRC covers the original file bytes, so it is the same with or without --raw.
    std::printf("%s: %zu bytes, crc %08x\n", output, stream.size(), FilesCRC(files));
    return 0;
}
