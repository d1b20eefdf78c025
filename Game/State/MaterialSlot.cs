using System;
using TarneEngine;

namespace TarneGame
{
    // A material of the store, loaded by its slot's name while loaded layout records use it.
    public class MaterialSlot
    {
        public string name;
        // Null when the resource is no material.
        public Material material;

        public bool Load(string name)
        {
            this.name = name;
            material = Resources.Load(RecordTableStore.Prefix + name) as Material;
            // Touching the main texture brings it in with the material, not at its first draw.
            if (material != null)
                GC.KeepAlive(material.mainTexture);
            return true;
        }

        public Material Material
        {
            get { return material; }
        }

        public void Clear()
        {
            material = null;
            name = "";
        }
    }
}
