using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The versus HUD's point rows, links and banners over made-up points: the fills and marks by
    // owner and attack, the capture effect only on a later owner change, the hint, the banner of a
    // point taken while stood on, and the one-point maps.
    public static class VersusHudTests
    {
        static ControlPointRow Row(HudStage stage, GameObject parent)
        {
            GameObject go = stage.Keep(new GameObject("Row"));
            if (parent != null)
                go.transform.parent = parent.transform;
            var row = go.AddComponent<ControlPointRow>();
            row.OwnedMark = Child(stage, go, "Owned");
            row.LostMarkA = Child(stage, go, "LostA");
            row.LostMarkB = Child(stage, go, "LostB");
            row.Hint = Child(stage, go, "Hint");
            row.FillA = Child(stage, go, "FillA").AddComponent<UiSprite>();
            row.FillB = Child(stage, go, "FillB").AddComponent<UiSprite>();
            row.HintFillA = Child(stage, go, "HintA").AddComponent<UiSprite>();
            row.HintFillB = Child(stage, go, "HintB").AddComponent<UiSprite>();
            row.BlinkA = Child(stage, go, "BlinkA").AddComponent<UiTweenAlpha>();
            row.BlinkB = Child(stage, go, "BlinkB").AddComponent<UiTweenAlpha>();
            GameObject effect = stage.Keep(new GameObject("Effect"));
            effect.transform.localPosition = new Vector3(0f, 5f, 0f);
            row.CaptureEffect = effect;
            row.Start();
            return row;
        }

        static GameObject Child(HudStage stage, GameObject parent, string name)
        {
            GameObject go = stage.Keep(new GameObject(name));
            go.transform.parent = parent.transform;
            return go;
        }

        static VersusPoint Point(byte owner, bool flag, float progress, float maximum = 100f, int id = 0)
        {
            return new VersusPoint { Id = id, Owner = owner, Flag = flag, Progress = progress, Maximum = maximum };
        }

        static int Effects(ControlPointRow row)
        {
            int count = 0;
            for (int i = 0; i < row.transform.childCount; ++i)
                if (row.transform.GetChild(i).name.StartsWith("Effect"))
                    ++count;
            return count;
        }

        public static void FillsAndMarksFollowTheOwnerTheAttackAndTheProgress()
        {
            var cases = new[] {
                new { p = Point(0, false, 30f), a = 0.3f, b = 0f, marks = "---" },
                new { p = Point(0, false, -30f), a = 0f, b = 0.3f, marks = "---" },
                new { p = Point(0, false, 250f), a = 1f, b = 0f, marks = "---" },
                new { p = Point(0, false, 30f, 0f), a = 0f, b = 0f, marks = "---" },
                new { p = Point(0, false, -30f, -5f), a = 0f, b = 0f, marks = "---" },
                new { p = Point(1, false, 10f), a = 1f, b = 0f, marks = "O--" },
                new { p = Point(2, false, 10f), a = 0f, b = 1f, marks = "O--" },
                new { p = Point(1, true, -25f), a = 0.75f, b = 0.25f, marks = "-A-" },
                new { p = Point(2, true, 25f), a = 0.25f, b = 0.75f, marks = "--B" },
                new { p = Point(1, true, 40f), a = 1f, b = 0f, marks = "-A-" },
            };
            using (var stage = new HudStage())
            {
                foreach (var c in cases)
                {
                    ControlPointRow row = Row(stage, null);
                    row.Refresh(c.p, false);
                    string what = "owner " + c.p.Owner + " flag " + c.p.Flag + " progress " + c.p.Progress + "/" + c.p.Maximum;
                    Assert.Near(c.a, row.FillA.fillAmount, 1e-5f, what + ": FillA");
                    Assert.Near(c.b, row.FillB.fillAmount, 1e-5f, what + ": FillB");
                    string marks = (row.OwnedMark.activeSelf ? "O" : "-") + (row.LostMarkA.activeSelf ? "A" : "-") + (row.LostMarkB.activeSelf ? "B" : "-");
                    Assert.Equal(c.marks, marks, what + ": marks");
                }
            }
        }

        public static void TheCaptureEffectPlaysOnlyOnALaterOwnerChangeAndATakenStandRequestsTheBanner()
        {
            using (var stage = new HudStage())
            {
                ControlPointRow row = Row(stage, null);
                row.Refresh(Point(2, false, 0f), false);
                Assert.Equal(0, Effects(row), "the first refresh after start plays nothing");
                row.Refresh(Point(0, false, 0f), true);
                Assert.Equal(0, Effects(row), "a silent change plays nothing");
                UserStateHUD state = UserStateHUD.Instance;
                state.TouchedTriggerId = 0;
                state.SetDialogState(2);
                row.Refresh(Point(1, false, 100f), false);
                Assert.Equal(1, Effects(row), "an owner change plays the effect once");
                Transform effect = row.transform.GetChild(row.transform.childCount - 1);
                Assert.True(effect.localPosition == new Vector3(0f, 5f, 0f), "the copy keeps the prefab's local position");
                row.Refresh(Point(1, false, 100f), false);
                Assert.Equal(1, Effects(row), "no second effect for the same owner");
                Assert.True(state.TouchedTriggerId == -1, "the stand is cleared");
                Assert.Equal(0, state.TakeDialogState(), "team A's banner requested");
            }
        }

        public static void TheHintShowsOnlyOnTheStoodPointNotYetTheTeams()
        {
            using (var stage = new HudStage())
            {
                stage.player.team = 0;
                UserStateHUD state = UserStateHUD.Instance;
                ControlPointRow row = Row(stage, null);
                row.Hint.SetActive(true);
                state.TouchedTriggerId = -1;
                row.Refresh(Point(0, false, 40f, 100f, 3), true);
                Assert.True(!row.Hint.activeSelf, "standing nowhere: no hint");
                state.TouchedTriggerId = 3;
                row.Refresh(Point(0, false, 40f, 100f, 3), true);
                Assert.True(row.Hint.activeSelf && Mathf.Abs(row.HintFillA.fillAmount - 0.4f) < 1e-5f, "on a neutral point: the hint with the fill");
                row.Refresh(Point(1, true, 0f, 100f, 3), true);
                Assert.True(!row.Hint.activeSelf, "a point the own team still holds at full: no hint");
                stage.player.team = 1;
                row.Refresh(Point(1, true, -50f, 100f, 3), true);
                Assert.True(row.Hint.activeSelf && Mathf.Abs(row.HintFillB.fillAmount - 0.5f) < 1e-5f, "team B attacking A's point sees its bar");
            }
        }

        public static void AnAttackBlinksTheAttackedSideForTwoSeconds()
        {
            using (var stage = new HudStage())
            {
                ControlPointRow row = Row(stage, null);
                row.Refresh(Point(2, true, 10f), false);
                Assert.True(row.BlinkB.enabled && !row.BlinkA.enabled, "team B's point attacked: B blinks");
                stage.Frames(10);
                row.Refresh(Point(2, true, 10f), false);
                Assert.True(row.BlinkB.enabled, "1 s on, unchanged progress: still blinking");
                stage.Frames(11);
                row.Refresh(Point(2, true, 10f), false);
                Assert.True(!row.BlinkB.enabled, "past 2 s without a change: the blink stops");
                row.Refresh(Point(2, true, 20f), true);
                Assert.True(!row.BlinkB.enabled, "a silent refresh starts no blink");
            }
        }

        public static void ThePanelRefreshesRowsAndLinksShowsTheBannerForItsSecondsAndOnePointMapsHideTheRest()
        {
            using (var stage = new HudStage())
            {
                WorldState world = GameApp.Instance.GetWorldState();
                byte before = world.levelId;
                try
                {
                    foreach (byte level in new byte[] { 40, 47 })
                    {
                        world.levelId = level;
                        GameObject go = stage.Keep(new GameObject("Points"));
                        var panel = go.AddComponent<VersusPointsPanel>();
                        panel.RowsRoot = Child(stage, go, "Rows");
                        panel.LinksRoot = Child(stage, go, "Links");
                        panel.CaptureBannerA = Child(stage, go, "BannerA");
                        panel.CaptureBannerB = Child(stage, go, "BannerB");
                        var links = new List<PointLink>();
                        for (int i = 0; i < TeamState.PointCount; ++i)
                        {
                            Row(stage, panel.RowsRoot);
                            if (i < TeamState.PointCount - 1)
                            {
                                PointLink link = Child(stage, panel.LinksRoot, "Link").AddComponent<PointLink>();
                                link.Sprite = Child(stage, link.gameObject, "Sprite").AddComponent<UiSprite>();
                                links.Add(link);
                            }
                        }
                        panel.Start();
                        if (level == 47)
                        {
                            string hidden = "";
                            foreach (ControlPointRow row in panel.Rows)
                                hidden += row.Hidden ? "h" : "-";
                            Assert.Equal("hh-hh", hidden, "level 47: only row 2");
                            Assert.True(links.TrueForAll(l => l.Hidden), "and no links");
                            continue;
                        }
                        Assert.True(panel.Rows.Length == 5 && panel.Links.Length == 4 && !panel.CaptureBannerA.activeSelf, "found under the roots, banners hidden");
                        VersusState versus = UserStateHUD.Instance.VersusState;
                        versus.Clear();
                        versus.Visible = false;
                        versus.Points.Add(Point(1, false, 0f, 100f, 0));
                        versus.Points.Add(Point(0, false, 30f, 100f, 1));
                        versus.Points.Add(Point(2, true, 10f, 100f, 2));
                        versus.Points.Add(Point(2, true, 10f, 100f, 3));
                        versus.Points.Add(Point(2, false, 0f, 100f, 4));
                        UserStateHUD.Instance.SetDialogState(1);
                        panel.Refresh();
                        Assert.Near(0.3f, panel.Rows[1].FillA.fillAmount, 1e-5f, "row 1 shows point 1");
                        string sprites = string.Join(" ", links.ConvertAll(l => l.Sprite.spriteName).ToArray());
                        Assert.Equal(PointLink.SpriteOf(1) + " " + PointLink.SpriteOf(2) + " " + PointLink.SpriteOf(0) + " ", sprites,
                                     "links by p's owner, q's owner for a neutral p, 0 when both are attacked, unchanged otherwise");
                        Assert.True(panel.CaptureBannerB.activeSelf && !panel.CaptureBannerA.activeSelf, "team B's banner");
                        Assert.Equal(2, UserStateHUD.Instance.TakeDialogState(), "the request is taken");
                        panel.Refresh();
                        Assert.True(panel.CaptureBannerB.activeSelf, "the banner stays up within its seconds");
                        UserStateHUD.Instance.SetDialogState(0);
                        panel.Refresh();
                        Assert.True(panel.CaptureBannerA.activeSelf && !panel.CaptureBannerB.activeSelf, "a later take replaces it");
                        panel.BannerHidesAt = Time.time;
                        panel.Refresh();
                        Assert.True(!panel.CaptureBannerA.activeSelf && !panel.CaptureBannerB.activeSelf, "gone once its seconds are over");
                        Assert.Equal("", PointLink.SpriteOf(7), "an unknown owner: the empty name");
                    }
                }
                finally
                {
                    world.levelId = before;
                    UserStateHUD.Instance.VersusState.Clear();
                }
            }
        }

        // The content's section as versus play opens it: the HUD's own frames refresh its rows.
        public static void TheVersusModeRefreshesTheContentsPointRowsEachFrame()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeVersus);
                stage.Frames(1);
                VersusPointsPanel panel = stage.root.VersusSection.PointsPanel;
                Assert.True(panel != null && panel.Rows.Length == TeamState.PointCount && panel.Links.Length == TeamState.PointCount - 1,
                            "five rows and four links in the content's section");
                VersusMatchState match = GameApp.Instance.versusMatch;
                TeamState previous = GameApp.Instance.teamState;
                try
                {
                    match.points[0] = new VersusMatchState.PointEntry { owner = 0, id = 0, progress = 30, maximum = 100 };
                    stage.Frames(2);
                    Assert.Near(0.3f, panel.Rows[0].FillA.fillAmount, 1e-5f, "point 0 at 30 of 100");
                    match.points.Clear();
                    // Versus play keeps no board: 302's scores (0 and 2 after the peer's two kills) still reach the labels.
                    GameApp.Instance.teamState = null;
                    var kills = new TeamScoreUpdateResponse();
                    kills.Deserialize(new byte[] { 0, 0, 0, 2, 0 });
                    kills.Handle();
                    stage.Frames(2);
                    VersusScorePanel labels = stage.root.VersusSection.GetComponentsInChildren<VersusScorePanel>(true)[0];
                    Assert.Equal("0 2", labels.ScoreA.text + " " + labels.ScoreB.text, "the versus scores without a board");
                    GameApp.Instance.teamState = new TeamState();
                    GameApp.Instance.teamState.points[1] = new TargetPointInfo(null, 0, -50, 100);
                    GameApp.Instance.teamState.points[0] = new TargetPointInfo(null, 2, 0, 100);
                    stage.Frames(2);
                    Assert.True(panel.Rows[0].FillB.fillAmount == 1f && Mathf.Abs(panel.Rows[1].FillB.fillAmount - 0.5f) < 1e-5f,
                                "the team mode's points in key order: 0 held by B, 1 at -50 of 100");
                    // 302: scores 7 and 3, point 1 now at +20.
                    var scores = new TeamScoreUpdateResponse();
                    scores.Deserialize(new byte[] { 0, 7, 0, 3, 1, 1, 0, 0, 20 });
                    scores.Handle();
                    stage.Frames(2);
                    VersusScorePanel score = stage.root.VersusSection.GetComponentsInChildren<VersusScorePanel>(true)[0];
                    Assert.Equal("7 3", score.ScoreA.text + " " + score.ScoreB.text, "the score labels show 302's scores");
                    Assert.Near(0.2f, panel.Rows[1].FillA.fillAmount, 1e-5f, "and its point");
                }
                finally
                {
                    match.points.Clear();
                    match.scoreA = match.scoreB = 0;
                    GameApp.Instance.teamState = previous;
                }
            }
        }
    }
}
