// Stored fields set by name through a class's own transfer (the project writers' one visitor):
// named fields change, the rest keep their bytes (a texture's pixels among them), and a wrong
// name or shape is refused with the field's path.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/SampleProjectBuilder/DescribedFields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Tarne
{
namespace
{
using nlohmann::json;

// The cast isn't checked at run time, so T has to be the very class that T::kClassID names. The
// caller gets a bare reference with no owner behind it, which is why each object made here is
// handed to Object::DestroyAndUnregister later.
template <class T>
T& Make()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, CreateNormal));
}

// None of the descriptions below holds an object reference, so a call to this resolver is itself a
// failure. Where a refusal is expected, its exception has the type that is caught, but the text
// won't match the wanted message.
const ResolveDescribedReference kNoReferences = [](const json& reference) -> int {
    throw std::runtime_error("unexpected reference " + reference.dump());
};

TEST(DescribedFields, SetsNamedFieldsAndKeepsTheOthers)
{
    Texture2D& texture = Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatRGBA32, 0, 1));
    // Bytes 10 to 25 are all different and not zero, so cleared, shifted or swapped pixels would
    // show.
    for (int i = 0; i < 16; ++i)
        texture.GetRawImageData()[i] = uint8_t(10 + i);
    // Read beforehand so that no default has to be assumed. The level is compared again after its
    // neighbours in the texture settings were set.
    const int aniso = texture.GetAnisoLevel();

    // "m_" left out, first letter lower case, a structure named in part.
    ApplyDescribedFields(texture, json::parse(R"({"name": "logo", "textureSettings": {"filterMode": 0, "m_WrapMode": 1}})"),
                         kNoReferences);
    EXPECT_EQ("logo", std::string(texture.GetName()));
    EXPECT_EQ(0, texture.GetFilterMode());
    EXPECT_EQ(1, texture.GetWrapMode());
    EXPECT_EQ(aniso, texture.GetAnisoLevel());
    EXPECT_EQ(2, texture.GetDataWidth());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(10 + i, texture.GetRawImageData()[i]);
    Object::DestroyAndUnregister(&texture);

    Transform& transform = Make<Transform>();
    // An array fills the quaternion in x, y, z, w order, and 0.6 and 0.8 give it unit length. The
    // object form names y alone, so x has to stay 0.
    ApplyDescribedFields(transform, json::parse(R"({"localRotation": [0, 0, 0.6, 0.8], "localPosition": {"y": 2}})"),
                         kNoReferences);
    EXPECT_FLOAT_EQ(0.6f, transform.GetLocalRotation().z);
    EXPECT_FLOAT_EQ(0.8f, transform.GetLocalRotation().w);
    EXPECT_FLOAT_EQ(2.0f, transform.GetLocalPosition().y);
    EXPECT_FLOAT_EQ(0.0f, transform.GetLocalPosition().x);
    Object::DestroyAndUnregister(&transform);
}

TEST(DescribedFields, RefusesUnknownNamesAndValuesThatDoNotFit)
{
    const struct
    {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"({"layr": 3})", "field 'layr': no such field"},
        {R"({"transform": {"x": 1}})", "field 'transform': no such field"},
        {R"({"tag": 70000})", "field 'm_Tag' (UInt16): out of range"},
        {R"({"layer": -1})", "field 'm_Layer' (UInt32): out of range"},
        {R"({"layer": 1.5})", "field 'm_Layer' (UInt32): expected a whole number"},
        {R"({"name": 5})", "field 'm_Name': expected text"},
        {R"({"isActive": 2})", "field 'm_IsActive' (bool): expected true or false"},
    };
    // Each case gets a new object, so nothing an earlier refusal left behind can affect the next
    // one.
    for (const auto& c : cases)
    {
        GameObject& go = Make<GameObject>();
        try
        {
            ApplyDescribedFields(go, json::parse(c.fields), kNoReferences);
            // ADD_FAILURE records the failure without leaving the function, so the object is still
            // destroyed below.
            ADD_FAILURE() << c.fields << " was accepted";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.message)) << error.what();
        }
        Object::DestroyAndUnregister(&go);
    }

    Texture2D& texture = Make<Texture2D>();
    try
    {
        ApplyDescribedFields(texture, json::parse(R"({"textureSettings": {"filterMod": 0}})"), kNoReferences);
        ADD_FAILURE() << "a misspelt nested field was accepted";
    }
    catch (const std::runtime_error& error)
    {
        // The part that was found appears under its stored name, while the part that wasn't stays
        // as the description spelt it.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("field 'm_TextureSettings.filterMod': no such field"))
            << error.what();
    }
    Object::DestroyAndUnregister(&texture);
}
} // namespace
} // namespace Tarne
