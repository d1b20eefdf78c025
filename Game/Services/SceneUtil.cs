using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Throwing a loaded object away together with the assets its components reference. The walks
    // take in inactive descendants and skip destroyed entries; unloading a missing asset does
    // nothing.
    public static class SceneUtil
    {
        const string kLog = "scene: ";
        // The texture slots of the game's shaders.
        static readonly string[] textureSlots = { "_MainTex", "_BumpMap", "_DetailTex", "_Mask", "_LightMap", "_Cube", "_Illum" };
        // The widget kit's atlas and font materials: every open panel draws with them, so closing
        // one screen must not take them away from the others.
        static readonly string[] keptMaterials = GameLiterals.Disposal.KeptMaterials;

        public static void DestroyTree(GameObject root)
        {
            DestroyObject(root, true);
        }

        public static void DestroyObject(GameObject root, bool unloadClips)
        {
            if (root == null)
                return;
            UnloadWidgetMaterials(root);
            if (unloadClips)
                UnloadAnimationClips(root);
            Object.Destroy(root);
        }

        public static void DestroyWithAssets(GameObject root)
        {
            if (root == null)
                return;
            DestroyMeshes(root);
            UnloadRendererTextures(root);
            UnloadAnimationClips(root);
            UnloadAudioClips(root);
            Object.Destroy(root);
        }

        public static void DestroyCompletely(GameObject root)
        {
            if (root == null)
                return;
            UnloadWidgetMaterials(root);
            DestroyWithAssets(root);
        }

        public static bool ContainsText(string text, IList<string> list)
        {
            foreach (string each in list)
                if (string.Equals(each, text, System.StringComparison.Ordinal))
                    return true;
            return false;
        }

        // Where the unloads go: the engine, or a test's record of them.
        public static System.Action<Object> unloader = Resources.UnloadAsset;

        static void Unload(Object asset)
        {
            if (asset != null)
                unloader(asset);
        }

        static void UnloadTextures(Material material)
        {
            foreach (string slot in textureSlots)
                if (material.HasProperty(slot))
                    Unload(material.GetTexture(slot));
        }

        // Each widget material once: its textures and itself, but for the kit's shared ones.
        public static void UnloadWidgetMaterials(GameObject root)
        {
            var seen = new List<Material>();
            foreach (UiWidget widget in root.GetComponentsInChildren<UiWidget>(true))
            {
                Material material = widget == null ? null : widget.material;
                if (material == null || seen.Contains(material))
                    continue;
                seen.Add(material);
                if (ContainsText(material.name, keptMaterials))
                    continue;
                UnloadTextures(material);
                Unload(material);
            }
        }

        public static void DestroyMeshes(GameObject root)
        {
            foreach (SkinnedMeshRenderer skin in root.GetComponentsInChildren<SkinnedMeshRenderer>(true))
            {
                Mesh mesh = skin == null ? null : skin.sharedMesh;
                if (mesh == null)
                    continue;
                Debug.Log(kLog + "destroying mesh " + mesh.name);
                Object.Destroy(mesh);
            }
            foreach (MeshFilter filter in root.GetComponentsInChildren<MeshFilter>(true))
            {
                Mesh mesh = filter == null ? null : filter.mesh;
                if (mesh == null)
                    continue;
                Debug.Log(kLog + "destroying mesh " + mesh.name);
                Object.Destroy(mesh);
            }
        }

        public static void UnloadRendererTextures(GameObject root)
        {
            foreach (Renderer each in root.GetComponentsInChildren<Renderer>(true))
            {
                if (each == null)
                    continue;
                foreach (Material material in each.sharedMaterials)
                    if (material != null)
                        UnloadTextures(material);
            }
        }

        public static void UnloadAnimationClips(GameObject root)
        {
            foreach (Animation clips in root.GetComponentsInChildren<Animation>(true))
            {
                if (clips == null)
                    continue;
                foreach (AnimationState state in clips)
                    if (state != null)
                        Unload(state.clip);
            }
        }

        public static void UnloadAudioClips(GameObject root)
        {
            foreach (AudioSource source in root.GetComponentsInChildren<AudioSource>(true))
                if (source != null)
                    Unload(source.clip);
        }

        // The atlases' materials (no code of the game calls it).
        public static void UnloadComponentAssets(GameObject root)
        {
            foreach (UiAtlas atlas in root.GetComponentsInChildren<UiAtlas>(true))
                if (atlas != null && !ContainsText(atlas.name, keptMaterials))
                    Unload(atlas.material);
        }
    }
}
