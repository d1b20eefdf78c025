// Described script field values, written without a runtime, are the bytes the script field
// serializer writes for the same values.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ScriptFieldSerialization.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tools/SampleProjectBuilder/ScriptFieldValues.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Tarne
{
namespace
{
using nlohmann::json;
using TestSupport::ScriptedWorld;

std::vector<uint8_t> Described(const json& values, int allyID)
{
    std::vector<uint8_t> data;
    WriteWithTransfer(data, 0, [&](BinaryWriteTransfer& transfer) {
        WriteScriptFieldValues(values, transfer, [&](const json&) { return allyID; });
    });
    return data;
}

TEST(ScriptFieldValues, DescribedValuesAreTheSerializersBytes)
{
    ScriptedWorld world;
    GameObject& ally = world.MakeGameObject("ally");
    GameObject& hero = world.MakeGameObject("hero");
    MonoBehaviour* behaviour = world.AddScript(hero, "FieldsInAwake");
    ASSERT_NE(nullptr, behaviour);
    world.Call(*behaviour, "Fill", {Scripting::GetOrCreateManagedObject(&ally)});
    std::vector<uint8_t> written;
    WriteWithTransfer(written, 0, [&](BinaryWriteTransfer& transfer) {
        TransferScriptInstance(behaviour->GetInstance(), behaviour->GetScriptClass(), transfer);
    });

    const json values = json::parse(R"([{"int": 12}, {"string": "knight"}, {"Vector3": [3, 0, 0]},
        {"reference": {"file": "level0", "pathID": 2}}, {"ints": [4, 5]}, {"float": 2.5}])");
    EXPECT_EQ(written, Described(values, ally.GetInstanceID()));

    EXPECT_THROW(Described(json::parse(R"([{"long": 5}])"), 0), std::runtime_error);
    EXPECT_THROW(Described(json::parse(R"([{"Vector3": [1, 2]}])"), 0), std::runtime_error);
}
} // namespace
} // namespace Tarne
