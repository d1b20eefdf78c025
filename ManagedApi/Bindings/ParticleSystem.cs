// The particle system: simulation on demand, of one system or of it and the systems below it.
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class ParticleSystem : Component
    {
        // With children: this system, then its descendants depth first, each branch ending at the
        // first child without a system.
        public void Simulate(float t, bool withChildren, bool restart)
        {
            if (!withChildren)
            {
                Internal_Simulate(t, restart);
                return;
            }
            foreach (ParticleSystem system in CollectSystems(this))
                system.Internal_Simulate(t, restart);
        }

        internal static ParticleSystem[] CollectSystems(ParticleSystem root)
        {
            if (root == null)
                return null;
            List<ParticleSystem> systems = new List<ParticleSystem>();
            systems.Add(root);
            CollectChildSystems(root.transform, systems);
            return systems.ToArray();
        }

        internal static void CollectChildSystems(Transform transform, List<ParticleSystem> systems)
        {
            for (int i = 0; i < transform.childCount; ++i)
            {
                Transform child = transform.GetChild(i);
                ParticleSystem system = child.gameObject.particleSystem;
                if (system == null)
                    continue;
                systems.Add(system);
                CollectChildSystems(child, systems);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_Simulate(float t, bool restart);
    }
}
