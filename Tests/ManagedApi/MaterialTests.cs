using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Materials over the scripted sample project's shaders, and a native renderer's material slots.
    public static class MaterialTests
    {
        public static void ColoursAndFloatsRoundTripAndUnknownNamesReadAsNothing()
        {
            Material material = new Material(Shader.Find("VertexLit"));
            Assert.True(material.shader == Shader.Find("VertexLit"), "the shader it was made with");
            Assert.Equal("VertexLit", material.name, "named after the shader");
            material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            Assert.Exactly(0.5f, material.GetColor("_Color").g, "the main colour is _Color");
            Assert.True(material.HasProperty("_Color"), "declared by the shader");

            Assert.Exactly(0f, material.GetFloat("_Nothing"), "no such float");
            Assert.True(!material.HasProperty("_Nothing"), "no such property");
            Assert.True(!material.HasProperty(null), "a null name is no property's");
            Assert.Exactly(0f, material.GetColor(null).a, "a null name reads as nothing");
            Assert.True(material.GetTexture("_Nothing") == null, "no such texture");
            material.SetFloat("_Extra", 2f);
            Assert.Exactly(2f, material.GetFloat("_Extra"), "kept in the sheet");

            Material copy = new Material(material);
            Assert.Exactly(0.75f, copy.color.b, "a copy takes the values");
            material.shader = null;
            Assert.True(material.shader != null, "the default shader stands in");
            Object.DestroyImmediate(copy);
            Object.DestroyImmediate(material);
        }

        public static void CreationNeedsALiveSourceAndCopyingFromNullIsLogged()
        {
            Assert.Throws<NullReferenceException>(() => new Material((Shader)null), "no shader");
            Assert.Throws<NullReferenceException>(() => new Material((Material)null), "no source");
            Material material = new Material(Shader.Find("Diffuse"));
            material.CopyPropertiesFromMaterial(null);
            Assert.Equal(0, EngineHost.LastLogInstanceID(), "logged without a context object");
            Assert.Equal(2000, MaterialFixture.RenderQueue(material), "the shader's queue");
            material.renderQueue = 3000;
            Assert.Equal(3000, MaterialFixture.RenderQueue(material), "the queue a script set");
            Object.DestroyImmediate(material);
        }

        public static void RendererSlotsHoldSharedMaterialsAndMakeInstancesOnRead()
        {
            GameObject owner = new GameObject("Painted");
            Renderer renderer = RendererFixture.Add(owner);
            renderer.sharedMaterials = new Material[0];
            Assert.Equal(0, renderer.sharedMaterials.Length, "no slots");
            Assert.True(renderer.sharedMaterial == null, "nothing shared");
            Assert.Equal(0, renderer.sharedMaterials.Length, "reading made no slot");

            Material first = renderer.material;
            Assert.True(first != null, "a copy of the default material");
            Assert.True(first.name.EndsWith(" (Instance)"), "named as an instance: " + first.name);
            Assert.True(renderer.material == first, "made once");
            Assert.True(renderer.sharedMaterial == first, "stored in slot 0");
            Assert.Equal(1, renderer.sharedMaterials.Length, "one slot");

            Material ground = new Material(Shader.Find("Diffuse"));
            ground.name = "Ground";
            Material glass = new Material(Shader.Find("Transparent/Diffuse"));
            renderer.sharedMaterials = new Material[] { ground, glass, null };
            Material[] instances = renderer.materials;
            Assert.Equal(3, instances.Length, "one per slot");
            Assert.Equal("Ground (Instance)", instances[0].name, "named after the shared material");
            Assert.True(instances[0] != ground && instances[1] != glass, "new instances");
            Material[] again = renderer.materials;
            Assert.True(again[0] == instances[0] && again[1] == instances[1], "the same instances again");

            renderer.material = null;
            Assert.Equal(3, renderer.sharedMaterials.Length, "the slots stay");
            Assert.True(renderer.sharedMaterial == null, "slot 0 emptied");

            Assert.Throws<NullReferenceException>(() => renderer.sharedMaterials = null, "material array is null",
                "a null array");
            Assert.Throws<NullReferenceException>(() => renderer.materials = null, "material array is null",
                "a null array");
            Assert.Equal(3, renderer.sharedMaterials.Length, "unchanged by the refusals");
            renderer.materials = new Material[] { ground };
            Assert.True(renderer.sharedMaterial == ground, "stored as given, not copied");

            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(ground);
            Object.DestroyImmediate(glass);
            Object.DestroyImmediate(first);
            Object.DestroyImmediate(instances[0]);
            Object.DestroyImmediate(instances[1]);
            Object.DestroyImmediate(instances[2]);
        }
    }
}
