/*
 * Interns strings in one function-local map, giving each new text the map's size as its id and
 * finding a text again by a linear scan.
 */
#include "External/quenbrill/Library/ShaderTags.h"

#include "Runtime/Utilities/StringUtility.h"

#include <map>
#include <string>

namespace Tarne::Quenbrill
{
namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};
std::map<std::string, int, CaseInsensitiveLess>& Tags()
{
    static std::map<std::string, int, CaseInsensitiveLess> tags;
    return tags;
}
} // namespace

int GetShaderTagID(const char* text)
{
    auto& tags = Tags();
    // Single entries are never erased, so the size is the next free id; emplace leaves an existing
    // key alone: "A", "B", "a" give 0, 1, 0.
    const int next = static_cast<int>(tags.size());
    return tags.emplace(text, next).first->second;
}

// The pointer is into the map's own key: later insertions leave it valid, ClearShaderTags does
// not.
const char* GetShaderTagName(int id)
{
    for (const auto& [name, tagId] : Tags())
        if (tagId == id)
            return name.c_str();
    return "<unknown tag>";
}

void ClearShaderTags()
{
    Tags().clear();
}
} // namespace Tarne::Quenbrill
