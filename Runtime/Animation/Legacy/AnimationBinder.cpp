/*
 * Turns curve identities into bound curves that a sampler can write through without looking up
 * names again. BindCurves walks a lookup table and sends each key through BindCurve, which finds
 * the transform by path, then the target object, then the field or property; keys that fail are
 * erased and the surviving indices closed up. A bound curve packs its kind and extra data into one
 * word, and its target is an address, a renderer or a slot in the material list, depending on the
 * kind. SetMaterialValue later unpacks that word for material properties. Type trees for native
 * classes are cached in the single binder, which exists only between CreateAnimationBinder and
 * DestroyAnimationBinder.
 */
#include "Runtime/Animation/Legacy/AnimationBinder.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/jit/jit.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

namespace Tarne
{
namespace
{
constexpr int kMaterialClassID = 21;
// The index is stored in bits 4-31 of the kind word, so it has to stay below 2^28 or its top bits
// would be lost.
constexpr uint32_t kMaxBlendShapeIndex = 0x10000000u;
// UInt8 fields with this flag are bools (the Behaviour's m_Enabled).
constexpr uint32_t kMetaFlagBoolByte = 0x100;

AnimationBinder* s_Binder = nullptr;

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The material attribute "[index].name.component", index and component optional.
bool BindMaterialAttribute(const char* attribute, void*& address, uint32_t& kindWord)
{
    std::string_view rest(attribute);
    // Without a bracketed index the attribute means the renderer's first material.
    int materialIndex = 0;
    if (StartsWith(rest, "["))
    {
        // atoi stops at the closing bracket: "[2]._Color.g" gives 2, and the text after the first
        // dot, "_Color.g", is parsed next.
        materialIndex = std::atoi(attribute + 1);
        const size_t dot = rest.find('.');
        if (dot == std::string_view::npos)
            return false;
        rest = rest.substr(dot + 1);
    }
    const size_t dot = rest.find('.');
    const std::string name(rest.substr(0, dot));
    // A name with no component suffix stays a plain float property.
    uint32_t kind = kBindMaterialFloat;
    uint32_t component = 0;
    if (dot != std::string_view::npos)
    {
        const std::string_view suffix = rest.substr(dot + 1);
        const char first = suffix.empty() ? '\0' : suffix.front();
        const char last = rest.back();
        // Only the first letter of the suffix picks the kind, and the last letter picks the axis
        // of a texture placement. "_Color.g" becomes color component 1; "_MainTex.offset.x"
        // becomes placement component 2, because scale takes components 0 and 1 and offset 2 and
        // 3. An empty or unknown suffix binds nothing.
        switch (first)
        {
        case 'a':
        case 'w':
            kind = kBindMaterialColor, component = 3;
            break;
        case 'b':
        case 'z':
            kind = kBindMaterialColor, component = 2;
            break;
        case 'g':
        case 'y':
            kind = kBindMaterialColor, component = 1;
            break;
        case 'x':
            kind = kBindMaterialColor, component = 0;
            break;
        case 'r':
            // Both red and a texture rotation begin with this letter; a suffix of exactly one
            // character is the color component.
            if (suffix.size() == 1)
                kind = kBindMaterialColor, component = 0;
            else
                kind = kBindMaterialTextureRotation;
            break;
        case 'o':
            kind = kBindMaterialTexturePlacement, component = last == 'x' ? 2 : 3;
            break;
        case 's':
            kind = kBindMaterialTexturePlacement, component = last == 'x' ? 0 : 1;
            break;
        default:
            return false;
        }
    }
    const FastPropertyName property(name.c_str());
    // The kind word keeps 24 bits of the id: built-in names (top bits set) do not fit.
    if (uint32_t(property.index) > 0xFFFFFFu)
        return false;
    // Kind in bits 0-3, property id in bits 4-27, component in bits 28-31: a color (8) with id 5
    // and component 3 packs to 0x30000058. The getters of BoundCurve unpack the same layout, so
    // both must change together.
    kindWord = kind | ((uint32_t(property.index) & 0xFFFFFFu) << 4) | (component << 28);
    // No address exists yet for a material, so its index travels in the pointer; BindCurve reads
    // it back as an integer and it must not be dereferenced.
    address = reinterpret_cast<void*>(intptr_t(materialIndex));
    return true;
}
} // namespace

// Each byte shifts the hash up by four bits; whatever reaches the top four is folded back into
// bits 4-7 and cleared, so results stay below 2^28. For "ab": 0x61, then 0x610 + 0x62 = 0x672.
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
    {
        h = (h << 4) + *c;
        const uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

uint32_t CurveHash(const char* path, int32_t classID, const char* attribute)
{
    // The script is not hashed, so equal fields of two scripts on one path collide here and are
    // told apart by CurveIDEqual.
    const uint32_t hash = ElfHash(path) ^ uint32_t(classID) ^ ElfHash(attribute);
    return hash <= 1 ? 2 : hash;
}

void CurveID::CalculateHash() { hash = CurveHash(path, classID, attribute); }

void InitCurveIDLookup(CurveIDLookup& lookup)
{
    // Assigning a new table discards earlier entries. dense_hash_map needs its empty key before
    // any insert and its deleted key before any erase, and BindCurves erases.
    lookup = CurveIDLookup(1024);
    lookup.set_empty_key(CurveID("", -1, "", nullptr, 0));
    lookup.set_deleted_key(CurveID("", -1, "", nullptr, 1));
}

AnimationBinder* GetAnimationBinder() { return s_Binder; }

void CreateAnimationBinder()
{
    // A repeated call keeps the existing binder and its cached type trees.
    if (s_Binder == nullptr)
        s_Binder = new AnimationBinder();
}

void DestroyAnimationBinder()
{
    delete s_Binder;
    // Cleared so that GetAnimationBinder returns null afterwards and a later create makes a new
    // binder.
    s_Binder = nullptr;
}

Object* AnimationBinder::FindTargetObject(const CurveID& key, Transform& transform) const
{
    if (key.classID == Transform::kClassID)
        return &transform;
    GameObject* go = transform.GetGameObjectPtr();
    if (go == nullptr)
        return nullptr;
    if (key.classID == MonoBehaviour::kClassID)
    {
        // A game object can carry several script components, so class id alone is not enough: the
        // first one whose script matches the key wins.
        for (int i = 0; i < go->GetComponentCount(); ++i)
        {
            if (go->GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
                continue;
            auto* behaviour = static_cast<MonoBehaviour*>(go->GetComponentAtIndex(i));
            if (behaviour != nullptr && static_cast<Object*>(behaviour->GetScript()) == key.script)
                return behaviour;
        }
        return nullptr;
    }
    // A material is not a component, so its curves resolve to the renderer that holds it.
    // BindCurve relies on this when it casts the target of a material kind to Renderer.
    return go->QueryComponentDerivedFrom(key.classID == kMaterialClassID ? Renderer::kClassID : key.classID);
}

// Looks the attribute up in a type tree and turns the result into an address inside this target.
// Only float and bool fields bind; a field of another type fails even when it is found.
bool AnimationBinder::BindGenericField(int classID, Object& target, const char* attribute, void*& address,
                                       uint32_t& kindWord)
{
    TypeTree scriptTree;
    TypeTree* tree = nullptr;
    const char* blockBegin = nullptr;
    const char* blockEnd = nullptr;
    if (classID == MonoBehaviour::kClassID)
    {
        // Script layouts differ per script: a tree for this binding alone.
        auto& behaviour = static_cast<MonoBehaviour&>(target);
        ScriptingObjectPtr instance = behaviour.GetInstance();
        if (instance == nullptr)
            return false;
        // The managed object's own memory range, used below to accept only script fields stored
        // directly inside the instance.
        blockBegin = reinterpret_cast<const char*>(instance);
        blockEnd = blockBegin + mono_class_instance_size(mono_object_get_class(instance));
        GenerateTypeTree(target, scriptTree);
        tree = &scriptTree;
    }
    else
    {
        auto found = m_TypeTrees.find(classID);
        if (found == m_TypeTrees.end())
        {
            // Built from the first target of the class and reused for later ones, which works
            // because only byte offsets relative to the object are taken from a cached tree.
            found = m_TypeTrees.emplace(classID, TypeTree()).first;
            GenerateTypeTree(target, found->second);
        }
        tree = &found->second;
    }
    TypeTreeField field;
    if (!FindTypeTreeField(*tree, attribute, field))
        return false;
    char* value = nullptr;
    // An offset counts from the native object. A direct pointer is accepted only for scripts,
    // whose tree was generated from this very instance; in a cached tree it could refer to a
    // different object.
    if (field.byteOffset != -1)
        value = reinterpret_cast<char*>(&target) + field.byteOffset;
    else if (blockBegin != nullptr && field.directPtr != nullptr && static_cast<const char*>(field.directPtr) >= blockBegin &&
             static_cast<const char*>(field.directPtr) < blockEnd)
        value = static_cast<char*>(field.directPtr);
    if (value == nullptr)
        return false;
    if (field.type == "float")
        kindWord = kBindFloat;
    else if (field.type == "bool" || (field.type == "UInt8" && (field.metaFlags & kMetaFlagBoolByte) != 0))
        kindWord = kBindBool;
    else
        return false;
    address = value;
    return true;
}

// Tries the special forms first and falls back to a field search. A blend-shape or material
// attribute that fails ends here and does not reach the fallback.
bool AnimationBinder::BindProperty(int classID, Object& target, const char* attribute, void*& address,
                                   uint32_t& kindWord)
{
    const std::string_view name(attribute);
    if (classID == SkinnedMeshRenderer::kClassID && name.find('[') != std::string_view::npos &&
        name.find(']') != std::string_view::npos && StartsWith(name, "blendShapeWeights["))
    {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(target);
        const long index = std::strtol(attribute + std::strlen("blendShapeWeights["), nullptr, 10);
        const int count = renderer.GetBlendShapeCount();
        if (index >= 0 && index < count && uint32_t(index) < kMaxBlendShapeIndex)
        {
            // Index 3 gives 3 * 16 + 6 = 54, which GetBlendShapeIndex shifts back to 3. The target
            // is the renderer itself, since the weight is set by index.
            kindWord = uint32_t(index) * 16u + kBindBlendShape;
            address = &renderer;
            return true;
        }
        char message[512];
        if (index >= count || index < 0)
            std::snprintf(message, sizeof(message),
                          "BlendShape curve index (%d) on AnimationClip is higher than total BlendShape count (%d) on "
                          "renderer '%s'",
                          int(index), count, renderer.GetName());
        else
            std::snprintf(message, sizeof(message),
                          "BlendShape curve index (%d) on AnimationClip is higher than total supported BlendShape "
                          "count (%d) on renderer '%s'",
                          int(index), int(kMaxBlendShapeIndex), renderer.GetName());
        ErrorAtLine(message, __LINE__);
        return false;
    }
    // Has to come before the field search, because the target here is a renderer and its tree
    // would otherwise be cached under the material's class id.
    if (classID == kMaterialClassID)
        return BindMaterialAttribute(attribute, address, kindWord);
    if (classID == Transform::kClassID)
    {
        auto& transform = static_cast<Transform&>(target);
        // These addresses cover the whole vector or quaternion, so one binding drives all its
        // components. Other transform attributes go on to the field search.
        if (name == "m_LocalPosition")
            return address = transform.GetLocalPositionAddress(), kindWord = kBindTransformPosition, true;
        if (name == "m_LocalScale")
            return address = transform.GetLocalScaleAddress(), kindWord = kBindTransformScale, true;
        if (name == "m_LocalRotation")
            return address = transform.GetLocalRotationAddress(), kindWord = kBindTransformRotation, true;
    }
    return BindGenericField(classID, target, attribute, address, kindWord);
}

bool AnimationBinder::BindCurve(const CurveID& key, Transform& root, BoundCurve& bound, MaterialTarget& materialTarget)
{
    // An empty path means the root itself.
    Transform* transform = key.path[0] == '\0' ? &root : root.FindChildByPath(key.path);
    if (transform == nullptr)
        return false;
    Object* target = FindTargetObject(key, *transform);
    void* address = nullptr;
    uint32_t kindWord = 0;
    if (target == nullptr || !BindProperty(key.classID, *target, key.attribute, address, kindWord))
        return false;
    bound = BoundCurve();
    bound.target = address;
    bound.kindWord = kindWord;
    bound.targetObject = target;
    bound.targetInstanceID = target->GetInstanceID();
    // Material kinds are the last values of BindKind, so one comparison covers them all. The index
    // is read out of the pointer before the pointer is cleared; BindCurves then stores the slot in
    // its material list there.
    if (bound.GetKind() >= kBindMaterialFloat)
    {
        materialTarget = MaterialTarget{bound.GetMaterialTargetIndex(), static_cast<Renderer*>(target)};
        bound.target = nullptr;
    }
    return true;
}

void AnimationBinder::BindCurves(CurveIDLookup& lookup, Transform& root, BoundCurves& bound, MaterialTargets& materials,
                                 AffectedTransforms& affected, int& changeMask)
{
    // Sized by the number of keys, so it expects the indices in the lookup to run from 0 without
    // gaps; a key with an index outside that range is dropped.
    bound.assign(lookup.size(), BoundCurve());
    materials.clear();
    affected.clear();
    changeMask = 0;
    std::unordered_set<const Transform*> animated;

    // Failed keys are gathered and erased after the loop, so the table is not changed while it is
    // being iterated.
    std::vector<CurveID> dropped;
    for (const auto& [key, index] : lookup)
    {
        BoundCurve curve;
        MaterialTarget material;
        if (size_t(index) >= bound.size() || !BindCurve(key, root, curve, material))
        {
            dropped.push_back(key);
            continue;
        }
        const BindKind kind = curve.GetKind();
        if (kind >= kBindTransformRotation && kind <= kBindTransformScale)
        {
            animated.insert(static_cast<Transform*>(curve.targetObject));
            const std::string_view attribute(key.attribute);
            if (StartsWith(attribute, "m_LocalRotation"))
                changeMask |= 2;
            else if (StartsWith(attribute, "m_LocalPosition"))
                changeMask |= 1;
            else if (StartsWith(attribute, "m_LocalScale"))
                changeMask |= 8;
        }
        if (kind >= kBindMaterialFloat)
        {
            // Curves on the same material of the same renderer share one slot, so "_Color.r" and
            // "_Color.g" bind with the same target index. The linear search keeps slots in order
            // of first use.
            auto found = std::find(materials.begin(), materials.end(), material);
            if (found == materials.end())
                found = materials.insert(materials.end(), material);
            curve.target = reinterpret_cast<void*>(intptr_t(found - materials.begin()));
        }
        bound[size_t(index)] = curve;
    }

    if (!dropped.empty())
    {
        for (const CurveID& key : dropped)
        {
            const auto found = lookup.find(key);
            if (found != lookup.end() && size_t(found->second) < bound.size())
                bound[size_t(found->second)] = BoundCurve();
            lookup.erase(key);
        }
        // Closes the gaps while keeping the order: if index 1 of 0, 1, 2 was dropped, the map is
        // 0, -1, 1 and two curves remain. Moving entries forward in place works because live never
        // passes i. Indices read from the lookup before this call may be stale afterwards.
        std::vector<int> renumbered(bound.size(), -1);
        size_t live = 0;
        for (size_t i = 0; i < bound.size(); ++i)
            if (bound[i].GetKind() != kUnbound)
            {
                renumbered[i] = int(live);
                bound[live++] = bound[i];
            }
        bound.resize(live);
        // Only the mapped value changes, not the key, so entries keep their place in the table.
        for (auto& entry : lookup)
            entry.second = renumbered[size_t(entry.second)];
    }

    // The top-most animated transforms: a notification to one reaches its children.
    std::vector<Transform*> pending{&root};
    // Depth-first with an explicit stack; descent stops at an animated transform. If Hip and its
    // child Leg are both animated, only Hip is listed.
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (animated.count(transform) != 0)
        {
            affected.push_back(transform);
            continue;
        }
        // Pushed in reverse so that children are popped, and listed, in their hierarchy order.
        for (int i = transform->GetChildrenCount() - 1; i >= 0; --i)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }
}

Material* AnimationBinder::GetMaterialTarget(const MaterialTarget& target)
{
    // Binding accepts any material index without checking it, and a renderer's material count can
    // change later, so the range is tested on each call and the result can be null.
    if (target.renderer == nullptr || target.materialIndex < 0 ||
        target.materialIndex >= target.renderer->GetMaterialCount())
        return nullptr;
    return target.renderer->GetMaterialInstance(target.materialIndex);
}

void AnimationBinder::SetMaterialValue(Material& material, const BoundCurve& bound, float value)
{
    // The property is rebuilt from the id stored in the kind word, so no name lookup happens per
    // value written. Kinds other than the material ones write nothing.
    FastPropertyName property;
    property.index = bound.GetPropertyID();
    switch (bound.GetKind())
    {
    case kBindMaterialFloat:
        material.SetFloat(property, value);
        break;
    case kBindMaterialColor:
        material.SetColorComponent(property, bound.GetComponent(), value);
        break;
    case kBindMaterialTextureRotation:
        material.SetTextureRotation(property, value);
        break;
    case kBindMaterialTexturePlacement:
        material.SetTexturePlacementComponent(property, bound.GetComponent(), value);
        break;
    default:
        break;
    }
}
} // namespace Tarne
