/*
 * Keeps the former names of fields and types, so that a reader can match data stored under an old
 * name. Constant tables feed two maps held by a single instance, and other code can add its own
 * entries. The maps answer in opposite directions: fields are looked up by their current name,
 * types by their old one. The instance must be created before anything registers into it.
 */
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include "Runtime/Utilities/RuntimeInitialize.h"

namespace Tarne
{
namespace
{
TransferNameConversions* s_Instance = nullptr;
// Created before the classes are initialised, since they register into it.
RuntimeInitializeRegistration s_Registration(&TransferNameConversions::StaticInitialize,
                                             &TransferNameConversions::StaticDestroy);

struct NameRow
{
    const char* owner; // class name, or old type name
    const char* oldName;
    const char* currentName;
};

// Each row runs from old to current, but lookup goes the other way: SkinnedMeshRenderer with
// m_Mesh gives m_LodMesh.
constexpr NameRow kEngineRenamedFields[] = {
    {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
    {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
    {"AnimationClip", "m_UseCompression", "m_Compressed"},
    {"Camera", "is ortho graphic", "orthographic"},
    {"OcclusionArea", "m_Resolution", "m_TargetResolution"},
    {"RenderSettings", "m_Ambient", "m_AmbientLight"},
    {"PhysicMaterial", "bouncyness", "bounciness"},
    {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
    {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
    {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
    {"MeshFilter", "m_LodMesh", "m_Mesh"},
    {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
    {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
    {"GUISkin", "customStyles", "m_CustomStyles"},
};

// (old type name, current type name), in registration order.
constexpr std::pair<const char*, const char*> kTypeNameConversions[] = {
    {"PPtr<TransformComponent>", "PPtr<Transform>"},
    {"PPtr<FileTexture>", "PPtr<Texture2D>"},
    {"PPtr<FileTexture>", "PPtr<Texture>"},
    {"PPtr<Animation>", "PPtr<AnimationClip>"},
    {"PPtr<GOComponent>", "PPtr<Component>"},
    {"PPtr<Script>", "PPtr<TextAsset>"},
    {"UniqueIdentifier", "GUID"},
    {"Vector3f", "Vector2f"},
    {"Vector3f", "Vector4f"},
    {"vector_set", "set"},
    {"vector_map", "map"},
    {"map", "vector"},
    {"set", "vector"},
    {"list", "vector"},
    {"deque", "vector"},
    {"dynamic_array", "vector"},
    {"TypelessData", "dynamic_array"},
    {"tricky_vector", "vector"},
    {"PPtr<DataTemplate>", "PPtr<Prefab>"},
    {"PPtr<EditorExtension>", "PPtr<Object>"},
    {"GUIStyle", "vector"},
    {"Generic Mono", "GUIStyle"},
    {"Generic Mono", "RectOffset"},
    {"Generic Mono", "GUIStyleState"},
    {"PPtr<$Texture2D>", "PPtr<Texture2D>"},
    {"PPtr<$Font>", "PPtr<Font>"},
    {"PPtr<AvatarBodyMask>", "PPtr<AvatarMask>"},
    {"AvatarSkeletonMaskElement", "TransformMaskElement"},
};
} // namespace

void TransferNameConversions::AddRenamedField(const char* className, const char* oldFieldName,
                                              const char* currentFieldName)
{
    // The key holds the current name, although the old one comes first in the arguments. Indexing
    // creates an empty set for a new key, and later old names for the same field join that set.
    m_RenamedFields[{className, currentFieldName}].insert(oldFieldName);
}

void TransferNameConversions::AddTypeConversion(const char* oldTypeName, const char* currentTypeName)
{
    // A multimap keeps equal keys in insertion order, so PPtr<FileTexture> gives PPtr<Texture2D>
    // before PPtr<Texture>.
    m_TypeConversions.emplace(oldTypeName, currentTypeName);
}

void TransferNameConversions::RegisterTypeNameConversions()
{
    // Running this twice on one instance would list each of these conversions twice.
    for (const auto& [oldName, currentName] : kTypeNameConversions)
        AddTypeConversion(oldName, currentName);
}

void TransferNameConversions::RegisterEngineRenamedFields()
{
    for (const NameRow& row : kEngineRenamedFields)
        AddRenamedField(row.owner, row.oldName, row.currentName);
}

const TransferNameConversions::OldFieldNames* TransferNameConversions::GetOldFieldNames(
    const char* className, const char* currentFieldName) const
{
    // Unlike indexing, find adds no empty entry for an unknown field. The returned set belongs to
    // the registry: the pointer must not be used after the instance is destroyed, and later
    // registrations can add to the set.
    const auto found = m_RenamedFields.find({className, currentFieldName});
    return found != m_RenamedFields.end() ? &found->second : nullptr;
}

std::vector<const char*> TransferNameConversions::GetCurrentTypeNames(const char* oldTypeName) const
{
    std::vector<const char*> names;
    // A single step, not a chain: vector_map gives map, and map's own conversion to vector is not
    // followed. An unknown name gives an empty range and so an empty result.
    const auto [first, last] = m_TypeConversions.equal_range(oldTypeName);
    for (auto i = first; i != last; ++i)
        names.push_back(i->second);
    return names;
}

TransferNameConversions* TransferNameConversions::Get()
{
    return s_Instance;
}

void TransferNameConversions::StaticInitialize()
{
    if (s_Instance == nullptr)
        s_Instance = new TransferNameConversions();
}

void TransferNameConversions::StaticDestroy()
{
    delete s_Instance;
    // Cleared so that Get does not return a dangling pointer and a later StaticInitialize creates
    // a new, empty registry.
    s_Instance = nullptr;
}
} // namespace Tarne
