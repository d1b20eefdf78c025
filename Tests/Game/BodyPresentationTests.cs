using System;
using Object = TarneEngine.Object;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A remote figure's body beyond its clips, on the game's own figure model: the aiming pose,
    // the hit splash, the team badge and the clip layers.
    public static class BodyPresentationTests
    {
        static void WithRemoteFigure(Action<Player> body)
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.playerData.record.SetIdentity("Aria", 2, 1);
            var figure = new Player { data = app.playerData };
            figure.CreateModel();
            try
            {
                body(figure);
            }
            finally
            {
                Object.DestroyImmediate(figure.gameObject);
            }
        }

        // Every bone's rotation, in hierarchy order.
        static Quaternion[] Pose(Player figure)
        {
            var rotations = new System.Collections.Generic.List<Quaternion>();
            Collect(figure.transform, rotations);
            return rotations.ToArray();
        }

        static void Collect(Transform t, System.Collections.Generic.List<Quaternion> into)
        {
            into.Add(t.localRotation);
            for (int i = 0; i < t.childCount; ++i)
                Collect(t.GetChild(i), into);
        }

        static void ResetPose(Player figure, Quaternion[] pose)
        {
            int next = 0;
            Restore(figure.transform, pose, ref next);
        }

        static void Restore(Transform t, Quaternion[] pose, ref int next)
        {
            t.localRotation = pose[next++];
            for (int i = 0; i < t.childCount; ++i)
                Restore(t.GetChild(i), pose, ref next);
        }

        static float Turn(Quaternion[] a, Quaternion[] b, Transform figure, Transform bone)
        {
            int index = IndexOf(figure, bone);
            return Quaternion.Angle(a[index], b[index]);
        }

        static int IndexOf(Transform root, Transform bone)
        {
            int next = 0;
            return Find(root, bone, ref next);
        }

        static int Find(Transform t, Transform bone, ref int next)
        {
            int here = next++;
            if (t == bone)
                return here;
            for (int i = 0; i < t.childCount; ++i)
            {
                int found = Find(t.GetChild(i), bone, ref next);
                if (found >= 0)
                    return found;
            }
            return -1;
        }

        static bool Same(Quaternion[] a, Quaternion[] b)
        {
            for (int i = 0; i < a.Length; ++i)
                if (Quaternion.Angle(a[i], b[i]) > 0.01f)
                    return false;
            return true;
        }

        public static void TheAimingPoseBendsWithinItsLimit()
        {
            WithRemoteFigure(figure =>
            {
                Quaternion[] rest = Pose(figure);
                figure.aimAngle = 0f;
                figure.ApplyAimPose(0.02f);
                Assert.True(Same(rest, Pose(figure)), "an angle of 0 leaves the pose untouched");

                figure.aimAngle = 20f;
                figure.ApplyAimPose(0.02f);
                Quaternion[] twenty = Pose(figure);
                Assert.True(!Same(rest, twenty), "20 degrees bends the body");
                Assert.Near(10f, Turn(rest, twenty, figure.transform, figure.aimBoneA), 0.5f, "the aim bone rolls by half the angle");

                ResetPose(figure, rest);
                figure.aimAngle = 36f;
                figure.ApplyAimPose(0.02f);
                Quaternion[] limit = Pose(figure);
                ResetPose(figure, rest);
                figure.aimAngle = 50f;
                figure.ApplyAimPose(0.02f);
                Assert.True(Same(limit, Pose(figure)), "50 degrees bends exactly like 36");

                // Without its arm joints only the aim bones turn.
                ResetPose(figure, rest);
                Transform upper = figure.limbChains[0].upper;
                figure.limbChains[0].upper = null;
                figure.limbChains[1].upper = null;
                figure.ApplyAimPose(0.02f);
                Quaternion[] bonesOnly = Pose(figure);
                Assert.True(Turn(rest, bonesOnly, figure.transform, figure.aimBoneA) > 1f
                            && Turn(rest, bonesOnly, figure.transform, figure.limbChains[0].middle) < 0.01f
                            && Turn(rest, bonesOnly, figure.transform, figure.limbChains[0].end) < 0.01f,
                            "missing joints: the arm is not solved, the aim bone turns");
                figure.limbChains[0].upper = upper;
            });
            var hero = new LocalHero();
            hero.CreateModel();
            try
            {
                hero.aimAngle = 20f;
                hero.ApplyAimPose(0.02f);
                Assert.True(hero.limbChains == null, "the local hero has no chains and is left alone");
            }
            finally
            {
                Object.DestroyImmediate(hero.gameObject);
            }
        }

        static int Count(string name)
        {
            int n = 0;
            foreach (Object each in Object.FindObjectsOfType(typeof(GameObject)))
                if (((GameObject)each).name.StartsWith(name))
                    ++n;
            return n;
        }

        public static void TheHitSplashLiesOnTheGroundUnlessSwitchedOff()
        {
            WithRemoteFigure(figure =>
            {
                PlayerProfile profile = GameApp.Instance.profile;
                bool before = profile.switch4;
                try
                {
                    profile.switch4 = false;
                    figure.SpawnHitSplash();
                    Assert.Equal(0, Count(GameLiterals.Hero.HitSplashPrefab.Substring("Effects/".Length)), "switched off: no splash");
                    profile.switch4 = true;
                    figure.transform.position = new Vector3(3f, 0f, 4f);
                    figure.SpawnHitSplash();
                    GameObject splash = null, decal = null;
                    foreach (Object each in Object.FindObjectsOfType(typeof(GameObject)))
                    {
                        var go = (GameObject)each;
                        if (go.name.StartsWith("HitSplash"))
                            splash = go;
                        else if (go.name.StartsWith("HitDecal"))
                            decal = go;
                    }
                    Assert.True(splash != null && (splash.transform.position - new Vector3(3f, 1.2f, 4f)).magnitude < 0.01f, "the splash 1.2 above");
                    Assert.True(decal != null && Mathf.Abs(decal.transform.position.x - 3f) < 0.01f && Mathf.Abs(decal.transform.position.z - 4f) < 0.01f,
                                "a decal under the figure");
                    Assert.True(Vector3.Angle(decal.transform.forward, Vector3.up) < 0.5f, "lying flat, its face up");
                    Object.DestroyImmediate(splash);
                    Object.DestroyImmediate(decal);
                }
                finally
                {
                    profile.switch4 = before;
                }
            });
        }

        public static void ATeamBadgeOncePerRootForTeamsZeroAndOne()
        {
            WithRemoteFigure(figure =>
            {
                figure.team = 2;
                figure.AttachTeamBadge();
                Assert.True(figure.teamBadgeRoot != null && figure.teamBadgeRoot.childCount == 0, "team 2 gets no badge");
                figure.team = 1;
                figure.AttachTeamBadge();
                Transform badge = figure.teamBadgeRoot.Find(GameLiterals.Hero.TeamBadgeName);
                Assert.True(badge != null && badge.localPosition == Vector3.zero && badge.localScale == Vector3.one, "team 1's badge at the root");
                figure.team = 0;
                figure.AttachTeamBadge();
                Assert.Equal(1, figure.teamBadgeRoot.childCount, "a root with a badge keeps it");
                figure.SetTeamBadgeVisible(false);
                Assert.True(!figure.teamBadgeRoot.gameObject.activeSelf, "hidden");
            });
        }

        static Material BadgeMaterial(Transform root)
        {
            Transform badge = root.Find(GameLiterals.Hero.TeamBadgeName);
            var renderer = badge == null ? null : badge.GetComponent<Renderer>();
            return renderer == null ? null : renderer.sharedMaterial;
        }

        static Material PrefabMaterial(int team)
        {
            var prefab = (GameObject)Resources.Load(GameLiterals.Hero.TeamBadgePrefabs[team]);
            return prefab.GetComponent<Renderer>().sharedMaterial;
        }

        // The teams' refresh in a team match puts each player's team badge on, shown, and swaps a
        // changed team's badge; outside team play it makes none.
        public static void TheTeamsRefreshWearsEachPlayersTeamBadge()
        {
            WithRemoteFigure(figure =>
            {
                GameApp app = GameApp.Instance;
                WorldState world = app.GetWorldState();
                int mode = app.netSession.playMode;
                world.players.Add(figure);
                try
                {
                    Transform root = figure.transform.Find(GameLiterals.Hero.TeamBadgeRoot);
                    app.netSession.playMode = 0;
                    figure.team = 1;
                    world.RefreshTeams();
                    Assert.Equal(0, root.childCount, "co-op: no badge");
                    app.netSession.playMode = 4;
                    root.gameObject.SetActive(false);
                    world.RefreshTeams();
                    Assert.True(root.gameObject.activeSelf && root.childCount == 1 && BadgeMaterial(root) == PrefabMaterial(1), "team 1's badge, shown");
                    world.RefreshTeams();
                    Assert.Equal(1, root.childCount, "refreshed again: the same badge");
                    figure.team = 0;
                    world.RefreshTeams();
                    Assert.True(root.childCount == 1 && BadgeMaterial(root) == PrefabMaterial(0), "the team changed: team 0's badge in its place");
                }
                finally
                {
                    app.netSession.playMode = mode;
                    world.players.Remove(figure);
                }
            });
        }
    }
}
