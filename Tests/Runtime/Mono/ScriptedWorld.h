#pragma once
// The engine as the player runs scripts, under a virtual clock: the test assembly loaded, a time
// manager in its slot reading the test's clock, game objects with script components, and frames
// run through PlayerLoop. Script fixtures record into GameScripts.Recorder; Take reads and clears.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/TestClock.h"

#include <mono/metadata/debug-helpers.h>

#include <initializer_list>
#include <string>

namespace Tarne::TestSupport
{
class ScriptedWorld
{
public:
    // One fixed step (0.02 s) per frame.
    static constexpr double kFrameSeconds = 0.02;

    ScriptedWorld() = default;
    ScriptedWorld(const ScriptedWorld&) = delete;
    ScriptedWorld& operator=(const ScriptedWorld&) = delete;

    MonoManager& Manager() { return m_Assembly.manager; }

    MonoClass* Class(const char* name) const
    {
        return mono_class_from_name(m_Assembly.manager.GetImage(2), "GameScripts", name);
    }

    MonoScript* Script(const char* className)
    {
        MonoClass* klass = Class(className);
        EXPECT_NE(nullptr, klass) << className;
        if (MonoScript* known = Manager().FindRuntimeScript(klass))
            return known;
        return CreateRuntimeMonoScript(klass);
    }

    GameObject& MakeGameObject(const char* name) { return *CreateGameObjectWithTransform(name); }

    // Null when the component rules refuse or a script call destroyed it while it was added.
    MonoBehaviour* AddScript(GameObject& gameObject, const char* className)
    {
        std::string error;
        Component* added = AddComponent(gameObject, MonoBehaviour::kClassID, Script(className), &error);
        EXPECT_EQ("", error);
        return dynamic_pptr_cast<MonoBehaviour>(added);
    }

    void Frame(double seconds = kFrameSeconds)
    {
        m_Clock.Advance(seconds);
        PlayerLoop(true, true, nullptr);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Calls a method of a fixture class with managed arguments; static when target is null.
    MonoObject* Call(MonoClass* klass, const char* method, MonoObject* target,
                     std::initializer_list<void*> arguments = {})
    {
        MonoMethod* found = mono_class_get_method_from_name(klass, method, static_cast<int>(arguments.size()));
        EXPECT_NE(nullptr, found) << method;
        if (found == nullptr)
            return nullptr;
        MonoObject* thrown = nullptr;
        MonoObject* result = mono_runtime_invoke(found, target, const_cast<void**>(arguments.begin()), &thrown);
        EXPECT_EQ(nullptr, thrown) << method << " threw";
        return result;
    }
    MonoObject* Call(MonoBehaviour& behaviour, const char* method, std::initializer_list<void*> arguments = {})
    {
        return Call(mono_object_get_class(behaviour.GetInstance()), method, behaviour.GetInstance(), arguments);
    }

    // The recorded entries since the last take, space-separated.
    std::string Take()
    {
        MonoObject* text = Call(Class("Recorder"), "Take", nullptr);
        return MonoStringToStdString(reinterpret_cast<MonoString*>(text));
    }

    static MonoObject* Box(int value) { return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value); }
    static MonoObject* Box(float value) { return mono_value_box(mono_domain_get(), mono_get_single_class(), &value); }
    static MonoObject* Text(const char* value) { return reinterpret_cast<MonoObject*>(MonoStringNew(value)); }

private:
    LoadedTestAssembly m_Assembly;
    TestClock m_Clock;
};
} // namespace Tarne::TestSupport
