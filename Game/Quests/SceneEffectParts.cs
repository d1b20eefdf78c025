using TarneEngine;

namespace TarneGame
{
    // The resources and named scene objects the scene effects need: each one missing is one error
    // and the effect disabled, not an error every frame.
    public static class SceneEffectParts
    {
        public static GameObject Prefab(MonoBehaviour owner, string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
                EffectSettings.Refuse(owner, "resource \"" + path + "\" is missing");
            return prefab;
        }

        public static Transform Named(MonoBehaviour owner, string objectName)
        {
            GameObject found = GameObject.Find(objectName);
            if (found == null)
                EffectSettings.Refuse(owner, "scene object \"" + objectName + "\" is missing");
            return found == null ? null : found.transform;
        }

        public static T Mover<T>(GameObject made) where T : Component
        {
            T mover = made.GetComponent<T>();
            return mover != null ? mover : made.AddComponent<T>();
        }
    }
}
