/*
 * Sets up the engine classes and the scripting side that the component tests run against. A global
 * test environment starts the object model with the registered classes and then installs the
 * component rules, once for the whole test program. The fake bridge answers script questions from
 * classes and scripts that a test creates through it, and builds engine classes from the class
 * registry when they are first asked for.
 */
#include "Tests/Runtime/Misc/EngineClassDoubles.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/ComponentRules.h"

#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
namespace
{
// An empty function for the hooks of classes that have nothing to set up or clean up. As the
// InputManager line shows, the first template argument after the class is its initialization and
// the third its cleanup.
void Nothing() {}

void RegisterDoubles()
{
    RegisterClassCallbacks<TestMeshRenderer, &Nothing>();
    RegisterClassCallbacks<TestBoxCollider>();
    RegisterClassCallbacks<TestSphereCollider>();
    RegisterClassCallbacks<TestCapsuleCollider>();
    RegisterClassCallbacks<TestMeshCollider, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestCharacterController, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestAudioSource, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestLight, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestCamera, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestGUILayer, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestRigidbody, &Nothing, nullptr, &Nothing>();
    RegisterClassCallbacks<TestMaterial>();
    // AssetBundle, BuildSettings and InputManager are the real runtime classes; the Test types
    // around them are doubles.
    RegisterClassCallbacks<AssetBundle>();
    RegisterClassCallbacks<BuildSettings>();
    RegisterClassCallbacks<InputManager, &InputManager::InitializeClass, nullptr, &InputManager::CleanupClass>();
    RegisterClassCallbacks<TestScriptBehaviour, &Nothing, nullptr, &Nothing>();
}

class EngineClassEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(StartObjectModel(&RegisterDoubles));
        // The rules are installed once the classes are registered, and TearDown undoes the two
        // steps in reverse order.
        InstallComponentRules();
    }
    void TearDown() override
    {
        UninstallComponentRules();
        StopObjectModel();
    }
};

// Initializing this variable registers the environment before the tests run. GoogleTest takes
// ownership of the object and deletes it, so it must not be deleted here.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new EngineClassEnvironment);
} // namespace

// The bridge is a single global pointer. Only one fake should exist at a time, since a second
// would replace the first and clear the pointer when it is destroyed.
FakeScriptingBridge::FakeScriptingBridge() { SetScriptingBridge(this); }
FakeScriptingBridge::~FakeScriptingBridge() { SetScriptingBridge(nullptr); }

std::string FakeScriptingBridge::GetScriptClassFullName(ScriptingClassPtr k)
{
    const FakeScriptClass& c = Class(k);
    return c.nameSpace.empty() ? c.name : c.nameSpace + "." + c.name;
}

bool FakeScriptingBridge::IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    // The walk starts at klass itself, so a class counts as a subclass of itself.
    for (const FakeScriptClass* c = &Class(klass); c != nullptr; c = c->base)
        if (AsClass(c) == base)
            return true;
    return false;
}

MonoScript* FakeScriptingBridge::FindScriptForClass(ScriptingClassPtr k)
{
    for (auto& s : m_Scripts)
        if (AsClass(s->klass) == k)
            return AsScript(*s);
    return nullptr;
}

MonoScript* FakeScriptingBridge::FindScriptByClassName(const std::string& name)
{
    // Compares the bare name without its namespace; if two scripts share a name, the one created
    // first is found.
    for (auto& s : m_Scripts)
        if (s->klass->name == name)
            return AsScript(*s);
    return nullptr;
}

ScriptingClassPtr FakeScriptingBridge::GetScriptClassOfComponent(Object& component)
{
    // A script behaviour is described by its script's class, or null if no script was assigned.
    // For other components the engine class of the same name is used.
    if (component.GetClassID() == TestScriptBehaviour::kClassID)
    {
        MonoScript* script = GetScript(component);
        return script != nullptr ? AsClass(Fake(*script).klass) : nullptr;
    }
    return AsClass(&EngineClass(component.GetClassName().c_str()));
}

MonoScript* FakeScriptingBridge::GetScript(Object& behaviour)
{
    const auto found = scriptOf.find(behaviour.GetInstanceID());
    return found != scriptOf.end() ? found->second : nullptr;
}

FakeScriptClass& FakeScriptingBridge::EngineClass(const char* name)
{
    // The lookup inserts a blank entry for a new name, and the empty name field marks it as not
    // yet filled in. The reference stays in use across the recursive call below, which may insert
    // more entries, so the container must keep references valid on insertion.
    FakeScriptClass& c = m_EngineClasses[name];
    if (c.name.empty())
    {
        c.nameSpace = "TarneEngine";
        c.name = name;
        const int id = ClassRegistry::StringToClassID(name);
        const int base = id != -1 ? ClassRegistry::GetSuperClassID(id) : -1;
        // Links the chain of base classes up to the last one with an id above 0. A name the
        // registry does not know gets a class without a base.
        if (base > 0)
            c.base = &EngineClass(ClassRegistry::ClassIDToString(base).c_str());
    }
    return c;
}

FakeScript& FakeScriptingBridge::NewScript(const std::string& name, const FakeScriptClass* base)
{
    // Classes and scripts are allocated separately, so the references handed out stay valid when
    // later scripts are added.
    m_ScriptClasses.push_back(std::make_unique<FakeScriptClass>());
    FakeScriptClass& klass = *m_ScriptClasses.back();
    klass.name = name;
    // Without a base the script derives from MonoBehaviour, as a usable script would.
    klass.base = base != nullptr ? base : &EngineClass("MonoBehaviour");
    m_Scripts.push_back(std::make_unique<FakeScript>());
    FakeScript& script = *m_Scripts.back();
    script.name = name;
    script.klass = &klass;
    return script;
}

void DestroyRemaining(const std::vector<int>& gameObjectIDs)
{
    // Destroying a parent also destroys its children, whose ids may come later in the list.
    // Looking up each id afresh lets those be skipped.
    for (int id : gameObjectIDs)
        if (GameObject* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id)))
            DestroyGameObjectHierarchy(*go);
}
} // namespace Tarne::TestSupport
