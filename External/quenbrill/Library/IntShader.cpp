#include "External/quenbrill/Library/IntShader.h"

#include "External/quenbrill/Library/ShaderParser.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "External/quenbrill/Library/ShaderProgram.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Tarne::Quenbrill
{
namespace
{
ShaderLookupFunction s_Lookup = nullptr;

bool TagEquals(const ShaderTagMap& tags, const char* tagName, const char* value)
{
    const auto it = tags.find(GetShaderTagID(tagName));
    return it != tags.end() && strcasecmp(GetShaderTagName(it->second), value) == 0;
}

const char* PassLightModeText(const Pass& pass)
{
    const auto it = pass.tags.find(GetShaderTagID("LIGHTMODE"));
    return it != pass.tags.end() ? GetShaderTagName(it->second) : nullptr;
}

bool PassLightModeIs(const Pass& pass, const char* mode)
{
    const char* text = PassLightModeText(pass);
    return text != nullptr && strcasecmp(text, mode) == 0;
}

struct QueueName
{
    const char* name;
    int32_t value;
};
constexpr QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};
} // namespace

void SetShaderLookup(ShaderLookupFunction lookup)
{
    s_Lookup = lookup;
}

IntShader* LookUpShader(const std::string& name, ShaderDependencies& dependencies, bool baked)
{
    return s_Lookup != nullptr ? s_Lookup(name, dependencies, baked) : nullptr;
}

bool ParseQueueText(const char* text, int32_t& queue)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (const QueueName& entry : kQueueNames)
    {
        const size_t length = std::strlen(entry.name);
        if (upper.compare(0, length, entry.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = entry.value;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        errno = 0;
        const long long offset = std::strtoll(rest, &end, 10);
        // An offset that leaves 32 bits is as unreadable as no number at all.
        const long long sum = offset + entry.value;
        if (end == rest || errno == ERANGE || sum < INT_MIN || sum > INT_MAX)
            continue;
        queue = static_cast<int32_t>(sum);
        return true;
    }
    return false;
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

void SubShader::AppendPass(Pass* pass)
{
    passes.push_back(pass);
    ++passCount;
}

std::unique_ptr<SubShader> SubShader::Copy() const
{
    auto copy = std::make_unique<SubShader>();
    copy->passes = passes;
    for (Pass* pass : copy->passes)
        pass->Retain();
    copy->passCount = static_cast<int32_t>(passes.size());
    copy->tags = tags;
    copy->lod = lod;
    copy->castsShadows = castsShadows;
    copy->channelMask = channelMask;
    copy->referencedProperties = referencedProperties;
    return copy;
}

void SubShader::Classify()
{
    pathFlags = 0;
    forwardAddUsesShadows = false;
    bool hasAlways = false;
    for (Pass* pass : passes)
    {
        switch (pass->GetLightMode())
        {
        case kLightModeVertex: pathFlags |= 1u << kPathVertexLit; break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM: pathFlags |= 1u << kPathVertexLitLightmapped; break;
        case kLightModeForwardBase: pathFlags |= 1u << kPathForward; break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal: pathFlags |= 1u << kPathDeferred; break;
        case kLightModeForwardAdd:
            hasForwardAdd = true;
            for (Program* program : pass->GetState().programs)
                if (program != nullptr && program->UsesShadowKeywords())
                    forwardAddUsesShadows = true;
            break;
        case kLightModeAlways: hasAlways = true; break;
        default: break;
        }
    }
    if (pathFlags == 0 && hasAlways)
        pathFlags = (1u << kPathVertexLit) | (1u << kPathForward);
    shadowCasterPass = FindPassByLightMode(kLightModeShadowCaster);
    shadowCollectorPass = FindPassByLightMode(kLightModeShadowCollector);
    if (TagEquals(tags, "ForceNoShadowCasting", "true"))
        castsShadows = false;
}

bool SubShader::IsSupported(const RuntimePropertySheet* properties)
{
    for (size_t i = 0; i < passes.size();)
    {
        Pass* pass = passes[i];
        if (pass->IsSupported(properties))
        {
            ++i;
            continue;
        }
        if (PassLightModeIs(*pass, "SHADOWCASTER") || PassLightModeIs(*pass, "SHADOWCOLLECTOR"))
        {
            --passCount;
            ++i;
            continue;
        }
        if (!PassLightModeIs(*pass, "VertexLMRGBM"))
            return false;
        pass->Release();
        passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(i));
        --passCount;
    }
    return true;
}

void SubShader::ComputeChannelMask(const RuntimePropertySheet* properties)
{
    channelMask = 0;
    for (Pass* pass : passes)
        channelMask |= pass->ComputeChannels(properties);
}

Pass* SubShader::FindPassByLightMode(int mode) const
{
    const int count = std::min(passCount, static_cast<int32_t>(passes.size()));
    for (int i = 0; i < count; ++i)
        if (PassLightModeIs(*passes[i], GetLightModeName(mode)))
            return passes[i];
    return nullptr;
}

int SubShader::AppendPassesNamed(const SubShader& source, const std::string& passName)
{
    int appended = 0;
    for (Pass* pass : source.passes)
        if (pass->name == passName)
        {
            pass->Retain();
            passes.push_back(pass);
            ++appended;
        }
    return appended;
}

IntShader::IntShader()
{
    for (int32_t& slot : pathSubShader)
        slot = -1;
}

IntShader::~IntShader() = default;

void IntShader::ResolveFallback(ShaderDependencies& dependencies, bool baked)
{
    if (fallbackName.empty())
        return;
    const std::string parsing = CurrentShaderName();
    IntShader* fallback = LookUpShader(fallbackName, dependencies, baked);
    SetCurrentShaderName(parsing);
    if (fallback == nullptr || fallback == this)
    {
        ConsolePrintf("Shader '%s': fallback shader '%s' not found\n", parsing.c_str(), fallbackName.c_str());
        return;
    }
    subShaders.reserve(subShaders.size() + fallback->subShaders.size());
    for (const auto& subShader : fallback->subShaders)
        subShaders.push_back(subShader->Copy());
}

void IntShader::ResolveDependenciesAndPrune(ShaderDependencies& lookupDependencies, bool baked)
{
    const std::string parsing = CurrentShaderName();
    for (const auto& [dependency, shaderName] : dependencies)
    {
        const IntShader* found = LookUpShader(shaderName, lookupDependencies, baked);
        SetCurrentShaderName(parsing);
        if (found == nullptr)
            ConsolePrintf("Shader '%s': dependency '%s' shader '%s' not found\n", parsing.c_str(),
                dependency.c_str(), shaderName.c_str());
    }
    for (size_t i = subShaders.size(); i-- > 0;)
        if (!subShaders[i]->IsSupported(properties.get()))
            subShaders.erase(subShaders.begin() + static_cast<std::ptrdiff_t>(i));
    for (const auto& subShader : subShaders)
        subShader->ComputeChannelMask(properties.get());
}

void IntShader::PostLoad()
{
    for (const auto& subShader : subShaders)
        subShader->Classify();
    const int32_t maximum = maximumLOD == -1 ? GetGlobalMaximumLOD() : maximumLOD;
    activeSubShader = -1;
    for (int path = 0; path < kPathCount; ++path)
    {
        pathSubShader[path] = -1;
        for (size_t i = 0; i < subShaders.size(); ++i)
        {
            const SubShader& subShader = *subShaders[i];
            if (subShader.lod > maximum)
                continue;
            if (activeSubShader < 0)
                activeSubShader = static_cast<int32_t>(i);
            if ((subShader.pathFlags & (1u << path)) != 0)
            {
                pathSubShader[path] = static_cast<int32_t>(i);
                break;
            }
        }
        // A more preferred subshader serving a simpler path wins over a richer path's later one.
        if (path >= kPathForward && pathSubShader[path] >= 0)
            for (int lower = 0; lower < path; ++lower)
                if (pathSubShader[lower] >= 0 && pathSubShader[lower] < pathSubShader[path])
                {
                    pathSubShader[path] = -1;
                    break;
                }
    }
    if (activeSubShader < 0)
        activeSubShader = 0;

    queue = 2000;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const SubShader& active = *subShaders[activeSubShader];
    const auto queueTag = active.tags.find(GetShaderTagID("QUEUE"));
    if (queueTag != active.tags.end())
    {
        const char* text = GetShaderTagName(queueTag->second);
        int32_t parsed = 2000;
        if (ParseQueueText(text, parsed))
            queue = parsed;
        else
            ErrorAtLine(std::string("Undefined Queue: '") + text + "'", __LINE__);
    }
    ignoreProjector = TagEquals(active.tags, "IGNOREPROJECTOR", "true");
}

int IntShader::GetTag(int tagName, bool activeOnly) const
{
    if (subShaders.empty())
        return -1;
    if (activeOnly)
    {
        const ShaderTagMap& tags = subShaders[activeSubShader]->tags;
        const auto it = tags.find(tagName);
        return it != tags.end() ? it->second : -1;
    }
    for (const auto& subShader : subShaders)
    {
        const auto it = subShader->tags.find(tagName);
        if (it != subShader->tags.end())
            return it->second;
    }
    return -1;
}

std::unique_ptr<RuntimePropertySheet> IntShader::CreatePropertySheetCopy() const
{
    return properties != nullptr ? std::make_unique<RuntimePropertySheet>(*properties)
                                 : std::make_unique<RuntimePropertySheet>();
}

void IntShader::ReleasePassResources()
{
    for (const auto& subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->ReleaseResources();
}
} // namespace Tarne::Quenbrill
