#pragma once
// A bundle folder whose Data folder holds the sample project's files, for tests that start the
// real player.

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace Tarne::TestSupport
{
inline constexpr const char* kSampleProjectFiles[] = {"mainData", "level0", "sharedassets0.assets"};

// False when a sample file is missing (the SampleProject target builds them).
inline bool CopySampleData(const std::string& sampleProject, const std::string& bundle)
{
    mkdir(bundle.c_str(), 0700);
    mkdir((bundle + "/Data").c_str(), 0700);
    for (const char* name : kSampleProjectFiles)
    {
        std::ifstream in(sampleProject + "/Data/" + name, std::ios::binary);
        if (!in)
            return false;
        std::ofstream(bundle + "/Data/" + name, std::ios::binary) << in.rdbuf();
    }
    return true;
}
} // namespace Tarne::TestSupport
