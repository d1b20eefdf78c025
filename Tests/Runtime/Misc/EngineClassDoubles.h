#pragma once
// The component tests run over the engine's own object model with small doubles of the engine
// classes that the rules name (renderers, colliders, audio, camera, script behaviours). A global
// environment registers them with the engine classes and installs the component rules.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// Engine classes without behaviour of their own: name and place in the class table only.
template <class Base>
class UpdatingDouble : public Base
{
public:
    using Base::Base;
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

#define TARNE_TEST_ENGINE_CLASS(Type, Name, Base, CxxBase)                                                            \
    class Type : public CxxBase                                                                                      \
    {                                                                                                                \
    public:                                                                                                          \
        static constexpr std::string_view kClassName = Name;                                                         \
        static constexpr int kClassID = EngineClassID(kClassName);                                                   \
        using Super = Base;                                                                                          \
        Type(MemLabelId label, ObjectCreationMode mode) : CxxBase(label, mode) {}                                    \
        int GetClassIDVirtual() const override { return kClassID; }                                                  \
    };

TARNE_TEST_ENGINE_CLASS(TestRenderer, "Renderer", Component, Component)
TARNE_TEST_ENGINE_CLASS(TestMeshRenderer, "MeshRenderer", TestRenderer, TestRenderer)
TARNE_TEST_ENGINE_CLASS(TestCollider, "Collider", Component, Component)
TARNE_TEST_ENGINE_CLASS(TestBoxCollider, "BoxCollider", TestCollider, TestCollider)
TARNE_TEST_ENGINE_CLASS(TestSphereCollider, "SphereCollider", TestCollider, TestCollider)
TARNE_TEST_ENGINE_CLASS(TestCapsuleCollider, "CapsuleCollider", TestCollider, TestCollider)
TARNE_TEST_ENGINE_CLASS(TestMeshCollider, "MeshCollider", TestCollider, TestCollider)
TARNE_TEST_ENGINE_CLASS(TestCharacterController, "CharacterController", TestCollider, TestCollider)
TARNE_TEST_ENGINE_CLASS(TestAudioBehaviour, "AudioBehaviour", Behaviour, UpdatingDouble<Behaviour>)
TARNE_TEST_ENGINE_CLASS(TestAudioSource, "AudioSource", TestAudioBehaviour, TestAudioBehaviour)
TARNE_TEST_ENGINE_CLASS(TestLight, "Light", Behaviour, UpdatingDouble<Behaviour>)
TARNE_TEST_ENGINE_CLASS(TestCamera, "Camera", Behaviour, UpdatingDouble<Behaviour>)
TARNE_TEST_ENGINE_CLASS(TestGUILayer, "GUILayer", Behaviour, UpdatingDouble<Behaviour>)
TARNE_TEST_ENGINE_CLASS(TestRigidbody, "Rigidbody", Component, Component)
TARNE_TEST_ENGINE_CLASS(TestMaterial, "Material", NamedObject, NamedObject)
TARNE_TEST_ENGINE_CLASS(TestAssetBundle, "AssetBundle", NamedObject, NamedObject)
TARNE_TEST_ENGINE_CLASS(TestScriptBehaviour, "MonoBehaviour", Behaviour, UpdatingDouble<Behaviour>)
#undef TARNE_TEST_ENGINE_CLASS

// A script class on the fake script side.
struct FakeScriptClass
{
    std::string nameSpace;
    std::string name;
    const FakeScriptClass* base = nullptr;
    std::vector<RequiredScriptType> required;
};

// A script asset.
struct FakeScript
{
    std::string name;
    int checkCode = 0;
    bool editorScript = false;
    FakeScriptClass* klass = nullptr;
};

inline MonoScript* AsScript(FakeScript& script) { return reinterpret_cast<MonoScript*>(&script); }

// Engine components map to script classes named after their class, in "TarneEngine".
class FakeScriptingBridge : public ScriptingBridge
{
public:
    FakeScriptingBridge();
    ~FakeScriptingBridge() override;

    uint32_t NewPinnedGCHandle(ScriptingObjectPtr) override { return 0; }
    void FreeGCHandle(uint32_t) override {}
    void ClearCachedPtr(ScriptingObjectPtr) override {}
    int GetScriptExecutionOrder(Object&) override { return 0; }

    int GetScriptCheckCode(MonoScript& s) override { return Fake(s).checkCode; }
    bool IsEditorScript(MonoScript& s) override { return Fake(s).editorScript; }
    std::string GetScriptName(MonoScript& s) override { return Fake(s).name; }
    ScriptingClassPtr GetScriptClass(MonoScript& s) override { return AsClass(Fake(s).klass); }
    std::string GetScriptClassName(ScriptingClassPtr k) override { return Class(k).name; }
    std::string GetScriptClassFullName(ScriptingClassPtr k) override;
    bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) override;
    std::vector<RequiredScriptType> GetRequiredComponentTypes(ScriptingClassPtr k) override { return Class(k).required; }
    MonoScript* FindScriptForClass(ScriptingClassPtr k) override;
    MonoScript* FindScriptByClassName(const std::string& name) override;
    ScriptingClassPtr GetScriptClassOfComponent(Object& component) override;
    MonoScript* GetScript(Object& behaviour) override;
    void SetScript(Object& behaviour, MonoScript* script) override { scriptOf[behaviour.GetInstanceID()] = script; }

    // The engine side's script class of an engine class.
    FakeScriptClass& EngineClass(const char* name);
    FakeScript& NewScript(const std::string& name, const FakeScriptClass* base);

    std::map<int, MonoScript*> scriptOf;

    // Fake classes stand where the runtime's classes would: only their addresses cross.
    static ScriptingClassPtr AsClass(const FakeScriptClass* k)
    {
        return reinterpret_cast<ScriptingClassPtr>(const_cast<FakeScriptClass*>(k));
    }

private:
    static FakeScript& Fake(MonoScript& s) { return *reinterpret_cast<FakeScript*>(&s); }
    static FakeScriptClass& Class(ScriptingClassPtr k) { return *reinterpret_cast<FakeScriptClass*>(k); }
    std::map<std::string, FakeScriptClass> m_EngineClasses;
    std::vector<std::unique_ptr<FakeScriptClass>> m_ScriptClasses;
    std::vector<std::unique_ptr<FakeScript>> m_Scripts;
};

// Destroys whatever is still loaded of the game objects (by id), children with their parents.
void DestroyRemaining(const std::vector<int>& gameObjectIDs);
} // namespace Tarne::TestSupport
