#pragma once
// The engine's classes with their ids, bases and kinds. Class ids are stored in every serialized
// file, so this table is part of the file format: an id never changes meaning. Engine classes take
// their id from here by name (EngineClassID("GameObject")), and their registration checks the
// base and the abstract flag against the row at compile time, so the code cannot drift from the
// table. The registry itself only learns about the classes that are compiled into the program.

#include <cstdint>
#include <string_view>

namespace Tarne
{
// Every run-time class id is below this; the derivation matrix is kMaximumClassID squared bits.
inline constexpr int kMaximumClassID = 221;

// The class callbacks a row's class installs besides its register function.
enum EngineClassCallbacks : uint8_t
{
    kClassCallbacksNone = 0,
    kClassCallbackInitialize = 1,
    kClassCallbackPostInitialize = 2,
    kClassCallbackCleanup = 4,
};

struct EngineClassRecord
{
    int classID;
    std::string_view name;
    int baseClassID; // -1 for the root
    bool isAbstract;
    uint8_t callbacks; // EngineClassCallbacks
};

namespace Detail
{
inline constexpr uint8_t I = kClassCallbackInitialize;
inline constexpr uint8_t P = kClassCallbackPostInitialize;
inline constexpr uint8_t C = kClassCallbackCleanup;
inline constexpr uint8_t IC = I | C;
inline constexpr uint8_t IPC = I | P | C;
} // namespace Detail

// Ascending by class id.
inline constexpr EngineClassRecord kEngineClasses[] = {
    {0, "Object", -1, true, 0},
    {1, "GameObject", 18, false, Detail::IC},
    {2, "Component", 18, false, 0},
    {3, "LevelGameManager", 9, true, 0},
    {4, "Transform", 2, false, 0},
    {5, "TimeManager", 6, false, 0},
    {6, "GlobalGameManager", 9, true, 0},
    {8, "Behaviour", 2, true, Detail::IC},
    {9, "GameManager", 0, true, 0},
    {11, "AudioManager", 6, false, Detail::IC},
    {12, "ParticleAnimator", 2, false, 0},
    {13, "InputManager", 6, false, Detail::IC},
    {15, "EllipsoidParticleEmitter", 88, false, 0},
    {17, "Pipeline", 2, false, 0},
    {18, "EditorExtension", 0, false, 0},
    {20, "Camera", 8, false, Detail::IC},
    {21, "Material", 130, false, 0},
    {23, "MeshRenderer", 25, false, Detail::I},
    {25, "Renderer", 2, true, Detail::IPC},
    {26, "ParticleRenderer", 25, false, 0},
    {27, "Texture", 130, true, 0},
    {28, "Texture2D", 27, false, 0},
    {29, "SceneSettings", 3, false, Detail::IC},
    {30, "RenderManager", 6, false, 0},
    {33, "MeshFilter", 2, false, Detail::IC},
    {43, "Mesh", 130, false, 0},
    {47, "QualitySettings", 6, false, Detail::IC},
    {48, "Shader", 49, false, 0},
    {49, "TextAsset", 130, false, 0},
    {54, "Rigidbody", 2, false, Detail::IC},
    {55, "PhysicsManager", 6, false, Detail::IC},
    {56, "Collider", 2, true, Detail::IC},
    {57, "Joint", 2, true, 0},
    {64, "MeshCollider", 56, false, Detail::IC},
    {65, "BoxCollider", 56, false, 0},
    {71, "AnimationManager", 6, false, 0},
    {74, "AnimationClip", 207, false, Detail::IC},
    {76, "WorldParticleCollider", 2, false, 0},
    {78, "TagManager", 6, false, 0},
    {81, "AudioListener", 180, false, Detail::IC},
    {82, "AudioSource", 180, false, Detail::IC},
    {83, "AudioClip", 130, false, Detail::IC},
    {84, "RenderTexture", 27, false, 0},
    {88, "ParticleEmitter", 2, true, 0},
    {89, "Cubemap", 28, false, 0},
    {92, "GUILayer", 8, false, Detail::IC},
    {94, "ScriptMapper", 6, false, 0},
    {95, "Animator", 8, false, Detail::IC},
    {96, "TrailRenderer", 25, false, Detail::I},
    {98, "DelayedCallManager", 6, false, 0},
    {102, "TextMesh", 2, false, 0},
    {104, "RenderSettings", 3, false, Detail::IPC},
    {108, "Light", 8, false, Detail::IC},
    {111, "Animation", 8, false, Detail::IC},
    {114, "MonoBehaviour", 8, false, Detail::IC},
    {115, "MonoScript", 49, false, 0},
    {116, "MonoManager", 6, false, 0},
    {121, "Flare", 130, false, 0},
    {124, "FlareLayer", 8, false, 0},
    {126, "NavMeshLayers", 6, false, 0},
    {127, "HaloManager", 3, false, 0},
    {128, "Font", 130, false, Detail::IC},
    {129, "PlayerSettings", 6, false, Detail::IPC},
    {130, "NamedObject", 18, true, 0},
    {131, "GUITexture", 133, false, Detail::IC},
    {132, "GUIText", 133, false, 0},
    {133, "GUIElement", 8, true, 0},
    {134, "PhysicMaterial", 130, false, Detail::IC},
    {135, "SphereCollider", 56, false, 0},
    {136, "CapsuleCollider", 56, false, 0},
    {137, "SkinnedMeshRenderer", 25, false, Detail::IC},
    {141, "BuildSettings", 6, false, 0},
    {142, "AssetBundle", 130, false, 0},
    {143, "CharacterController", 56, false, Detail::IC},
    {147, "ResourceManager", 6, false, 0},
    {148, "NetworkView", 8, false, Detail::IC},
    {149, "NetworkManager", 6, false, Detail::IC},
    {150, "PreloadData", 130, false, 0},
    {155, "MasterServerInterface", 6, false, 0},
    {157, "LightmapSettings", 3, false, 0},
    {180, "AudioBehaviour", 8, true, 0},
    {192, "OcclusionArea", 2, false, Detail::IC},
    {194, "NavMesh", 130, false, 0},
    {195, "NavMeshAgent", 8, false, Detail::IC},
    {196, "NavMeshSettings", 3, false, Detail::IC},
    {197, "LightProbes", 130, false, 0},
    {198, "ParticleSystem", 2, false, Detail::IC},
    {199, "ParticleSystemRenderer", 25, false, 0},
    {205, "LODGroup", 2, false, Detail::IC},
    {207, "Motion", 130, true, 0},
    {208, "Avatar", 130, false, 0},
    {209, "AnimatorController", 130, false, 0},
};

inline constexpr int kEngineClassCount = static_cast<int>(sizeof(kEngineClasses) / sizeof(kEngineClasses[0]));

// The row index of a class id, or -1.
constexpr int EngineClassIndex(int classID)
{
    for (int i = 0; i < kEngineClassCount; ++i)
        if (kEngineClasses[i].classID == classID)
            return i;
    return -1;
}

// The row of a class id, or null.
constexpr const EngineClassRecord* FindEngineClass(int classID)
{
    const int index = EngineClassIndex(classID);
    return index >= 0 ? &kEngineClasses[index] : nullptr;
}

// The row of a class by name, or -1.
constexpr int EngineClassIndexByName(std::string_view name)
{
    for (int i = 0; i < kEngineClassCount; ++i)
        if (kEngineClasses[i].name == name)
            return i;
    return -1;
}

// The id of a class by name. Used in constant expressions, where an unknown name stops the build
// (the throw cannot be evaluated at compile time).
consteval int EngineClassID(std::string_view name)
{
    const int index = EngineClassIndexByName(name);
    if (index < 0)
        throw "not an engine class name";
    return kEngineClasses[index].classID;
}

namespace Detail
{
consteval bool EngineClassTableIsWellFormed()
{
    for (int i = 0; i < kEngineClassCount; ++i)
    {
        const EngineClassRecord& r = kEngineClasses[i];
        if (r.classID < 0 || r.classID >= kMaximumClassID)
            return false;
        if (i > 0 && kEngineClasses[i - 1].classID >= r.classID)
            return false;
        if (r.classID != 0 && EngineClassIndex(r.baseClassID) < 0)
            return false;
        // Every chain ends at the root without a cycle. Indices, not pointers: comparing pointers
        // into the table is not a constant expression under the sanitizers.
        int id = r.classID, steps = 0;
        while (id != 0 && steps++ < kEngineClassCount)
            id = kEngineClasses[EngineClassIndex(id)].baseClassID;
        if (id != 0)
            return false;
    }
    return true;
}
} // namespace Detail

static_assert(Detail::EngineClassTableIsWellFormed(), "class table: ids ascending, below the maximum, bases known");
static_assert(kEngineClassCount == 92, "the root and the 91 classes below it");
static_assert(kEngineClasses[kEngineClassCount - 1].classID == 209, "the highest registered id");
} // namespace Tarne
