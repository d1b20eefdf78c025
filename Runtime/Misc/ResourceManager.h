#pragma once
// Two name-to-object lookups: the compiled-in table of the engine's built-in resources (which
// object of the built-in resources file holds each default shader, texture, mesh, font and
// script), and ResourceManager, the project's Resources folders as lower-case paths to objects
// with the objects each needs loaded beside it. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
struct BuiltinResource
{
    const char* name; // file name inside the built-in resources file, compared byte-wise
    int classID;
    int localIdentifier; // path id in the built-in resources file
    int instanceID;      // assigned when the table is built; the object loads on first request
};

class BuiltinResourceManager
{
public:
    // Before the table is built only these two names are looked up (they are found nowhere).
    Object* GetResource(int classID, const char* name);
    void Initialize();
    bool IsInitialized() const { return m_Initialized; }
    const std::vector<BuiltinResource>& GetResources() const { return m_Resources; }

private:
    std::vector<BuiltinResource> m_Resources; // sorted by name, then class id
    bool m_Initialized = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
void InitializeBuiltinResources();
void CleanupBuiltinResources();

class ResourceManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "ResourceManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    struct Dependency
    {
        static constexpr std::string_view kTypeName = "ResourceManager_Dependency";
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(m_Object, "m_Object");
            transfer.Transfer(m_Dependencies, "m_Dependencies");
        }
    };
    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::iterator, Container::iterator>;

    ResourceManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    TARNE_DECLARE_TRANSFERS();

    // The entries stored under the lower-case form of path.
    Range GetPathRange(const std::string& path);
    // Loads everything reachable from the id through the dependency lists.
    void PreloadDependencies(int instanceID);

    Container m_Container;
    std::vector<Dependency> m_DependentAssets; // sorted by m_Object's instance id once read
};

// The manager of its context slot, or null.
ResourceManager* GetResourceManager();
} // namespace Tarne
