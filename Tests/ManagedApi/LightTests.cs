using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // What the engine's light stored, and the device's built-in vectors by name.
    public static class LightFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Intensity(Light light);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(Light light);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float SpotAngle(Light light);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float ShadowStrength(Light light);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CookieID(Light light);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BuiltinVector(string name, out Vector4 value);
    }
}

namespace TarneEngine.Tests
{
    public static class LightTests
    {
        static Light MakeLight(LightType type)
        {
            GameObject owner = new GameObject("Lamp");
            Light light = (Light)owner.AddComponent(typeof(Light));
            Assert.True(light != null, "a light is added");
            light.type = type;
            return light;
        }

        public static void SettersClampAsTheEngineLightDoes()
        {
            Light light = MakeLight(LightType.Spot);
            light.range = -5;
            Assert.Equal(0.0f, LightFixture.Range(light), "range -5");
            light.spotAngle = 200;
            Assert.Equal(179.0f, LightFixture.SpotAngle(light), "spot angle 200");
            light.spotAngle = 0;
            Assert.Equal(1.0f, LightFixture.SpotAngle(light), "spot angle 0");
            light.intensity = 10;
            Assert.Equal(8.0f, LightFixture.Intensity(light), "intensity 10");
            light.intensity = -1;
            Assert.Equal(0.0f, LightFixture.Intensity(light), "intensity -1");
            light.shadowStrength = 2;
            Assert.Equal(2.0f, LightFixture.ShadowStrength(light), "strength is not clamped");
            light.color = new Color(0.25f, 0.5f, 0.75f, 1);
            Assert.Equal(new Color(0.25f, 0.5f, 0.75f, 1), light.color, "colour round trip");
            Object.DestroyImmediate(light.gameObject);
        }

        public static void ACookieOfTheWrongKindIsDropped()
        {
            Texture2D square = new Texture2D(8, 8);
            Light spot = MakeLight(LightType.Spot);
            spot.cookie = square;
            Assert.Equal(square.GetInstanceID(), LightFixture.CookieID(spot), "a square 2D cookie suits a spot light");
            Light point = MakeLight(LightType.Point);
            point.cookie = square;
            Assert.Equal(0, LightFixture.CookieID(point), "a point light takes cube maps only");
            spot.cookie = null;
            Assert.Equal(0, LightFixture.CookieID(spot), "null clears the cookie");
            Assert.Throws<NullReferenceException>(() => { Light none = null; none.range = 1; }, "a null light");
            Object.DestroyImmediate(spot.gameObject);
            Object.DestroyImmediate(point.gameObject);
            Object.DestroyImmediate(square);
        }
    }

    public static class RenderSettingsTests
    {
        static Vector4 Builtin(string name)
        {
            Vector4 value;
            LightFixture.BuiltinVector(name, out value);
            return value;
        }

        public static void FogAndDensityReachTheDeviceFogVectors()
        {
            RenderSettings.fogDensity = 0.25f;
            RenderSettings.fog = false;
            Assert.Equal(new Vector4(0, 0, 0, 0), Builtin("tarne_FogDensity"), "no density without fog");
            Assert.Equal(new Vector4(10000, 10000, 10000, 10000), Builtin("tarne_FogStart"), "far start without fog");
            RenderSettings.fog = true;
            Assert.Equal(new Vector4(0.25f, 0.25f, 0.25f, 0.25f), Builtin("tarne_FogDensity"), "the density with fog");
            Assert.Equal(new Vector4(300, 300, 300, 300), Builtin("tarne_FogEnd"), "the linear end with fog");
            RenderSettings.fogColor = new Color(0.5f, 0.25f, 0, 1);
            Assert.Equal(new Vector4(0.5f, 0.25f, 0, 1), Builtin("tarne_FogColor"), "the fog colour in gamma space");
            RenderSettings.fog = false;
            RenderSettings.fogDensity = 0.01f;
        }
    }
}
