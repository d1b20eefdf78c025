using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The model builder's paths, the weapon and accessories on a figure, a figure from parts of a
    // short record, and a bone the skeleton lacks.
    public static class CharacterModelsTests
    {
        public static void EachPathForm()
        {
            var expected = new Dictionary<string, string> {
                { "1 0", "Characters/Clips" + "Male/" }, { "1 1", "Characters/ClipsF1/" },
                { "2 0", "Characters/ClipsF2/" }, { "2 1", "Characters/ClipsFemale/" },
                { "3 0", "Characters/ClipsF2/" }, { "3 1", "Characters/ClipsFemale/" },
            };
            foreach (KeyValuePair<string, string> c in expected)
            {
                string[] jb = c.Key.Split(' ');
                Assert.Equal(c.Value, CharacterModelBuilder.AnimationFolder(int.Parse(jb[0]), int.Parse(jb[1])), "job " + jb[0] + ", body " + jb[1]);
            }
            Assert.Equal("Characters/Warrior/WarriorFemale", CharacterModelBuilder.WholeModelPath(1, 1), "whole model");
            Assert.Equal("Characters/Ranger/2/RangerMalePlain", CharacterModelBuilder.TierModelPath(2, 0, 2, false), "tier model");
            Assert.Equal("Characters/Mage/1/MageFemaleArmed", CharacterModelBuilder.TierModelPath(3, 1, 1, true), "armed preview");
            Assert.Equal("Characters/Mage/ClassMageMaleArmed", CharacterModelBuilder.ClassPreviewPath(3, 0), "class preview");
            string prefab, otherPrefab;
            int kind;
            float scale, otherScale;
            CharacterModelBuilder.ClassWeapon(3, 1, out prefab, out kind, out scale);
            CharacterModelBuilder.ClassWeapon(3, 0, out otherPrefab, out kind, out otherScale);
            Assert.True(prefab == otherPrefab && scale == 0.7f && otherScale == 0.8f, "job 3: one prefab, 0.7 and 0.8");
        }

        // Every clip the builder copies has its prefab in each animation folder: an Animation
        // holding the clip under its name.
        public static void EachFolderHoldsEveryClipTheBuilderCopies()
        {
            var names = new List<string>(GameLiterals.Models.BaseClips);
            names.AddRange(GameLiterals.Models.KindBaseClips);
            foreach (string[] group in GameLiterals.Models.GroupClips)
                names.AddRange(group);
            foreach (string[] group in GameLiterals.Models.KindGroupClips)
                names.AddRange(group);
            names.AddRange(GameLiterals.Models.WeaponClips);
            var missing = new List<string>();
            foreach (string folder in new[] { CharacterModelBuilder.AnimationFolder(0, 0), CharacterModelBuilder.AnimationFolder(0, 1),
                                              GameLiterals.Models.FolderF1, GameLiterals.Models.FolderF2 })
                foreach (string name in names)
                {
                    var prefab = Resources.Load(folder + name) as GameObject;
                    var clips = prefab == null ? null : prefab.GetComponent<Animation>();
                    if (clips == null || clips[name] == null)
                        missing.Add(folder + name);
                }
            Assert.True(missing.Count == 0, "no clip prefab " + string.Join(", ", missing.ToArray()));
        }

        public static void TheWholeModelCarriesTheRecordsWeaponAndAccessoriesAreCleared()
        {
            var data = new PlayerData();
            data.record.ResetForNewGame();
            data.record.SetIdentity("Aria", 1, 0);
            var hero = new LocalHero();
            GameObject figure = CharacterModelBuilder.Instance.CreateModelFor(data, hero);
            try
            {
                Assert.True(figure != null && figure.transform.position == new Vector3(4, 0, -5), "the whole model at (4, 0, -5)");
                CharacterModelBuilder.Instance.AttachWeapon(figure, data.record, true);
                Transform mount = figure.transform.Find(BonePaths.weaponMount);
                Transform weapon = mount.Find("1(Clone)");
                Assert.True(weapon != null && Mathf.Abs(weapon.localScale.x - 1.1f) < 1e-5f, "kind 1's weapon at 1.1 in the mount");
                data.record.appearance = new byte[] { 1 };
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => CharacterModelBuilder.Instance.ApplyAccessories(figure, data.record));
                Assert.True(log.Count == 0, "a short record: the missing accessories are none, nothing logged");
            }
            finally
            {
                Object.DestroyImmediate(figure);
            }
        }

        public static void AFigureFromPartsOfAShortRecordAndAMissingBone()
        {
            var data = new PlayerData();
            data.record.appearance = new byte[] { 0, 0, 0 };
            GameObject figure = CharacterModelBuilder.Instance.BuildFromParts(data);
            try
            {
                Assert.True(figure != null, "the short record takes the default for parts 3 and 4");
                Transform root = figure.transform.GetChild(0);
                int rebound = 0;
                string seen = "";
                foreach (Component c in figure.GetComponentsInChildren(typeof(SkinnedMeshRenderer), true))
                {
                    var skinned = (SkinnedMeshRenderer)c;
                    seen += skinned.name + "<" + skinned.transform.parent.name + ":" + (skinned.bones.Length > 0 && skinned.bones[0] != null ? skinned.bones[0].name + (skinned.bones[0] == root) : "-") + " ";
                    if (skinned.transform.parent == figure.transform && skinned.bones[0] == root)
                        ++rebound;
                }
                Assert.Equal(9, rebound, "the skeleton's five and the four parts rebound onto it: " + seen);

                var stray = new GameObject("Stray");
                var part = (SkinnedMeshRenderer)stray.AddComponent(typeof(SkinnedMeshRenderer));
                var lost = new GameObject("NoSuchBone");
                part.bones = new[] { lost.transform };
                var list = new List<Transform>();
                CharacterModelBuilder.Instance.CollectTransforms(root, list);
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => {
                    CharacterModelBuilder.Instance.RebindBones(part, list, figure);
                    CharacterModelBuilder.Instance.RebindBones(part, list, figure);
                });
                Assert.True(part.bones[0] == root, "a bone the skeleton lacks binds to its root");
                Assert.True(log.Count == 1 && log[0].Value.Contains("NoSuchBone"), "named once");

                // The figure's own component does the same through the builder.
                BoneRebinder rebinder = figure.AddComponent<BoneRebinder>();
                var collected = new List<Transform>();
                rebinder.CollectTransforms(root, collected);
                Assert.Equal(list.Count, collected.Count, "the component collects the same skeleton");
                var other = (SkinnedMeshRenderer)new GameObject("Stray2").AddComponent(typeof(SkinnedMeshRenderer));
                other.bones = new[] { lost.transform };
                Assert.True(!rebinder.Rebound, "nothing rebound yet");
                rebinder.RebindBones(other, collected, figure);
                Assert.True(rebinder.Rebound && other.bones[0] == root, "rebound onto the skeleton");
                Object.DestroyImmediate(other.gameObject);
                Object.DestroyImmediate(stray);
                Object.DestroyImmediate(lost);
            }
            finally
            {
                Object.DestroyImmediate(figure);
            }
        }

        public static void ALocalAndARemoteFigure()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.playerData.record.SetIdentity("Aria", 2, 1);
            var remote = new Player { data = app.playerData };
            remote.CreateModel();
            var hero = new LocalHero();
            hero.CreateModel();
            try
            {
                Assert.True(!remote.IsLocalPlayer() && remote.aimBoneA != null && remote.aimBoneB != null && remote.limbChains.Length == 2 &&
                            remote.limbChains[1].end != null, "the remote figure's aiming bones and two arm chains");
                Assert.True(remote.transform.Find(GameLiterals.Models.GroundMarker.Substring(GameLiterals.Models.Prefix.Length) + "(Clone)") != null,
                            "its tier model carries the ground marker");
                Assert.True(hero.limbChains == null, "the hero has no arm chains");
                Assert.True(hero.markerObject != null && !hero.markerObject.activeSelf && remote.markerObject != null &&
                            !remote.markerObject.activeSelf && hero.markerObject.name != remote.markerObject.name, "both hold an inactive marker of their own prefab");
                Assert.True(hero.state == Player.IdleState && hero.airborne && hero.reviveRatio == 0.25f && hero.baseReviveRatio == 0.25f,
                            "idle, airborne, a quarter to revive with");
                Assert.True(hero.specialWeaponTimer.IsReady() && !hero.hitTimer.IsReady(), "the special weapon ready at once, hits not yet");
            }
            finally
            {
                Object.DestroyImmediate(remote.gameObject);
                Object.DestroyImmediate(hero.gameObject);
            }
        }

        public static void ThePreviewsTheCharacterScreensAskFor()
        {
            var record = new CharacterRecord();
            record.ResetForNewGame();
            record.SetIdentity("Aria", 3, 1);
            var parent = new GameObject("Parent");
            parent.transform.eulerAngles = new Vector3(0f, 30f, 0f);
            GameObject preview = CharacterModelBuilder.SpawnPreview(record, parent, "Default", true);
            GameObject classModel = CharacterModelBuilder.CreateClassModel(true, 3);
            try
            {
                Assert.True(preview != null && preview.transform.parent == parent.transform, "the preview under its parent");
                Assert.True(Mathf.Abs(Mathf.DeltaAngle(preview.transform.eulerAngles.y, 210f)) < 0.01f, "turned 180 degrees from its parent");
                Assert.True(preview.GetComponent<Animation>().IsPlaying(record.GetWeaponKindClipName()), "playing the record's stance");
                Assert.True(classModel != null && classModel.transform.Find(BonePaths.weaponMount).childCount > 1, "a class model with its standard weapon");
                CharacterModelBuilder.ApplyEquipment(null, record);
            }
            finally
            {
                Object.DestroyImmediate(parent);
                if (classModel != null)
                    Object.DestroyImmediate(classModel);
            }
        }
    }
}
