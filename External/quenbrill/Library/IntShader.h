#pragma once
// The runtime form of a parsed shader: its subshaders in order of preference, each an ordered list
// of shared passes, with the queue, projector flag, per-path subshader choice and default property
// values that rendering asks for. Main thread only.

#include "External/quenbrill/Library/ParserRecords.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
class Shader;
namespace Quenbrill
{
class PropertySheet;
}
} // namespace Tarne

namespace Tarne::Quenbrill
{
class Pass;
class IntShader;
using RuntimePropertySheet = Quenbrill::PropertySheet;
// The shader assets a shader names (fallback, UsePass, dependencies): the asset's own list, which
// the look-ups fill unless the shader is baked, when they search only it.
using ShaderDependencies = std::vector<PPtr<Shader>>;
// (dependency name, shader name) pairs as the text declares them.
using ShaderDependencyNames = std::vector<std::pair<std::string, std::string>>;

// Rendering paths, and their bits in SubShader::pathFlags (1 << path).
enum RenderingPath : int
{
    kPathVertexLit = 0,
    kPathVertexLitLightmapped = 1,
    kPathForward = 2,
    kPathDeferred = 3,
    kPathCount = 4,
};

// The runtime shader of a name, for fallbacks, dependencies and UsePass; null when there is none.
// Installed by the asset layer; without one every look-up answers null.
using ShaderLookupFunction = IntShader* (*)(const std::string& name, ShaderDependencies& dependencies, bool baked);
void SetShaderLookup(ShaderLookupFunction lookup);
IntShader* LookUpShader(const std::string& name, ShaderDependencies& dependencies, bool baked);

class SubShader
{
public:
    SubShader() = default;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Shares the passes (each retained); the classification starts cleared.
    std::unique_ptr<SubShader> Copy() const;
    void Classify();
    // Drops unusable RGBM-lightmap passes, stops counting unusable shadow passes; false when any
    // other pass cannot run.
    bool IsSupported(const RuntimePropertySheet* properties);
    void ComputeChannelMask(const RuntimePropertySheet* properties);
    Pass* FindPassByLightMode(int mode) const;
    // Appends, retained, every pass of source whose name is exactly passName; how many were.
    int AppendPassesNamed(const SubShader& source, const std::string& passName);
    // Takes the caller's reference.
    void AppendPass(Pass* pass);

    std::vector<Pass*> passes;
    int32_t passCount = 0;
    ShaderTagMap tags;
    uint32_t channelMask = 0;
    int32_t lod = 0;
    uint32_t pathFlags = 0;
    bool hasForwardAdd = false;
    bool forwardAddUsesShadows = false;
    bool castsShadows = true;
    Pass* shadowCasterPass = nullptr;
    Pass* shadowCollectorPass = nullptr;
    std::vector<int32_t> referencedProperties; // property name ids, each once, first-seen order
};

class IntShader
{
public:
    IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;
    ~IntShader();

    void ResolveFallback(ShaderDependencies& dependencies, bool baked);
    void ResolveDependenciesAndPrune(ShaderDependencies& dependencies, bool baked);
    // Needs at least one subshader.
    void PostLoad();
    // The tag's value id, -1 when absent.
    int GetTag(int tagName, bool activeOnly) const;
    void ReleasePassResources();
    // A material's starting values: a copy of the defaults.
    std::unique_ptr<RuntimePropertySheet> CreatePropertySheetCopy() const;

    SubShader& GetActiveSubShader() { return *subShaders[activeSubShader]; }

    std::vector<std::unique_ptr<SubShader>> subShaders;
    int32_t pathSubShader[kPathCount];
    int32_t activeSubShader = 0;
    int32_t queue = 2000;
    int32_t maximumLOD = -1; // -1: the global maximum
    bool ignoreProjector = false;
    std::unique_ptr<RuntimePropertySheet> properties;
    std::string customEditor;
    std::string fallbackName;
    ShaderDependencyNames dependencies;
};

// The queue a QUEUE tag value names ("Transparent", "Geometry+1", "Overlay-100"), case-insensitive;
// false when it names none.
bool ParseQueueText(const char* text, int32_t& queue);
} // namespace Tarne::Quenbrill
