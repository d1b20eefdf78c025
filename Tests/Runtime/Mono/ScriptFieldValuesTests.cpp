// Described script field values, written by name without a runtime, are the bytes the script
// field serializer writes for the same values.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ScriptFieldSerialization.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tools/SampleProjectBuilder/ScriptFieldValues.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using nlohmann::json;
using TestSupport::ScriptedWorld;

// FieldsInAwake's stored fields as the field lister lists them.
const json& Layout()
{
    // The binary form carries no field names, so entry order, kinds and defaults here have to
    // follow the script class itself; a reordered or missing entry would shift every later byte in
    // the comparison. The static is parsed on first use and shared by both tests.
    static const json layout = json::parse(R"([
        {"name": "level", "kind": "int", "default": 0}, {"name": "title", "kind": "string", "default": ""},
        {"name": "spot", "kind": "Vector3", "default": [0, 0, 0]}, {"name": "friend", "kind": "reference", "default": null},
        {"name": "marks", "kind": "array", "element": {"kind": "int", "default": 0}, "default": []},
        {"name": "secret", "kind": "float", "default": 2.5}])");
    return layout;
}

// Runs the by-name writer over the same kind of transfer, with the same 0 flags, as the test uses
// for the live instance, so differing bytes can only come from the field values. The resolver
// ignores the JSON it is given and answers allyID for every reference it is asked about.
std::vector<uint8_t> Described(const json& values, int allyID)
{
    std::vector<uint8_t> data;
    WriteWithTransfer(data, 0, [&](BinaryWriteTransfer& transfer) {
        WriteScriptFieldsByName(Layout(), values, transfer, [&](const json&) { return allyID; });
    });
    return data;
}

// Values by name in any order, defaults for the rest: the serializer's bytes.
TEST(ScriptFieldValues, DescribedValuesAreTheSerializersBytes)
{
    ScriptedWorld world;
    GameObject& ally = world.MakeGameObject("ally");
    GameObject& hero = world.MakeGameObject("hero");
    MonoBehaviour* behaviour = world.AddScript(hero, "FieldsInAwake");
    ASSERT_NE(nullptr, behaviour);
    // Fill gives the live instance the values that the JSON below spells out, with ally as the
    // object passed in.
    world.Call(*behaviour, "Fill", {Scripting::GetOrCreateManagedObject(&ally)});
    std::vector<uint8_t> written;
    WriteWithTransfer(written, 0, [&](BinaryWriteTransfer& transfer) {
        TransferScriptInstance(behaviour->GetInstance(), behaviour->GetScriptClass(), transfer);
    });

    // The keys are out of layout order on purpose. "secret" is left out, so the writer has to take
    // 2.5 from the layout, and the bytes match only if the instance still holds 2.5 after Fill.
    // The file and pathID of "friend" are never looked up, since the resolver stands in ally's
    // instance ID.
    const json values = json::parse(R"({"marks": [4, 5], "friend": {"file": "level0", "pathID": 2}, "level": 12,
        "spot": [3, 0, 0], "title": "knight"})");
    EXPECT_EQ(written, Described(values, ally.GetInstanceID()));
}

TEST(ScriptFieldValues, RefusesUnknownFieldsAndValuesOfTheWrongShape)
{
    const struct
    {
        const char* values;
        const char* message;
    } cases[] = {
        {R"({"levle": 5})", "field 'levle': no such field"},
        {R"({"spot": [1, 2]})", "field 'spot' (Vector3): expected 3 numbers"},
        {R"({"level": 2.5})", "field 'level' (int): a value of the wrong shape"},
        {R"({"marks": [1, "two"]})", "field 'marks[1]' (int): a value of the wrong shape"},
        {R"({"title": 7})", "field 'title' (string): a value of the wrong shape"},
    };
    for (const auto& c : cases)
    {
        try
        {
            Described(json::parse(c.values), 0);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.values << " was accepted";
        }
        catch (const std::runtime_error& error)
        {
            // A substring match: the error may carry more text around the message, but the field
            // name, the array index and the kind have to appear as given.
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.message)) << error.what();
        }
    }
}
} // namespace
} // namespace Tarne
