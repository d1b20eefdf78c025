using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The game's generated rigs (Game/Content/Rigs): each loads as a prefab whose skinned parts are
    // bound to every bone of its skeleton, their bind poses the inverse of those bones.
    public static class RigPrefabsTests
    {
        static readonly string[] Rigs = { "Hero", "Trooper", "Brawler", "Charger", "Grenadier", "Knight", "Berserker", "Diver", "Shooter", "Dasher", "Npc" };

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
                Assert.True(copy.transform.Find(BonePaths.muzzle) != null,
                            rig + " has its muzzle");
                Object.DestroyImmediate(copy);
            }
        }

        // The enemy kinds' figures: one skin whose sub-meshes draw the body, the second tone (gear,
        // limbs) and the face, each with its own material; the face lies on the front of the head,
        // about the eyes' height.
        public static void EnemyRigsDrawTheirTonesAndFaceFromOneSkin()
        {
            foreach (string rig in new[] { "Trooper", "Brawler", "Charger", "Grenadier", "Knight", "Berserker", "Diver", "Shooter", "Dasher" })
            {
                var copy = (GameObject)Object.Instantiate(Resources.Load("Rigs/" + rig));
                var skin = (SkinnedMeshRenderer)copy.transform.Find(BonePaths.skin).GetComponent(typeof(SkinnedMeshRenderer));
                Mesh mesh = skin.sharedMesh;
                Assert.Equal(3, mesh.subMeshCount, rig + "'s skin sub-meshes");
                Assert.Equal(3, skin.sharedMaterials.Length, rig + "'s skin materials");
                for (int s = 0; s < 3; s++)
                    Assert.True(mesh.GetTriangles(s).Length >= 36 && skin.sharedMaterials[s] != null, rig + " draws sub-mesh " + s);
                Vector3 eye = copy.transform.Find(BonePaths.eyeAnchor).position;
                Vector3[] vertices = mesh.vertices;
                foreach (int v in mesh.GetTriangles(2))
                    Assert.True(vertices[v].z >= eye.z - 0.02f && Mathf.Abs(vertices[v].y - eye.y) < 0.1f,
                                rig + "'s face vertex " + vertices[v] + " on the head's front by the eye " + eye);
                Object.DestroyImmediate(copy);
            }
        }

        // The clips of Game/Content/Clips/ClipMap.tsv on their rigs, at their lengths and wrap modes,
        // posing the bones they name.
        public static void EachRigCarriesItsMappedClips()
        {
            var counts = new Dictionary<string, int> {
                { "Hero", 29 }, { "Trooper", 28 }, { "Brawler", 15 }, { "Charger", 8 }, { "Grenadier", 10 }, { "Knight", 15 },
                { "Berserker", 13 }, { "Diver", 8 }, { "Shooter", 10 }, { "Dasher", 10 }, { "Npc", 9 },
            };
            foreach (string rig in Rigs)
            {
                var copy = (GameObject)Object.Instantiate(Resources.Load("Rigs/" + rig));
                var animation = (Animation)copy.GetComponent(typeof(Animation));
                Assert.True(animation != null, rig + " has an Animation");
                Assert.Equal(counts[rig], animation.GetClipCount(), rig + "'s clips");
                if (rig == "Trooper")
                    foreach (string clip in new[] { GunnerClips.WalkBack, GunnerClips.StepLeft, GunnerClips.StepRight, GunnerClips.GunnerIdle,
                                                    GunnerClips.HoldCover, GunnerClips.Crouch, GunnerClips.DuckFromStand, GunnerClips.StepBack,
                                                    GunnerClips.StepBackMirrored, GunnerClips.StepOut, GunnerClips.StepOutMirrored,
                                                    GunnerClips.PillarFire, GunnerClips.PillarFireMirrored, GunnerClips.StandFire,
                                                    GunnerClips.AimOverCover, GunnerClips.RiseToStand, GunnerClips.RiseToPeek,
                                                    GunnerClips.PeekFire, GunnerClips.DuckFromPeek, GunnerClips.Reload })
                        Assert.True(animation[clip] != null, "the trooper plays the gunner's " + clip);
                Assert.True(Mathf.Abs(animation["walk"].length - 1) < 1e-4f, rig + "'s walk lasts its mapped second");
                Assert.Equal(WrapMode.Loop, animation["idle"].wrapMode, rig + "'s idle loops");
                Assert.Equal(WrapMode.ClampForever, animation["die"].wrapMode, rig + "'s death holds its end");
                // The end of the death lays the root down: 0.2 m over the ground, turned forward.
                animation.Play("die");
                animation["die"].time = 1.2f;
                animation.Sample();
                Transform root = copy.transform.Find("Root");
                Assert.True(Mathf.Abs(root.localPosition.y - 0.2f) < 1e-3f, rig + "'s dead root height " + root.localPosition.y);
                // The x and w curves are merged into one rotation curve, which ends near 90 degrees.
                float turn = 2 * Mathf.Atan2(root.localRotation.x, root.localRotation.w) * Mathf.Rad2Deg;
                Assert.True(turn > 80 && turn < 95, rig + "'s dead root turn " + turn);
                Object.DestroyImmediate(copy);
            }
            // The drone's hull has no humanoid bones: its flight and gun clips on its rig.
            var drone = (GameObject)Object.Instantiate(Resources.Load("Rigs/Drone"));
            var flight = (Animation)drone.GetComponent(typeof(Animation));
            Assert.Equal(9, flight.GetClipCount(), "the drone's clips");
            foreach (string clip in new[] { DroneLiterals.ForwardClip, DroneLiterals.StrafeLeftClip, DroneLiterals.StrafeRightClip,
                                            DroneLiterals.GunBurstClip, DroneLiterals.SalvoClip, EnemyLiterals.DeathClip })
                Assert.True(flight[clip] != null, "the drone plays " + clip);
            Assert.True(drone.transform.Find(DroneLiterals.EffectAnchorPath) != null && drone.transform.Find(DroneLiterals.SecondAnchorPath) != null,
                        "the drone has its two attachment points");
            Object.DestroyImmediate(drone);
            var hero = (GameObject)Object.Instantiate(Resources.Load("Rigs/Hero"));
            var clips = (Animation)hero.GetComponent(typeof(Animation));
            foreach (string stance in new[] { "stance_pistol", "stance_rifle", "stance_launcher", "stance_heavy", "stance_melee", "throw" })
                Assert.True(clips[stance] != null, "the hero has " + stance);
            Object.DestroyImmediate(hero);
        }
    }
}
