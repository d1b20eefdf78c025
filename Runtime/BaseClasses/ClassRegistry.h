#pragma once
// The class registry: per class id its name, base, instance size, factory and abstract flag, the
// derivation bit matrix that answers IsDerivedFrom in one bit test, and the per-class start-up and
// shutdown callbacks, which run in ascending class id whatever the order of registration.

#include "Runtime/Utilities/MemoryLabels.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class Object;

// How an object is entered into the instance-id map when it is produced.
enum ObjectCreationMode : int
{
    CreateNormal = 0,            // entered under the object-table lock
    CreateFromLoadingThread = 1, // left out; the loader enters it later on the main thread
    CreateNoLock = 2,            // entered without the lock; the caller holds it
};

using ObjectFactory = Object* (*)(MemLabelId memLabel, ObjectCreationMode mode);
using ClassCallback = void (*)();

struct ClassInfo
{
    const ClassInfo* base = nullptr; // null for a class without a registered base
    ObjectFactory factory = nullptr; // null for abstract classes
    std::string name;
    int classID = 0;
    int size = 0; // bytes of one instance
    bool isAbstract = false;
};

struct ClassCallbacks
{
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
};

// The registry's tables. The engine has one (ClassRegistry below); a separate instance lets the
// derivation build be exercised without disturbing the program's registry.
class ClassRegistryTables
{
public:
    ClassRegistryTables() = default;
    // Names and base links point into the class map's nodes, which a move keeps and a copy would not.
    ClassRegistryTables(const ClassRegistryTables&) = delete;
    ClassRegistryTables& operator=(const ClassRegistryTables&) = delete;
    ClassRegistryTables(ClassRegistryTables&&) = default;
    ClassRegistryTables& operator=(ClassRegistryTables&&) = default;

    void SetMaximumClassID(int maximum) { m_Maximum = maximum; }
    int GetMaximumClassID() const { return m_Maximum; }

    void RegisterClassInfo(int classID, int baseClassID, const std::string& name, int size, ObjectFactory factory,
                           bool isAbstract);
    const ClassInfo* GetClassInfo(int classID) const;
    int StringToClassID(const char* name) const;
    // Largest registered id + 1 (0 when none).
    int GetHighestClassIDPlusOne() const;

    // Steps 3 to 5 of start-up: fixes the maximum and fills the registered bits and the derivation
    // matrix. A maximum below the highest registered id + 1 is reported and refused (false): the
    // tables are then sized to the real highest id, so that no query reads outside them, but the
    // caller must stop start-up.
    bool BuildDerivationTables();

    // Bounds-checked: ids outside [0, maximum) derive from nothing. Ids read from files reach this.
    bool IsDerivedFrom(int derived, int base) const
    {
        const unsigned stride = static_cast<unsigned>(m_MatrixStride);
        if (static_cast<unsigned>(derived) >= stride || static_cast<unsigned>(base) >= stride)
            return false;
        const unsigned bit = static_cast<unsigned>(base) + static_cast<unsigned>(derived) * stride;
        return (m_Derivation[bit >> 5] >> (bit & 31)) & 1u;
    }
    bool IsRegistered(int classID) const;
    const std::map<int, ClassInfo>& Classes() const { return m_Classes; }

    std::vector<ClassCallbacks>& Callbacks() { return m_Callbacks; }

private:
    struct NameLess
    {
        bool operator()(const char* a, const char* b) const;
    };

    std::map<int, ClassInfo> m_Classes;
    std::map<const char*, int, NameLess> m_Names; // keys point into m_Classes' names
    std::vector<ClassCallbacks> m_Callbacks;
    std::vector<uint32_t> m_Registered;
    std::vector<uint32_t> m_Derivation;
    int m_Maximum = 0;
    int m_MatrixStride = 0; // the side of the built matrix; 0 before the build
};

class ClassRegistry
{
public:
    static void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                                       ClassCallback postInitialize, ClassCallback cleanup);
    static void RegisterClassInfo(int classID, int baseClassID, const std::string& name, int size,
                                  ObjectFactory factory, bool isAbstract);

    static const ClassInfo* GetClassInfo(int classID);
    static const std::string& ClassIDToString(int classID);
    static int StringToClassID(const char* name);
    static int StringToClassID(const std::string& name) { return StringToClassID(name.c_str()); }
    static int GetSuperClassID(int classID);
    static bool IsDerivedFrom(int derived, int base) { return Tables().IsDerivedFrom(derived, base); }
    static void FindAllDerivedClasses(int base, std::list<int>& out, bool onlyNonAbstract);
    static int GetHighestClassIDPlusOne() { return Tables().GetHighestClassIDPlusOne(); }

    // Start-up: creates the instance-id map, runs the register functions and builds the
    // derivation tables. False when the maximum class id is too low: start-up must stop.
    static bool InitializeClasses();
    static void CallInitializeCallbacks();
    static void CallPostInitializeCallbacks();
    // Shutdown: cleanup callbacks, then the callback table and the instance-id map are freed.
    static void CleanupClasses();

    static ClassRegistryTables& Tables();
};

void RegisterMaximumClassID(int maximum);
} // namespace Tarne
