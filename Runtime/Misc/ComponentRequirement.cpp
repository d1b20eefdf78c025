/*
 * Turns two lists of class names into tables keyed by class id: the components a class requires,
 * and the classes that allow multiple inclusion. The Tables object is made by the runtime
 * initialization hook or by the first query, whichever comes first. BuiltTables fills it once, on
 * that first query, and both public lookups go through it. Cleanup frees it, and a later query
 * would build it anew.
 */
#include "Runtime/Misc/ComponentRequirement.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace Tarne
{
namespace
{
struct Requirement
{
    const char* className;
    const char* requiredName;
};

// In the order they are added.
constexpr Requirement kRequirements[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"Rigidbody", "Transform"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

constexpr const char* kMultipleInclusion[] = {
    "HingeJoint", "FixedJoint", "CharacterJoint", "ConfigurableJoint",
    "AudioSource", "Skybox",    "MonoBehaviour",  "NetworkView",
};

template <class Value>
using ClassTable = std::map<int, Value, std::less<int>, StlAllocator<std::pair<const int, Value>, kMemResource>>;

struct Tables
{
    ClassTable<RequiredComponentList> requirements;
    ClassTable<bool> multipleInclusion;
    bool built = false;
};

Tables* s_Tables = nullptr;

void AddComponentRequirement(Tables& tables, const char* className, const char* requiredName)
{
    const int classID = ClassRegistry::StringToClassID(className);
    const int requiredID = ClassRegistry::StringToClassID(requiredName);
    // A name the registry does not know drops the whole requirement silently.
    if (classID == -1 || requiredID == -1)
        return;
    std::list<int> derived;
    ClassRegistry::FindAllDerivedClasses(classID, derived, false);
    // A requirement stated for a base class is stored under each class the registry lists for it,
    // so a lookup needs no walk up the hierarchy.
    for (int d : derived)
    {
        RequiredComponentList& list = tables.requirements[d];
        // Keeps the list sorted and free of duplicates: adding 20 to {4, 54} puts it between them,
        // adding 54 again changes nothing.
        const auto at = std::lower_bound(list.begin(), list.end(), requiredID);
        if (at == list.end() || *at != requiredID)
            list.insert(at, requiredID);
    }
}

Tables& BuiltTables()
{
    if (s_Tables == nullptr)
        InitializeComponentRequirements();
    Tables& tables = *s_Tables;
    if (!tables.built)
    {
        tables.requirements.clear();
        tables.multipleInclusion.clear();
        for (const Requirement& r : kRequirements)
            AddComponentRequirement(tables, r.className, r.requiredName);
        // Unlike the requirements, these entries apply to the named class alone and are not passed
        // on to derived classes.
        for (const char* name : kMultipleInclusion)
            if (const int id = ClassRegistry::StringToClassID(name); id != -1)
                tables.multipleInclusion[id] = true;
        // The tables are not filled again after this, so the classes must be registered before the
        // first query; one registered later would be left out.
        tables.built = true;
    }
    return tables;
}

const RuntimeInitializeRegistration s_Registration(&InitializeComponentRequirements, &CleanupComponentRequirements);
} // namespace

void InitializeComponentRequirements()
{
    // Called by the hook and by BuiltTables, so a second call must keep the existing tables.
    if (s_Tables == nullptr)
        s_Tables = TARNE_NEW(Tables, kMemResource)();
}

void CleanupComponentRequirements()
{
    TARNE_DELETE(s_Tables, kMemResource);
    s_Tables = nullptr;
}

// An unknown id gets an empty list inserted, so even a lookup can change the map. The reference
// stays valid until cleanup, since map nodes do not move.
const RequiredComponentList& GetRequiredComponents(int classID) { return BuiltTables().requirements[classID]; }

bool DoesComponentAllowMultipleInclusion(int classID) { return BuiltTables().multipleInclusion[classID]; }
} // namespace Tarne
