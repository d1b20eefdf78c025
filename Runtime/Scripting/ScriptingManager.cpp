/*
 * Keeps the two-way mapping between engine class ids and managed classes, and owns the method
 * factory and the registries built on it. RebuildClassIDToScriptingClass fills both tables from
 * the class registry and the type registry; until it has run, or after ClearClassIDTables, lookups
 * answer null or -1. The free functions in Scripting find the manager through the manager context
 * and give the same answers when there is none.
 */
#include "Runtime/Scripting/ScriptingManager.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <algorithm>
#include <list>
#include <string>

namespace Tarne
{
// The factory must not be null: the registry is built on a reference to it. The initializers read
// the member, not the parameter, which is empty after the move, and this relies on m_MethodFactory
// being declared before m_MethodRegistry.
ScriptingManager::ScriptingManager(MemLabelId memLabel, ObjectCreationMode mode, IScriptingTypeProvider& provider,
                                   std::unique_ptr<IScriptingMethodFactory> methodFactory)
    : GlobalGameManager(memLabel, mode), m_MethodFactory(std::move(methodFactory)), m_TypeRegistry(provider),
      m_MethodRegistry(std::make_unique<ScriptingMethodRegistry>(*m_MethodFactory, m_TypeRegistry))
{
    GetManagerContext().SetManager(ManagerContext::kMonoManager, this);
}

// The method registry holds records made by the factory: it goes first.
ScriptingManager::~ScriptingManager() { m_MethodRegistry.reset(); }

void ScriptingManager::ClearClassIDTables()
{
    m_ClassIDToClass.clear();
    m_ClassToClassID.clear();
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::list<int> classIDs;
    ClassRegistry::FindAllDerivedClasses(Object::kClassID, classIDs, false);
    int highest = 0;
    for (int id : classIDs)
        highest = std::max(highest, id);
    // Sized so that the highest id is still a valid index: ids 1, 4 and 9 give ten slots, and the
    // unused ones stay null.
    m_ClassIDToClass.assign(static_cast<size_t>(highest) + 1, nullptr);
    m_ClassToClassID.clear();

    ScriptingClassPtr objectClass = m_TypeRegistry.GetType("TarneEngine", "Object");
    // A name match is not enough: a class that happens to share an engine class name but does not
    // derive from TarneEngine.Object is rejected. Without that root class no id gets an entry.
    auto managedClassOf = [&](int id) -> ScriptingClassPtr {
        const std::string& name = ClassRegistry::ClassIDToString(id);
        if (name.empty() || objectClass == nullptr)
            return nullptr;
        ScriptingClassPtr klass = m_TypeRegistry.GetType("TarneEngine", name.c_str());
        return klass != nullptr && Scripting::IsSubclassOf(klass, objectClass) ? klass : nullptr;
    };

    for (int id : classIDs)
    {
        ScriptingClassPtr own = managedClassOf(id);
        ScriptingClassPtr entry = own;
        // The registry answers 0 above the root: the walk ends once Object has been tried.
        for (int ancestor = id; entry == nullptr && ancestor != Object::kClassID;)
        {
            ancestor = ClassRegistry::GetSuperClassID(ancestor);
            entry = managedClassOf(ancestor);
        }
        m_ClassIDToClass[static_cast<size_t>(id)] = entry;
        // Inherited entries stay out of the reverse table. If id 30 has no managed class and its
        // parent 20 has class K, ClassForClassID(30) gives K, but ClassIDForScriptingClass(K)
        // gives 20.
        if (own == nullptr)
            continue;
        // A linear search, because the vector is not sorted until the loop is done. If two ids
        // lead to the same class, the later one wins.
        auto existing = std::find_if(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                                     [&](const auto& pair) { return pair.first == own; });
        if (existing != m_ClassToClassID.end())
            existing->second = id;
        else
            m_ClassToClassID.emplace_back(own, id);
    }
    // Pairs compare by class address first, the order the binary search in
    // ClassIDForScriptingClass depends on.
    std::sort(m_ClassToClassID.begin(), m_ClassToClassID.end());
}

ScriptingClassPtr ScriptingManager::ClassForClassID(int classID) const
{
    // The cast turns a negative id into a huge index, so one comparison rejects both -1 and ids
    // past the end.
    return static_cast<size_t>(classID) < m_ClassIDToClass.size() ? m_ClassIDToClass[static_cast<size_t>(classID)]
                                                                   : nullptr;
}

int ScriptingManager::ClassIDForScriptingClass(ScriptingClassPtr klass) const
{
    auto found = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                                  [](const auto& pair, ScriptingClassPtr key) { return pair.first < key; });
    // lower_bound returns the first entry not below the key, which may belong to another class,
    // hence the equality test.
    return found != m_ClassToClassID.end() && found->first == klass ? found->second : -1;
}

ScriptingManager* GetScriptingManagerPtr()
{
    return static_cast<ScriptingManager*>(GetManagerContext().FindManager(ManagerContext::kMonoManager));
}

// Dereferences without a test, so call it only once the manager exists; GetScriptingManagerPtr is
// the form for earlier or uncertain moments.
ScriptingManager& GetScriptingManager() { return *GetScriptingManagerPtr(); }

namespace Scripting
{
ScriptingClassPtr ClassForClassID(int classID)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->ClassForClassID(classID) : nullptr;
}

int ClassIDForScriptingClass(ScriptingClassPtr klass)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->ClassIDForScriptingClass(klass) : -1;
}

ScriptingClassPtr GetCommonClass(CommonScriptingClass index)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses().Class(index) : nullptr;
}

ScriptingMethod* GetCommonMethod(CommonScriptingClass index)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses().Method(index) : nullptr;
}

// Accepts the null that ClassForClassID or GetCommonClass may return, so callers can chain them
// without a test of their own.
ScriptingObjectPtr NewObjectIfClass(ScriptingClassPtr klass)
{
    return klass != nullptr ? NewObject(klass) : nullptr;
}
} // namespace Scripting
} // namespace Tarne
