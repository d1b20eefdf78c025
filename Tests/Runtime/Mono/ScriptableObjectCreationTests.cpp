// ScriptableObject.CreateInstance and `new` of a ScriptableObject class: only a class the project
// has a ScriptableObject script for is made; every refusal is logged with its reason.
#include "Runtime/ExportGenerated/iPhonePlayer/MonoBehaviourBindings.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// Wraps a class in its System.Type object, the form in which the creation binding takes its
// argument.
MonoObject* SystemType(MonoClass* klass)
{
    return reinterpret_cast<MonoObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
}

TEST(ScriptableObjectChecks, CreateInstanceRefusesWithTheReasonLogged)
{
    ScriptedWorld world;
    // Registers a script for this class alone. DataAsset and NotAScript therefore fail at the
    // search for a script, while CoroutineScript gets past it and fails on its base class.
    world.Script("CoroutineScript"); // a behaviour's script
    const struct
    {
        const char* className; // null: no type
        const char* logged;
    } cases[] = {
        {nullptr, "Instance couldn't be created because type was null."},
        {"DataAsset", "Instance of DataAsset couldn't be created because there is no script with that name."},
        {"NotAScript", "Instance of NotAScript couldn't be created because there is no script with that name."},
        {"CoroutineScript",
         "Instance of CoroutineScript couldn't be created. The the script class needs to derive from ScriptableObject."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className != nullptr ? c.className : "null");
        // Declared inside the loop so that each case is checked against its own capture.
        TestSupport::LogCapture capture;
        MonoObject* type = c.className != nullptr ? SystemType(world.Class(c.className)) : nullptr;
        EXPECT_EQ(nullptr, ScriptableObject_CUSTOM_CreateInstanceFromType(type));
        EXPECT_TRUE(capture.Contains(c.logged)) << capture.Text();
    }
    // Take also empties the recorder, so one call after the loop covers all four refusals.
    EXPECT_EQ("", world.Take()) << "no script object woke";
}

TEST(ScriptableObjectChecks, AClassWithAProjectScriptIsMadeAndNewOfAnUnlistedOneStaysUnbound)
{
    ScriptedWorld world;
    // The script has to exist before the instance is asked for; the same pointer is compared with
    // the instance's script below.
    MonoScript* script = world.Script("Journal");
    MonoObject* made = ScriptableObject_CUSTOM_CreateInstanceFromType(SystemType(world.Class("Journal")));
    ASSERT_NE(nullptr, made);
    auto* behaviour = static_cast<MonoBehaviour*>(Scripting::GetCachedPtrOfManaged(made));
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ(script, behaviour->GetScript());
    // No frame has run here, so both callbacks came from within the creation call itself.
    EXPECT_EQ("Awake OnEnable", world.Take());

    TestSupport::LogCapture capture;
    // mono_object_new allocates without running a constructor. Together with the init call on the
    // next line it does what `new DataAsset()` does in a script.
    MonoObject* unlisted = mono_object_new(mono_domain_get(), world.Class("DataAsset"));
    mono_runtime_object_init(unlisted); // its constructor asks for a native object
    EXPECT_TRUE(capture.Contains("GameScripts.DataAsset must be instantiated using the ScriptableObject.CreateInstance "
                                 "method instead of new DataAsset."))
        << capture.Text();
    EXPECT_TRUE(capture.Contains("Instance of DataAsset couldn't be created because there is no script with that name."));
    // The managed object survives the refusal but has no native partner, so only the Journal
    // instance is left to destroy.
    EXPECT_EQ(nullptr, Scripting::GetCachedPtrOfManaged(unlisted));
    Object::DestroyAndUnregister(behaviour);
}
} // namespace
} // namespace Tarne
