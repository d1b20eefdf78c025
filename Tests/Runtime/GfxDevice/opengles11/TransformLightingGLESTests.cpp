/*
 * Drives the fixed-function GLES 1.1 device with materials, lights, fog and matrices and checks
 * the GL state that results. A test looks at the outcome by querying GL, by counting calls in a
 * GLCallLog, or by reading the centre pixel of a drawn quad. The log tests depend on order: state
 * set before the log is made or cleared is the baseline, and only calls after that point are
 * counted.
 */
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;

class TransformLightingGLES : public DeviceGLESTest
{
protected:
    // Starts from -99 so that a query that writes nothing cannot pass for zeros. The buffer has
    // four floats, as GL writes that many for positions and colours; it is cut to count afterwards
    // so that scalar parameters compare with a one-element vector.
    static std::vector<float> LightValue(int light, GLenum name, int count = 4)
    {
        std::vector<float> value(4, -99.0f);
        GetGLES().GetLightfv(GL_LIGHT0 + light, name, value.data());
        value.resize(count);
        return value;
    }
    static float MaterialShininess()
    {
        GLfloat value = -1.0f;
        GetGLES().GetMaterialfv(GL_FRONT, GL_SHININESS, &value);
        return value;
    }
};

TEST_F(TransformLightingGLES, ShininessIsScaledAndClamped)
{
    struct Case
    {
        float shininess, sent;
    };
    // Shininess is scaled by 128 and held to GL's range of 0 to 128: 0.5 gives 64, 1.5 would give
    // 192 and stops at 128, -0.2 would give -25.6 and stops at 0.
    for (const Case& c : {Case{0.5f, 64.0f}, Case{1.5f, 128.0f}, Case{-0.2f, 0.0f}})
    {
        m_Device->SetMaterial(ColorRGBAf(0, 0, 0), ColorRGBAf(1, 1, 1), ColorRGBAf(0, 0, 0), ColorRGBAf(0, 0, 0),
                              c.shininess);
        EXPECT_FLOAT_EQ(c.sent, MaterialShininess()) << c.shininess;
    }
}

TEST_F(TransformLightingGLES, LightKindsGiveTheirPositionCutoffAndExponent)
{
    // GL transforms a light's position by the modelview matrix current when it is set, so only
    // with identity matrices do the values read back equal those sent.
    UseIdentityMatrices();
    GfxVertexLight directional;
    directional.position = Vector4f(0, -1, 0, 0); // travelling down
    directional.color = ColorRGBAf(1, 0.5f, 0.25f, 1);
    m_Device->SetLight(0, directional);
    // A position with w 0 holds the direction of travel, while GL wants the direction towards the
    // light, so it arrives negated. Zeros that turn into -0 still compare equal.
    EXPECT_EQ((std::vector<float>{0, 1, 0, 0}), LightValue(0, GL_POSITION));
    EXPECT_EQ((std::vector<float>{1, 0.5f, 0.25f, 1}), LightValue(0, GL_SPECULAR));
    // GL's own default is (0, 0, 0, 1), so the zero alpha shows that the device sent this value.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), LightValue(0, GL_AMBIENT));
    EXPECT_EQ((std::vector<float>{180}), LightValue(0, GL_SPOT_CUTOFF, 1));

    GfxVertexLight spot;
    spot.position = Vector4f(1, 2, 3, 1);
    spot.spotAngle = 60.0f;
    spot.quadAtten = 0.5f;
    m_Device->SetLight(1, spot);
    // With w 1 it is a real position and goes through without the sign change.
    EXPECT_EQ((std::vector<float>{1, 2, 3, 1}), LightValue(1, GL_POSITION));
    // spotAngle is the full cone and GL's cutoff is measured from the axis, so 60 becomes 30.
    EXPECT_EQ((std::vector<float>{30}), LightValue(1, GL_SPOT_CUTOFF, 1));
    EXPECT_EQ((std::vector<float>{12}), LightValue(1, GL_SPOT_EXPONENT, 1));
    EXPECT_EQ((std::vector<float>{0.5f}), LightValue(1, GL_QUADRATIC_ATTENUATION, 1));

    GfxVertexLight point;
    point.position = Vector4f(0, 0, 1, 1);
    GLCallLog log;
    m_Device->SetLight(2, point);
    EXPECT_TRUE(log.Has("Lightf", {GL_LIGHT2, GL_SPOT_CUTOFF, 180}));
    EXPECT_EQ(0, log.Count("Lightf") - 3) << log.Describe(); // cutoff and two attenuations, no exponent
}

TEST_F(TransformLightingGLES, DisableLightsTurnsOffExactlyTheLitOnes)
{
    GfxVertexLight light;
    light.color = ColorRGBAf(1, 1, 1, 1);
    for (int i = 0; i < 4; ++i)
        m_Device->SetLight(i, light);
    GLCallLog log;
    m_Device->DisableLights(0);
    EXPECT_EQ(4, log.Count("Disable")) << log.Describe();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(log.Has("Disable", {double(GL_LIGHT0 + i)}));
        // Switching off also blacks out the light's colour, besides disabling it.
        EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), LightValue(i, GL_DIFFUSE));
    }
    log.Clear();
    // The device remembers that the lights are already off, so a repeat sends nothing at all.
    m_Device->DisableLights(0);
    EXPECT_EQ(0, log.Count());
}

TEST_F(TransformLightingGLES, MaterialCachingFollowsColorMaterial)
{
    const ColorRGBAf ambient(0.1f, 0.2f, 0.3f), diffuse(0.4f, 0.5f, 0.6f, 0.5f), black(0, 0, 0);
    m_Device->SetFixedLighting(true, false, 1); // emission: the colour material GL overrides
    m_Device->SetMaterial(ambient, diffuse, black, black, 0.5f);
    GLCallLog log;
    m_Device->SetMaterial(ambient, diffuse, black, black, 0.5f);
    EXPECT_EQ(1, log.Count("Materialfv")) << log.Describe(); // the emission only
    EXPECT_TRUE(log.Has("Materialfv", {GL_FRONT_AND_BACK, GL_EMISSION, 0}));

    // Passing through mode 2 must drop the cached ambient and diffuse: the material below has the
    // same values as before, yet both have to be sent again.
    m_Device->SetFixedLighting(true, false, 2);
    m_Device->SetFixedLighting(true, false, 0);
    log.Clear();
    m_Device->SetMaterial(ambient, diffuse, black, black, 0.5f);
    EXPECT_TRUE(log.Has("Materialfv", {GL_FRONT_AND_BACK, GL_AMBIENT, 0}));
    EXPECT_TRUE(log.Has("Materialfv", {GL_FRONT_AND_BACK, GL_DIFFUSE, 0}));

    log.Clear();
    m_Device->SetColor(ColorRGBAf(1, 0, 0, 1));
    m_Device->SetColor(ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(1, log.Count()) << log.Describe();
}

TEST_F(TransformLightingGLES, FogSendsOnlyWhatChanged)
{
    GfxFogParams fog;
    fog.mode = kFogExp;
    fog.density = 0.5f;
    fog.start = 1;
    fog.end = 10;
    fog.color = Vector4f(1, 1, 1, 1);
    m_Device->EnableFog(fog);
    fog.mode = kFogExp2;
    GLCallLog log;
    m_Device->EnableFog(fog);
    EXPECT_TRUE(log.Has("Fogx", {GL_FOG_MODE, GL_EXP2}));
    // Density, start and end would go through Fogf and the colour through Fogfv; none of them
    // changed since the first EnableFog.
    EXPECT_EQ(0, log.Count("Fogf") + log.Count("Fogfv")) << log.Describe();

    log.Clear();
    m_Device->DisableFog();
    m_Device->DisableFog();
    EXPECT_EQ(1, log.Count("Disable")) << log.Describe();
}

TEST_F(TransformLightingGLES, MatricesReachGLStacks)
{
    Matrix4x4f view, world, projection;
    view.SetTranslate(Vector3f(1, 2, 3));
    world.SetScale(Vector3f(2, 2, 2));
    projection.SetOrtho(-1, 1, -1, 1, -1, 1);
    m_Device->SetProjectionMatrix(projection);
    // The view has to come before the world matrix, because setting a view resets the world to
    // identity.
    m_Device->SetViewMatrix(view);
    m_Device->SetWorldMatrix(world);
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_FLOAT_EQ(2.0f, worldView[0]);
    // The world scale applies first and the view translation after it, so z stays 3; the opposite
    // order would give 6.
    EXPECT_FLOAT_EQ(3.0f, worldView[14]);
    GLint mode = 0;
    GetGLES().GetIntegerv(GL_MATRIX_MODE, &mode);
    // Setting the projection must not leave GL's matrix mode on the projection stack.
    EXPECT_EQ(GL_MODELVIEW, mode);
    m_Device->SetViewMatrix(view);
    EXPECT_FLOAT_EQ(1.0f, m_Device->GetWorldMatrix()[0]); // a new view resets the world
}

TEST_F(TransformLightingGLES, LitSideIsBrighterAndPointLightsFallOff)
{
    UseIdentityMatrices();
    m_Device->SetFixedLighting(true, false, 0);
    m_Device->SetMaterial(ColorRGBAf(0, 0, 0), ColorRGBAf(1, 1, 1), ColorRGBAf(0, 0, 0), ColorRGBAf(0, 0, 0), 0);
    m_Device->SetAmbient(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
    GfxVertexLight light;
    light.color = ColorRGBAf(1, 1, 1, 1);
    // Changes the shared light and redraws on black; colour and material stay as set above, so
    // results differ only by position and attenuation.
    const auto litRed = [&](Vector4f position, float quadAtten) {
        light.position = position;
        light.quadAtten = quadAtten;
        m_Device->SetLight(0, light);
        ClearTo(0, 0, 0);
        DrawQuad();
        return int(Center().r);
    };
    const int facing = litRed(Vector4f(0, 0, -1, 0), 0);   // travelling towards the quad's front
    const int behind = litRed(Vector4f(0, 0, 1, 0), 0);    // lighting its back
    EXPECT_GT(facing, 240);
    // Even an ambient of 0.1 shown in full would be only about 25.
    EXPECT_LT(behind, 40);
    const int near = litRed(Vector4f(0, 0, 2, 1), 0.2f);
    const int far = litRed(Vector4f(0, 0, 6, 1), 0.2f);
    // GL lights at the vertices. For corners at x and y of 1 or -1 on z 0 and a constant term of
    // 1, the near light gives about 0.37 (95) and the far one about 0.11 (29).
    EXPECT_GT(near, far + 40) << near << " " << far;
}

TEST_F(TransformLightingGLES, LinearFogBlendsTowardsTheFogColour)
{
    UseIdentityMatrices();
    m_Device->SetColor(ColorRGBAf(0, 0, 0, 1));
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = 0;
    fog.end = 1; // the quad's eye distance 0.5 sits half way
    fog.color = Vector4f(1, 1, 1, 1);
    m_Device->EnableFog(fog);
    ClearTo(0, 0, 0);
    DrawQuad(-0.5f);
    // The fog factor is (1 - 0.5) / (1 - 0) = 0.5, so black and white mix to about 128.
    EXPECT_NEAR(128, Center().r, 8);
    m_Device->DisableFog();
    // Drawn over the grey without a clear, so a black centre proves that the fog is off.
    DrawQuad(-0.5f);
    EXPECT_EQ(0, Center().r);
}
} // namespace
} // namespace Tarne
