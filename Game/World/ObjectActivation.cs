using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Activating object trees: a subtree set up with some children active is left as it is.
    public static class ObjectActivation
    {
        public static void SetActive(GameObject target, bool active)
        {
            target.SetActive(active);
        }

        // The object, and its children's trees unless one of them is already active.
        public static void ActivateTree(Transform root)
        {
            root.gameObject.SetActive(true);
            for (int i = 0; i < root.childCount; ++i)
                if (root.GetChild(i).gameObject.activeSelf)
                    return;
            for (int i = 0; i < root.childCount; ++i)
                ActivateTree(root.GetChild(i));
        }

        // The object only; its children keep their own flags.
        public static void Deactivate(Transform root)
        {
            root.gameObject.SetActive(false);
        }

        public static void SetActiveTree(GameObject target, bool active)
        {
            if (active)
                ActivateTree(target.transform);
            else
                Deactivate(target.transform);
        }

        public static void ActivateWithParents(GameObject target)
        {
            for (Transform at = target.transform; at != null; at = at.parent)
                if (!at.gameObject.activeSelf)
                    at.gameObject.SetActive(true);
        }

        // Every material of every renderer below the component, inactive ones included.
        public static List<Material> CollectMaterials(Component root)
        {
            var found = new List<Material>();
            foreach (Renderer each in root.GetComponentsInChildren<Renderer>(true))
                foreach (Material material in each.sharedMaterials)
                    if (material != null)
                        found.Add(material);
            return found;
        }
    }
}
