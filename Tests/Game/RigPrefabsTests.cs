using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The game's generated rigs (Game/Content/Rigs): each loads as a prefab whose skinned parts are
    // bound to every bone of its skeleton, their bind poses the inverse of those bones.
    public static class RigPrefabsTests
    {
        static readonly string[] Rigs = { "Hero", "Trooper", "Brawler", "Charger" };

        public static void EveryPartBindsEveryBoneWithItsInverseBindPose()
        {
            foreach (string rig in Rigs)
            {
                var prefab = Resources.Load("Rigs/" + rig) as GameObject;
                Assert.True(prefab != null, "the rig " + rig + " is a prefab");
                var copy = (GameObject)Object.Instantiate(prefab);
                var parts = new List<SkinnedMeshRenderer>();
                for (int i = 0; i < copy.transform.childCount; i++)
                {
                    var part = copy.transform.GetChild(i).GetComponent(typeof(SkinnedMeshRenderer)) as SkinnedMeshRenderer;
                    if (part != null)
                        parts.Add(part);
                }
                Assert.Equal(rig == "Hero" ? 5 : 1, parts.Count, rig + "'s parts");
                foreach (SkinnedMeshRenderer part in parts)
                {
                    Transform[] bones = part.bones;
                    Matrix4x4[] poses = part.sharedMesh.bindposes;
                    Assert.Equal(poses.Length, bones.Length, rig + "/" + part.name + " bones");
                    for (int b = 0; b < bones.Length; b++)
                    {
                        Assert.True(bones[b] != null && bones[b].root == copy.transform, rig + "/" + part.name + " bone " + b);
                        Matrix4x4 product = poses[b] * bones[b].localToWorldMatrix;
                        for (int r = 0; r < 4; r++)
                            for (int c = 0; c < 4; c++)
                                Assert.True(Mathf.Abs(product[r, c] - (r == c ? 1 : 0)) < 1e-4f,
                                            rig + "/" + part.name + " bind pose " + b + " inverts " + bones[b].name);
                    }
                }
                Assert.True(copy.transform.Find("Root/Spine/RightArm/RightForearm/RightHand/WeaponMount/Muzzle") != null,
                            rig + " has its muzzle");
                Object.DestroyImmediate(copy);
            }
        }
    }
}
