/*
 * Maps keyword names to small dense ids that callers turn into bits of a ShaderKeywordSet. The
 * registry is built on the first Create, with the built-in names first, and lives until Cleanup;
 * ids must not be kept across that call.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include "Runtime/Utilities/Logging.h"

#include <map>
#include <memory>
#include <set>

namespace Tarne
{
ShaderKeywordSet g_ShaderKeywords;

namespace
{
// In id order: light, shadow and lightmap code rely on these ids being fixed.
constexpr const char* kBuiltinKeywords[] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE",
    "SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE", "LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON",
    "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON"};
static_assert(std::size(kBuiltinKeywords) == 19);

// Entries are not removed singly, so the size of `ids` is both the number of names and the next
// free id.
struct KeywordRegistry
{
    std::map<std::string, ShaderKeyword, std::less<>> ids;
    // Names refused for want of room; each is reported once, not at every material change.
    std::set<std::string, std::less<>> refused;
};

std::unique_ptr<KeywordRegistry> s_Registry;

KeywordRegistry& GetRegistry()
{
    if (s_Registry == nullptr)
    {
        s_Registry = std::make_unique<KeywordRegistry>();
        // The size is read before the insertion, so "SPOT" gets 0 and "DIRECTIONAL" 1.
        for (const char* name : kBuiltinKeywords)
            s_Registry->ids.emplace(name, static_cast<ShaderKeyword>(s_Registry->ids.size()));
    }
    return *s_Registry;
}
} // namespace

ShaderKeyword ShaderKeywords::Create(const std::string& name)
{
    KeywordRegistry& registry = GetRegistry();
    if (const auto found = registry.ids.find(name); found != registry.ids.end())
        return found->second;
    const ShaderKeyword count = static_cast<ShaderKeyword>(registry.ids.size());
    if (count >= kMaxShaderKeywords)
    {
        if (registry.refused.insert(name).second)
            ErrorAtLine("Maximum number (64) of shader keywords exceeded, keyword " + name + " will be ignored.",
                __LINE__);
        // The count is 64 here, an id for which both masks are 0, so enabling it changes nothing.
        return count;
    }
    registry.ids.emplace(name, count);
    return count;
}

void ShaderKeywords::Cleanup()
{
    s_Registry.reset();
}

// Does not create the registry, unlike Create.
int ShaderKeywords::Count()
{
    return s_Registry != nullptr ? static_cast<int>(s_Registry->ids.size()) : 0;
}
} // namespace Tarne
