/*
 * Checks how shader state values, each a literal or a reference to a named property, become
 * numbers. A value with a name is looked up in the given sheet, then in the global one, and names
 * marked as built-in are read from the current graphics device. These tests have no fixture, so
 * they create and clean up the shader system or install the device themselves, and must undo that
 * before they end because both are process-wide.
 */
#include "Runtime/Shaders/ShaderPropertyResolver.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
FloatVal Named(const char* name, float literal = 0.0f)
{
    // Carries a literal beside the name, so that a test can tell whether the literal or the
    // property was used.
    return FloatVal(literal, FastPropertyName(name).index);
}

TEST(PropertyResolve, LiteralsStayAndReferencesReadTheSheet)
{
    CreateBuiltinPropertySheets();
    Quenbrill::PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("PR_Cutoff"), 0.25f);
    sheet.SetVector(FastPropertyName("PR_Color"), 1, 0.5f, 0.25f, 1);
    Quenbrill::GetGlobalPropertySheet()->SetFloat(FastPropertyName("PR_Global"), 2.0f);

    EXPECT_EQ(ResolveFloatProperty(FloatVal(0.7f), &sheet), 0.7f);
    EXPECT_EQ(ResolveFloatProperty(Named("PR_Cutoff", 9.0f), &sheet), 0.25f);
    EXPECT_EQ(ResolveFloatProperty(Named("PR_Global"), &sheet), 2.0f);
    // Once a name is given the literal 9 no longer counts, even if nothing is found; the result is
    // the lookup's default of 0.
    EXPECT_EQ(ResolveFloatProperty(Named("PR_Missing", 9.0f), &sheet), 0.0f);

    VectorVal whole(9, 9, 9, 9);
    // A name on the whole vector takes precedence over its four components, so the 9s are ignored.
    whole.name = FastPropertyName("PR_Color").index;
    EXPECT_EQ(ResolveColorProperty(whole, &sheet), Vector4f(1, 0.5f, 0.25f, 1));
    VectorVal mixed(0.1f, 0.2f, 0.3f, 0.4f);
    mixed.components[1] = Named("PR_Cutoff");
    mixed.components[3] = Named("PR_Global");
    // Without a name for the whole, components are resolved one by one: 0.1 and 0.3 are literals,
    // 0.25 comes from the sheet and 2 from the global sheet.
    EXPECT_EQ(ResolveColorProperty(mixed, &sheet), Vector4f(0.1f, 0.25f, 0.3f, 2.0f));
    CleanupShaderSystem();
}

TEST(PropertyResolve, DeviceBaseResolvesThroughTheSheetOnlyWhileInstalled)
{
    Quenbrill::PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("PR_Density"), 0.5f);
    const FloatVal density = Named("PR_Density", 3.0f);

    // The shader system is not started yet, so the named value falls back to its literal, 3.
    EXPECT_EQ(ResolveFloatVal(density, &sheet), 3.0f);
    CreateBuiltinPropertySheets();
    EXPECT_EQ(ResolveFloatVal(density, &sheet), 0.5f);
    CleanupShaderSystem();
    // Cleanup must take the resolver out again, which brings the literal back.
    EXPECT_EQ(ResolveFloatVal(density, &sheet), 3.0f);
}

TEST(PropertyResolve, BuiltinNamesReadTheDevicesValues)
{
    NullGfxDevice device;
    GfxDevice* previous = GetGfxDevicePtr();
    SetGfxDevice(&device);
    const FastPropertyName ambient("glstate_lightmodel_ambient");
    ASSERT_TRUE(ambient.IsBuiltinVector());
    // Writes straight into the device's table, at the slot encoded in the name's index.
    device.GetBuiltinParamValues().vectors[ambient.BuiltinIndex()] = Vector4f(0.2f, 0.3f, 0.4f, 1);

    Quenbrill::PropertySource source;
    EXPECT_EQ(Quenbrill::GetVector(nullptr, ambient, &source), Vector4f(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(source, Quenbrill::kPropertyFromBuiltins);
    // A float read of a built-in vector gives its x component.
    EXPECT_EQ(Quenbrill::GetFloat(nullptr, ambient), 0.2f);

    // An id with built-in bits but an index past the tables reads nothing.
    FastPropertyName forged;
    forged.index = static_cast<int>(FastPropertyName::kBuiltinVector | 1000u);
    EXPECT_EQ(Quenbrill::GetVector(nullptr, forged, &source), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(source, Quenbrill::kPropertyDefault);
    forged.index = static_cast<int>(FastPropertyName::kBuiltinMatrix | 1000u);
    const Quenbrill::ArrayLookup matrix = Quenbrill::GetArray(nullptr, forged, 16);
    EXPECT_EQ(matrix.source, Quenbrill::kPropertyDefault);
    // The matrix default is the identity, so its first element is 1 and not 0.
    EXPECT_EQ(matrix.values[0], 1.0f);
    // The device is a local object, so it must be uninstalled before the function returns.
    SetGfxDevice(previous);

    // Without a device a built-in name answers the default instead of reading freed memory.
    if (previous == nullptr)
    {
        // Checked just when no device was installed before, since otherwise the restored one would
        // answer.
        EXPECT_EQ(Quenbrill::GetVector(nullptr, ambient, &source), Vector4f(0, 0, 0, 0));
        EXPECT_EQ(source, Quenbrill::kPropertyDefault);
    }
}
} // namespace
} // namespace Tarne
