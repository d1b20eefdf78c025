#pragma once
// What every binding and script call needs without a name lookup: the common managed classes,
// the tables between engine class ids and managed classes, and the type and method registries.
// The concrete manager (the script runtime manager) sits in manager slot 5; the tables are valid
// only between a successful assembly load and the next reload.
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/IScriptingMethodFactory.h"
#include "Runtime/Scripting/IScriptingTypeProvider.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Tarne
{
class ScriptingManager : public GlobalGameManager
{
public:
    // Stores itself in manager slot 5; the method factory is owned from here on.
    ScriptingManager(MemLabelId memLabel, ObjectCreationMode mode, IScriptingTypeProvider& provider,
                     std::unique_ptr<IScriptingMethodFactory> methodFactory);
    ~ScriptingManager() override;

    ScriptingTypeRegistry& GetTypeRegistry() { return m_TypeRegistry; }
    ScriptingMethodRegistry& GetMethodRegistry() { return *m_MethodRegistry; }
    CommonScriptingClasses& GetCommonClasses() { return m_CommonClasses; }
    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    virtual void RebuildClassIDToScriptingClass();
    // The class of the registered script of that class name; null when there is none.
    virtual ScriptingClassPtr FindScriptClassByName(const char* /*className*/) { return nullptr; }
    // Empties the class id tables (after a failed load).
    void ClearClassIDTables();

    // Entry of the class id table: the managed class of the id or of its nearest ancestor; null
    // for an id outside the table.
    ScriptingClassPtr ClassForClassID(int classID) const;
    // Only classes whose name is exactly an engine class name; -1 otherwise.
    int ClassIDForScriptingClass(ScriptingClassPtr klass) const;
    size_t GetClassIDTableSize() const { return m_ClassIDToClass.size(); }

    // Instance ids of MonoScript objects, ordered, without duplicates.
    std::set<int>& GetScripts() { return m_Scripts; }

private:
    std::set<int> m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    // Sorted by class address for binary search.
    std::vector<std::pair<ScriptingClassPtr, int>> m_ClassToClassID;
    std::unique_ptr<IScriptingMethodFactory> m_MethodFactory;
    ScriptingTypeRegistry m_TypeRegistry;
    std::unique_ptr<ScriptingMethodRegistry> m_MethodRegistry;
};

// The manager of slot 5, or null before it exists.
ScriptingManager* GetScriptingManagerPtr();
ScriptingManager& GetScriptingManager();

namespace Scripting
{
ScriptingClassPtr ClassForClassID(int classID);
int ClassIDForScriptingClass(ScriptingClassPtr klass);
// A common class or method of the scripting manager; null without a manager.
ScriptingClassPtr GetCommonClass(CommonScriptingClass index);
ScriptingMethod* GetCommonMethod(CommonScriptingClass index);
ScriptingObjectPtr NewObjectIfClass(ScriptingClassPtr klass);
} // namespace Scripting
} // namespace Tarne
