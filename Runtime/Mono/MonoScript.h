#pragma once
// The asset that names one managed script class by class name, namespace and assembly name, and
// keeps the class's method cache, which the behaviours of the script share. Its text fields stay
// empty.
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/Mono/MonoScriptCache.h"

#include <cstdint>
#include <string>

namespace Tarne
{
class MonoScript : public TextAsset
{
public:
    static constexpr std::string_view kClassName = "MonoScript";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = TextAsset;

    MonoScript(MemLabelId memLabel, ObjectCreationMode mode) : TextAsset(memLabel, mode) {}
    ~MonoScript() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    // After the name (the text fields are not stored): the order, the hash, the three names and
    // the editor flag.
    TARNE_DECLARE_TRANSFERS();

    // Builds the cache unless the load mode has the bit of value 2.
    void AwakeFromLoad(int awakeMode) override;
    // On a loading thread, which is attached to the script runtime for the build.
    void AwakeFromLoadThreaded() override;
    const std::string& GetScriptClassName() const override { return m_ClassName; }

    // Takes the names of the class; the assembly name keeps its old value when the runtime cannot
    // name the class's assembly.
    void Init(ScriptingClassPtr klass);
    // Looks the class up by the stored names and rebuilds the cache for it (or for none).
    void Rebuild();
    void RebuildFromClass(ScriptingClassPtr klass);

    ScriptingClassPtr GetClass() const { return m_Cache != nullptr ? m_Cache->GetClass() : nullptr; }
    int GetScriptKind() const { return m_Cache != nullptr ? m_Cache->GetScriptKind() : kScriptKindUndetermined; }
    // Null until built.
    MonoScriptCache* GetScriptCache() const { return m_Cache; }

    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    std::string GetScriptFullClassName() const;
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    void SetNames(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);

private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    MonoScriptCache* m_Cache = nullptr; // one counted reference
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// A script made at run time for a managed class that has none; registered with the manager.
MonoScript* CreateRuntimeMonoScript(ScriptingClassPtr klass);
} // namespace Tarne
