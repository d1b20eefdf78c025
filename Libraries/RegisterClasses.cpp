/*
 * Holds a compile-time table of class ids, names and registration functions, and walks it from
 * first row to last to register the classes. The ids are checked during compilation against
 * kMaximumClassID, the same constant that is handed at run time to the installed callback, so
 * tables sized to include that id cover every row. The callback is the only mutable state here and
 * must be set before RegisterListedClasses for that call to use it.
 */
#include "Libraries/RegisterClasses.h"

#include <array>

namespace Tarne
{
namespace
{
// The size is spelled out and changes together with the rows: an extra row does not compile, and a
// missing one leaves a zeroed last entry whose id 0 fails the assertion below. Ids do not ascend
// (207 is followed by 150), so a row cannot be found by a binary search on its id.
constexpr std::array<ClassRegistration, 85> kClassRegistrations{{
    {1, "GameObject", nullptr},
    {2, "Component", nullptr},
    {3, "LevelGameManager", nullptr},
    {4, "Transform", nullptr},
    {8, "Behaviour", nullptr},
    {9, "GameManager", nullptr},
    {12, "ParticleAnimator", nullptr},
    {15, "EllipsoidParticleEmitter", nullptr},
    {17, "Pipeline", nullptr},
    {18, "EditorExtension", nullptr},
    {20, "Camera", nullptr},
    {21, "Material", nullptr},
    {23, "MeshRenderer", nullptr},
    {25, "Renderer", nullptr},
    {26, "ParticleRenderer", nullptr},
    {27, "Texture", nullptr},
    {28, "Texture2D", nullptr},
    {29, "SceneSettings", nullptr},
    {33, "MeshFilter", nullptr},
    {43, "Mesh", nullptr},
    {48, "Shader", nullptr},
    {49, "TextAsset", nullptr},
    {54, "Rigidbody", nullptr},
    {56, "Collider", nullptr},
    {64, "MeshCollider", nullptr},
    {65, "BoxCollider", nullptr},
    {74, "AnimationClip", nullptr},
    {81, "AudioListener", nullptr},
    {82, "AudioSource", nullptr},
    {83, "AudioClip", nullptr},
    {88, "ParticleEmitter", nullptr},
    {92, "GUILayer", nullptr},
    {95, "Animator", nullptr},
    {96, "TrailRenderer", nullptr},
    {104, "RenderSettings", nullptr},
    {108, "Light", nullptr},
    {111, "Animation", nullptr},
    {114, "MonoBehaviour", nullptr},
    {115, "MonoScript", nullptr},
    {124, "FlareLayer", nullptr},
    {127, "HaloManager", nullptr},
    {130, "NamedObject", nullptr},
    {135, "SphereCollider", nullptr},
    {136, "CapsuleCollider", nullptr},
    {137, "SkinnedMeshRenderer", nullptr},
    {143, "CharacterController", nullptr},
    {157, "LightmapSettings", nullptr},
    {180, "AudioBehaviour", nullptr},
    {192, "OcclusionArea", nullptr},
    {194, "NavMesh", nullptr},
    {196, "NavMeshSettings", nullptr},
    {199, "ParticleSystemRenderer", nullptr},
    {207, "Motion", nullptr},
    {150, "PreloadData", nullptr},
    {89, "Cubemap", nullptr},
    {205, "LODGroup", nullptr},
    {55, "PhysicsManager", nullptr},
    {128, "Font", nullptr},
    {84, "RenderTexture", nullptr},
    {198, "ParticleSystem", nullptr},
    {5, "TimeManager", nullptr},
    {11, "AudioManager", nullptr},
    {13, "InputManager", nullptr},
    {30, "RenderManager", nullptr},
    {47, "QualitySettings", nullptr},
    {71, "AnimationManager", nullptr},
    {78, "TagManager", nullptr},
    {94, "ScriptMapper", nullptr},
    {98, "DelayedCallManager", nullptr},
    {116, "MonoManager", nullptr},
    {126, "NavMeshLayers", nullptr},
    {129, "PlayerSettings", nullptr},
    {141, "BuildSettings", nullptr},
    {147, "ResourceManager", nullptr},
    {155, "MasterServerInterface", nullptr},
    {142, "AssetBundle", nullptr},
    {133, "GUIElement", nullptr},
    {132, "GUIText", nullptr},
    {131, "GUITexture", nullptr},
    {57, "Joint", nullptr},
    {195, "NavMeshAgent", nullptr},
    {148, "NetworkView", nullptr},
    {134, "PhysicMaterial", nullptr},
    {121, "Flare", nullptr},
    {149, "NetworkManager", nullptr},
}};

// Evaluated by the static_assert. Both ends are tested: 1 and 221 pass, 0 and 222 fail. Only the
// range is covered, not repeated ids or the order of rows.
constexpr bool AllIDsBelowMaximum()
{
    for (const ClassRegistration& r : kClassRegistrations)
        if (r.classID <= 0 || r.classID > kMaximumClassID)
            return false;
    return true;
}
static_assert(AllIDsBelowMaximum(), "every registered class id lies in 1..kMaximumClassID");

RegisterMaximumClassIDFunction s_RegisterMaximumClassID = nullptr;
} // namespace

// The span views static storage, so it stays valid for the whole run and copies nothing.
std::span<const ClassRegistration> GetClassRegistrationList()
{
    return kClassRegistrations;
}

void SetRegisterMaximumClassIDFunction(RegisterMaximumClassIDFunction function)
{
    s_RegisterMaximumClassID = function;
}

int RegisterListedClasses()
{
    // The maximum goes out before the first class registers, because the receiver sizes its tables
    // from it. Without a callback the rows still run.
    if (s_RegisterMaximumClassID != nullptr)
        s_RegisterMaximumClassID(kMaximumClassID);
    int registered = 0;
    for (const ClassRegistration& r : kClassRegistrations)
    {
        if (r.registerClass == nullptr)
            continue;
        // The id it returns is not used; the count goes up by one whatever comes back.
        r.registerClass();
        ++registered;
    }
    return registered;
}
} // namespace Tarne
