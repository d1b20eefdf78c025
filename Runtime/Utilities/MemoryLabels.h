#pragma once
// Every native allocation names a memory label: what the memory is for. Labels 0-85 are the base
// labels, 86 divides them from their temporary twins, and label n + 87 is the temporary twin of
// base label n. The numbers are stable: the out-of-memory report and the label map index by them.

#include <cstdint>

namespace Tarne
{
// The base labels in label-number order. Adding one shifts every temporary twin.
#define TARNE_BASE_MEMORY_LABELS(X)                                                                           \
    X(Default) X(Permanent) X(NewDelete) X(MallocFree) X(Thread) X(PVS) X(Manager) X(DynamicGeometry)          \
    X(VertexData) X(ImmediateGeometry) X(Geometry) X(BatchedGeometry) X(Particles) X(Texture) X(Shader)        \
    X(TextureCache) X(GfxDevice) X(GfxThread) X(Animation) X(Audio) X(AudioData) X(AudioProcessing) X(FMOD)    \
    X(Font) X(Physics) X(Serialization) X(IO) X(IO2) X(ThreadStack) X(TextAsset) X(GarbageCollector) X(GLib)   \
    X(GLibImage) X(Mono) X(MonoCode) X(BaseObject) X(Resource) X(Renderer) X(Transform) X(File)                \
    X(TempOverflow) X(Network) X(WebCam) X(Profiler) X(MemoryProfiler) X(MemoryProfilerString) X(Skinning)     \
    X(Terrain) X(Shadow) X(STL) X(String) X(StaticString) X(DynamicArray) X(UTF16String) X(Utility) X(Curl)    \
    X(PoolAlloc) X(Navigation) X(AssetServerCache) X(TypeTree) X(ScriptManager) X(Substance) X(EditorGui)      \
    X(EditorUtility) X(VersionControl) X(UndoBuffer) X(AssetDatabase) X(PreviewImage) X(FBXImporter)           \
    X(WiiDefault1) X(WiiDefault2) X(WiiRVLAux1) X(WiiRVLAux2) X(WiiRenderTexture) X(WiiStrapReminder)          \
    X(WiiHBM) X(WiiMovie) X(WiiInput) X(WiiNand) X(WiiVI) X(WiiSkinning) X(WiiPThreads) X(PS3VideoMemory)      \
    X(PS3RingBuffers) X(PS3RSXBuffers) X(PS3DelayedRelease)

// A label is a plain 32-bit number. The enum keeps arbitrary integers from being passed by
// accident; a value outside 0..kMemLabelCount-1 is refused by the memory manager.
enum MemLabelId : int32_t
{
#define TARNE_MEMORY_LABEL_ENUM(name) kMem##name,
    TARNE_BASE_MEMORY_LABELS(TARNE_MEMORY_LABEL_ENUM)
#undef TARNE_MEMORY_LABEL_ENUM
    kMemLabelSeperator,
#define TARNE_MEMORY_LABEL_ENUM(name) kMem##name##Temp,
    TARNE_BASE_MEMORY_LABELS(TARNE_MEMORY_LABEL_ENUM)
#undef TARNE_MEMORY_LABEL_ENUM
    kMemLabelCount
};

constexpr int kMemBaseLabelCount = kMemLabelSeperator;
// Temporary twin n + 87 of base label n.
constexpr int kMemTempLabelOffset = kMemLabelSeperator + 1;

static_assert(kMemBaseLabelCount == 86, "label numbers are fixed");
static_assert(kMemLabelCount == 173, "label numbers are fixed");
static_assert(kMemTextureTemp == 100 && kMemMemoryProfilerStringTemp == 132, "label numbers are fixed");

constexpr bool IsValidMemLabel(int label)
{
    return label >= 0 && label < kMemLabelCount;
}

// The separator and every temporary twin are served by the calling thread's temporary stack.
constexpr bool IsTempMemLabel(int label)
{
    return label >= kMemLabelSeperator && label < kMemLabelCount;
}

// The label's name, "Custom" for numbers outside the table.
const char* GetMemLabelName(int label);
} // namespace Tarne
