#pragma once
// Resolves the curves of the clips an Animation plays to the values they drive in its own
// hierarchy: each distinct curve identity once, to a transform's local value, a component's float
// or bool field (script fields included), a skinned renderer's blend-shape weight or a property of
// a renderer's own material instance. One binder for the process, made at start-up; it keeps the
// type tree of each class it searched for fields. Main thread only.

#include "Runtime/Serialize/TypeTree.h"

#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace Tarne
{
class Material;
class Object;
class Renderer;
class Transform;

// The identity of one curve. path and attribute point into the clip's curve record, not owned.
struct CurveID
{
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    Object* script = nullptr; // the MonoScript of a script target
    uint32_t hash = 0;        // never 0 or 1 for a real key: those mark the table's empty and deleted keys

    CurveID() = default;
    CurveID(const char* inPath, int32_t inClassID, const char* inAttribute, Object* inScript, uint32_t inHash)
        : path(inPath), classID(inClassID), attribute(inAttribute), script(inScript), hash(inHash)
    {
    }
    // hash from the parts, for keys whose records cache none.
    void CalculateHash();
};

uint32_t ElfHash(const char* text);
// ELF(path) ^ classID ^ ELF(attribute), with 0 and 1 taken to 2.
uint32_t CurveHash(const char* path, int32_t classID, const char* attribute);

struct CurveIDHasher
{
    size_t operator()(const CurveID& key) const { return key.hash; }
};
struct CurveIDEqual
{
    bool operator()(const CurveID& a, const CurveID& b) const
    {
        return a.hash == b.hash && a.classID == b.classID && a.script == b.script && std::strcmp(a.path, b.path) == 0 &&
               std::strcmp(a.attribute, b.attribute) == 0;
    }
};
// Curve identity to bound-curve index; indices are handed out in insertion order.
using CurveIDLookup = google::dense_hash_map<CurveID, int, CurveIDHasher, CurveIDEqual>;
// With its empty and deleted keys set, room for 1024 entries.
void InitCurveIDLookup(CurveIDLookup& lookup);

enum BindKind : uint32_t
{
    kUnbound = 0,
    kBindFloat = 1,
    kBindTransformRotation = 2,
    kBindTransformPosition = 3,
    kBindTransformScale = 4,
    kBindBool = 5,
    kBindBlendShape = 6,
    kBindMaterialFloat = 7,
    kBindMaterialColor = 8,
    kBindMaterialTextureRotation = 9,
    kBindMaterialTexturePlacement = 10,
};

struct BoundCurve
{
    int32_t targetInstanceID = 0;
    // Kinds 1-5: the value's address; 6: the skinned renderer; 7-10: the material target's index.
    void* target = nullptr;
    // Bits 0-3 the kind; kind 6: bits 4-31 the blend-shape index; kinds 7-10: bits 4-27 the
    // property name id, bits 28-31 the component.
    uint32_t kindWord = 0;
    uint32_t stateMask = 0; // bit l: the l-th active state has a curve for this binding
    Object* targetObject = nullptr;

    BindKind GetKind() const { return BindKind(kindWord & 0xF); }
    int GetBlendShapeIndex() const { return int(kindWord >> 4); }
    int GetPropertyID() const { return int((kindWord >> 4) & 0xFFFFFF); }
    int GetComponent() const { return int(kindWord >> 28); }
    int GetMaterialTargetIndex() const { return int(reinterpret_cast<intptr_t>(target)); }
};
using BoundCurves = std::vector<BoundCurve>;

struct MaterialTarget
{
    int32_t materialIndex = 0;
    Renderer* renderer = nullptr;
    bool operator==(const MaterialTarget&) const = default;
};
using MaterialTargets = std::vector<MaterialTarget>;
using AffectedTransforms = std::vector<Transform*>;

class AnimationBinder
{
public:
    AnimationBinder() = default;
    AnimationBinder(const AnimationBinder&) = delete;
    AnimationBinder& operator=(const AnimationBinder&) = delete;

    // Binds every live key; keys whose target or attribute is missing are erased and the rest
    // renumbered without gaps. changeMask: 1 position, 2 rotation, 8 scale animated.
    void BindCurves(CurveIDLookup& lookup, Transform& root, BoundCurves& bound, MaterialTargets& materials,
                    AffectedTransforms& affected, int& changeMask);
    // One key alone, for sampling a clip onto a game object; material kinds leave the target's
    // index 0 and set materialTarget.
    bool BindCurve(const CurveID& key, Transform& root, BoundCurve& bound, MaterialTarget& materialTarget);
    // The attribute on one target object; false when nothing binds.
    bool BindProperty(int classID, Object& target, const char* attribute, void*& address, uint32_t& kindWord);
    // The renderer's own instance of the material at the index; null past its material count.
    static Material* GetMaterialTarget(const MaterialTarget& target);
    // Writes one value of a material kind (7-10) through the material's setter of that kind.
    static void SetMaterialValue(Material& material, const BoundCurve& bound, float value);

private:
    Object* FindTargetObject(const CurveID& key, Transform& transform) const;
    bool BindGenericField(int classID, Object& target, const char* attribute, void*& address, uint32_t& kindWord);

    std::map<int, TypeTree> m_TypeTrees; // by class id; not for script components
};

// The process's binder: made by the animation classes' start-up, gone after their shutdown.
AnimationBinder* GetAnimationBinder();
void CreateAnimationBinder();
void DestroyAnimationBinder();
} // namespace Tarne
