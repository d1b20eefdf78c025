using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What the weapons do with their models.
    public static class WeaponModelUtil
    {
        public static Renderer[] GetRenderers(GameObject obj, int includeInactive)
        {
            Component[] found = obj.GetComponentsInChildren(typeof(Renderer), includeInactive != 0);
            var renderers = new Renderer[found.Length];
            for (int i = 0; i < found.Length; ++i)
                renderers[i] = (Renderer)found[i];
            return renderers;
        }

        // Variants 22-25 take the muzzle from under a child; every weapon uses 1, the plain lookup.
        public static Transform FindMuzzle(GameObject model, int variant)
        {
            Transform t = model.transform;
            Transform muzzle = t.Find(GameLiterals.Weapons.Muzzle);
            if (variant == 22)
                muzzle = ChildOf(t, 2, GameLiterals.Weapons.MuzzleB);
            else if (variant == 23)
                muzzle = ChildOf(t, 0, GameLiterals.Weapons.MuzzleC);
            else if (variant == 24 || variant == 25)
                muzzle = ChildOf(t, 1, GameLiterals.Weapons.MuzzleC);
            return muzzle;
        }

        static Transform ChildOf(Transform t, int index, string name)
        {
            return index < t.childCount ? t.GetChild(index).Find(name) : null;
        }

        public static float GetKindFactor(int kind)
        {
            switch ((WeaponType)kind)
            {
                case WeaponType.LightBow: case WeaponType.Crossbow: case WeaponType.MachineGun: case WeaponType.Sword: return 1.2f;
                case WeaponType.FanLauncher: return 1.1f;
                default: return 1f;
            }
        }
    }
}
