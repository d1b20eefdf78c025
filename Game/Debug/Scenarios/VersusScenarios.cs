using System.Collections;
using System.Diagnostics;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A versus or team match against scripted peers of the loopback server: the mode match panel
    // on the World level, in the hub's state 37, logs in and queues; once its first wait is
    // answered the peers queue beside it (queued earlier, a peer alone would be matched on its
    // own), and the match loads Versus1 online with the versus HUD open. Both scenarios play to
    // a target of 2 and share the server's queue, which the test runs hold for one at a time.
    static class VersusStage
    {
        // The versus match's target: two kills.
        public const int Target = 2;
        // The team match's points score each second of the server's clock from the round's start,
        // while the hero's steps keep the game's, which a loaded run's frames stretch: the match
        // plays to a target out of reach until the capture, then to a lead of a few points.
        public const int TeamHold = 10000;
        public const int TeamLead = 4;

        public static bool LevelStarted()
        {
            var level = (LevelDriver)Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started;
        }

        public static string Tag(string scenario)
        {
            return scenario + Process.GetCurrentProcess().Id;
        }

        public static IEnumerator Match(ScenarioDriver driver, string tag, MatchMode mode, int target, params string[] peers)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch
                                        && GameConfig.Instance.levels.Count > 0, 10, "the Launch level and the level table");
            LobbyStage.Control(driver, "queue-waits 1 1");
            LobbyStage.Control(driver, "match-target " + target);
            app.deviceId = tag;
            Application.LoadLevel("World");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 10, "the World's controller ready");
            SceneChangeRequest flow = new GameObject("VersusFlow").AddComponent<StateOnlyFlow>();
            Object.DontDestroyOnLoad(flow.gameObject);
            app.MainController = flow;
            flow.Set(MatchQueuePanel.PartyState, true, true, false);
            flow.Step();
            NetTrace.Install();
            NetTrace.Clear();
            ModeMatchPanel panel = LobbyScreenBuilder.OpenModeMatch();
            yield return driver.WaitFor(() => app.netSession.connectionMode == 1 && !ScreenWait.IsShown, 10, "the panel's own login");
            // A tap at the box's canvas point (the demo's) finds it by the widget cameras' raycast
            // and clicks it; the queue carries its mode.
            UiCheckbox box = LobbyScreenBuilder.ModeBoxOf(panel, mode);
            driver.Check(box != null, "the panel's box of the " + mode + " mode");
            Vector2 at = mode == MatchMode.Versus ? LobbyScreenBuilder.ModeZeroAt : LobbyScreenBuilder.ModeOneAt;
            float scale = (float)Screen.height / GameLiterals.Ui.CanvasHeight;
            var screen = new Vector2(Screen.width / 2f + (at.x - GameLiterals.Ui.CanvasWidth / 2f) * scale,
                                     Screen.height / 2f - (at.y - GameLiterals.Ui.CanvasHeight / 2f) * scale);
            RaycastHit hit;
            driver.Check(WidgetCamera.Raycast(screen, out hit) && hit.collider.gameObject == box.gameObject,
                         "a tap at " + at + " on the " + mode + " box");
            box.gameObject.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
            driver.Check(panel.mode == mode && box.isChecked, "the " + mode + " mode chosen by its box, not " + panel.mode);
            panel.StartQueue();
            yield return driver.WaitFor(() => panel.attempts > 0, 10, "the queue's first wait");
            foreach (string peer in peers)
                LobbyStage.Control(driver, "peer-queue " + peer + " " + (int)mode);
            yield return driver.WaitFor(() => Application.loadedLevelName == "Versus1" && LevelStarted() && WorldSceneController.IsReady, 15,
                                        "the match's level, Versus1, ready");
            Object.Destroy(panel.gameObject);
            Object.Destroy(flow.gameObject);
            driver.Check(app.netSession.IsOnline() && app.netSession.playMode == (mode == MatchMode.Versus ? 3 : 4),
                         "online in play mode " + app.netSession.playMode);
            GameHudRoot hud = GameHudRoot.Instance;
            driver.Check(hud != null && hud.ModeKind == GameHudRoot.ModeVersus, "the versus HUD open");
        }

        public static RemotePlayer Figure(WorldState world, string name)
        {
            foreach (Player p in world.players)
            {
                var remote = p as RemotePlayer;
                if (remote != null && remote.data != null && remote.data.record.name == name)
                    return remote;
            }
            return null;
        }

        // The round's start: 300 counts ten down, the player held until it closes.
        public static IEnumerator RoundStart(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => NetTrace.Count(300) > 0 && CountdownOverlay.IsShowing(), 15, "300 and the round's countdown");
            driver.Check(CountdownOverlay.Seconds == 10, "a countdown of " + CountdownOverlay.Seconds);
            yield return driver.WaitFor(() => !CountdownOverlay.IsShowing(), 12, "the countdown closed");
        }

        public static void End(GameApp app)
        {
            NetTrace.Remove();
            app.EndNetworkSession();
        }
    }

    // Versus (play mode 3) against one peer: the round's countdown, two of the peer's kills of
    // the hero (each counted and a line of the HUD's feed; its team's score rises with each; the
    // hero revives in between through 125), the target reached: 304 shows the dialog in mode 1
    // with the lose badge on the hero's side and 305's lines in each unit's counters; continue
    // enters the scene.
    [Scenario("VersusPeers")]
    public sealed class VersusPeersScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            string tag = VersusStage.Tag("VP"), peer = tag + "p";
            yield return VersusStage.Match(driver, tag, MatchMode.Versus, VersusStage.Target, peer);
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            RemotePlayer figure = null;
            yield return driver.WaitFor(() => (figure = VersusStage.Figure(world, peer)) != null, 10, "the peer in the match");
            yield return VersusStage.RoundStart(driver);

            int own = GameFlags.Instance.playerId;
            for (int kill = 1; kill <= VersusStage.Target; ++kill)
            {
                int kills = NetTrace.Count(126);
                LobbyStage.Control(driver, "peer-hit-player " + peer + " " + own + " 30000");
                yield return driver.WaitFor(() => NetTrace.Count(126) > kills, 10, "the peer's kill " + kill);
                KillReportResponse report = NetTrace.Last<KillReportResponse>();
                driver.Check(report.killerId == figure.playerId && report.victimId == own, "the peer killed the hero: " + report.killerId + " " + report.victimId);
                // The kill is the peer's in play mode 3's counters and a line of the HUD's feed.
                int counted = kill;
                ModeStats peerCount = figure.data.ModeStats[ModeStats.EntryFor(3)], heroCount = hero.data.ModeStats[ModeStats.EntryFor(3)];
                driver.Check(peerCount.kills == counted && heroCount.deaths == counted && peerCount.deaths == 0,
                             "126 counts the peer's kill " + peerCount.kills + " and the hero's death " + heroCount.deaths);
                string line = KillFeed.KillLine(figure, hero);
                yield return driver.WaitFor(() => FeedShows(line), 5, "the feed's line \"" + line + "\"");
                if (kill == VersusStage.Target)
                    break;
                // The kill's score follows it.
                int scored = kill;
                yield return driver.WaitFor(() =>
                {
                    TeamScoreUpdateResponse score = NetTrace.Last<TeamScoreUpdateResponse>();
                    return score != null && score.scoreB == scored && score.scoreA == 0;
                }, 5, "the peer's team to score " + kill);
                VersusScorePanel labels = GameHudRoot.Instance.VersusSection.GetComponentsInChildren<VersusScorePanel>(true)[0];
                yield return driver.WaitFor(() => labels.ScoreA.text == "0" && labels.ScoreB.text == scored.ToString(), 5,
                                            "the HUD's score rows at 0 and " + kill);
                yield return driver.WaitFor(() => hero.State == Player.DeadState && CountdownOverlay.IsShowing(), 10, "the hero dead, the revive countdown");
                // The revive paid: the hero comes back and the server hears 125.
                int revives = NetTrace.Count(125);
                var revive = new GameObject("Revive").AddComponent<ReviveButton>();
                app.profile.AddCapped(Mathf.Max(0, revive.Cost));
                revive.Profile = app.profile;
                revive.OnClicked();
                yield return driver.WaitFor(() => NetTrace.Count(125) > revives, 10, "the server's 125");
                driver.Check(hero.State != Player.DeadState && !CountdownOverlay.IsShowing(), "the hero back in play");
                Object.Destroy(revive.gameObject);
            }

            yield return driver.WaitFor(() => NetTrace.Count(304) > 0 && VersusResultDialog.Open != null, 10, "304 and the result dialog");
            MatchResultResponse result = NetTrace.Last<MatchResultResponse>();
            driver.Check(result.result == 2 && VersusResultDialog.Mode == VersusResultDialog.OnlineEnd, "team B's win in mode 1: " + result.result);
            driver.Check(VersusResultDialog.ResultA.outcome == TeamResult.Lost && VersusResultDialog.ResultB.outcome == TeamResult.Won,
                         "the lose badge on the hero's side");
            driver.Check(VersusResultDialog.ResultA.value1 == 0 && VersusResultDialog.ResultB.value1 == VersusStage.Target,
                         "the score rows at the last kill's score: " + VersusResultDialog.ResultA.value1 + " to " + VersusResultDialog.ResultB.value1);
            yield return driver.WaitFor(() => NetTrace.Count(305) >= 2, 10, "305's lines");
            // Play mode 3 keeps its counters in entry 0.
            ModeStats peerStats = figure.data.ModeStats[ModeStats.EntryFor(3)], heroStats = hero.data.ModeStats[ModeStats.EntryFor(3)];
            driver.Check(peerStats.kills == VersusStage.Target && heroStats.deaths == VersusStage.Target,
                         "the peer's kills " + peerStats.kills + ", the hero's deaths " + heroStats.deaths);
            VersusResultDialog dialog = VersusResultDialog.Open.GetComponent<VersusResultDialog>();
            yield return VersusLook.ResultShown(driver, dialog, false);
            // A card lists the peer by the name its join gave: the boards name a unit by its
            // display name.
            string peerName = figure.data.record.name;
            yield return driver.WaitFor(() => VersusLook.Lists(dialog.CardA, peerName) || VersusLook.Lists(dialog.CardB, peerName), 3,
                                        "a card to list the peer by its name " + peerName);
            dialog.OnButtonClick(dialog.ContinueButton);
            yield return driver.WaitFor(() => !app.netSession.IsOnline() && Application.loadedLevelName != "Versus1" && VersusStage.LevelStarted(), 10,
                                        "continue to leave the match for the next scene");
            VersusStage.End(app);
        }

        static bool FeedShows(string text)
        {
            MessagePanel panel = GameHudRoot.Instance.GetComponentInChildren<MessagePanel>();
            if (panel == null || panel.noticeList == null)
                return false;
            foreach (MessageFeedLine line in panel.noticeList.shown)
                if (line.label != null && line.label.text == text)
                    return true;
            return false;
        }
    }

    // A team match (play mode 4) with two peers, the hero on team A: 303 builds the HUD's five
    // point rows, team B on point 1 and team A on point 2 (so that point 0 is at the front, and
    // both sides score alike); the hero walks into point 0 and stays: no tick for the stay delay of 3 s, then
    // one 301 a second, and after the server's five 302 names team A its owner (the row's owned
    // mark, capture banner A) and the score labels show 302's scores; the point scores each
    // second, and at a target just above both scores 304 gives team A the win badge.
    [Scenario("TeamPeers")]
    public sealed class TeamPeersScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            string tag = VersusStage.Tag("TP");
            LobbyStage.Control(driver, "team-points 0 2 1 0 0");
            yield return VersusStage.Match(driver, tag, MatchMode.Team, VersusStage.TeamHold, tag + "p", tag + "q");
            LobbyStage.Control(driver, "team-points 0 0 0 0 0");
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            // Each peer's figure wears a team badge.
            foreach (string peer in new[] { tag + "p", tag + "q" })
            {
                RemotePlayer figure = null;
                yield return driver.WaitFor(() => (figure = VersusStage.Figure(world, peer)) != null && figure.transform != null, 10, peer + "'s figure");
                Transform badges = figure.transform.Find(GameLiterals.Hero.TeamBadgeRoot);
                driver.Check(badges != null && badges.gameObject.activeSelf && badges.Find(GameLiterals.Hero.TeamBadgeName) != null, peer + " wears a team badge");
            }
            yield return driver.WaitFor(() => NetTrace.Count(303) > 0 && app.teamState != null && app.teamState.points.Count == TeamState.PointCount, 15, "303's five points");
            VersusPointsPanel panel = GameHudRoot.Instance.VersusSection.PointsPanel;
            yield return driver.WaitFor(() => UserStateHUD.Instance.VersusState.Points.Count == TeamState.PointCount, 5, "the HUD's five rows");
            driver.Check(panel.Rows.Length >= TeamState.PointCount, "a row for each point: " + panel.Rows.Length);
            yield return VersusStage.RoundStart(driver);

            CapturePoint point = null;
            foreach (CapturePoint p in (CapturePoint[])Object.FindObjectsOfType(typeof(CapturePoint)))
                if (p.pointId == 0)
                    point = p;
            driver.Check(point != null, "Versus1's point 0");
            hero.MoveTo(point.transform.position);
            yield return driver.WaitFor(() => UserStateHUD.Instance.TouchedTriggerId == 0, 15, "the hero on point 0");
            float entered = Time.time;
            int scores = NetTrace.Count(302);
            // Two ticks in, the row's bar for team A shows 40 of 100.
            ControlPointRow row = panel.Rows[0];
            VersusState versus = UserStateHUD.Instance.VersusState;
            yield return driver.WaitFor(() => versus.Points.Count > 0 && versus.Points[0].Progress == 40f && versus.Points[0].Maximum == 100f, 10,
                                        "point 0 at 40 of 100");
            yield return VersusLook.FillShown(driver, row, 0.4f);
            // The server names the owner after five ticks; each tick is a second after the stay delay.
            yield return driver.WaitFor(() => app.teamState.points[0].State == 1, 15, "302 naming team A point 0's owner");
            float took = Time.time - entered;
            driver.Check(took >= 3f + 5f - 0.5f && took <= 3f + 5f + 1.5f, "owned " + took + " s after the hero stepped on, not the 3 s delay and five ticks");
            driver.Check(NetTrace.Count(302) > scores, "the owner from a 302");
            yield return null;
            yield return null;
            driver.Check(row.OwnedMark != null && row.OwnedMark.activeInHierarchy, "the row's owned mark");
            driver.Check(panel.CaptureBannerA != null && panel.CaptureBannerA.activeSelf, "capture banner A");
            // Both sides have scored by now (each holds a point from the start): the labels show 302's scores.
            VersusScorePanel labels = GameHudRoot.Instance.VersusSection.GetComponentsInChildren<VersusScorePanel>(true)[0];
            TeamState team = app.teamState;
            yield return driver.WaitFor(() => team.team0.TeamValue > 0 && team.team1.TeamValue > 0
                                              && labels.ScoreA.text == team.team0.TeamValue.ToString() && labels.ScoreB.text == team.team1.TeamValue.ToString(), 5,
                                        "the score labels at 302's scores");

            // Team A now holds two points to B's one: a target a few points above both is A's.
            int target = System.Math.Max(team.team0.TeamValue, team.team1.TeamValue) + VersusStage.TeamLead;
            LobbyStage.Control(driver, "match-target " + target);
            yield return driver.WaitFor(() => NetTrace.Count(304) > 0 && VersusResultDialog.Open != null, 45, "304 at the target");
            MatchResultResponse result = NetTrace.Last<MatchResultResponse>();
            TeamScoreUpdateResponse score = NetTrace.Last<TeamScoreUpdateResponse>();
            driver.Check(score.scoreA >= target && score.scoreB < score.scoreA, "team A ahead with point 0: " + score.scoreA + " to " + score.scoreB);
            driver.Check(result.result == 1 && VersusResultDialog.ResultA.outcome == TeamResult.Won, "team A's win: " + result.result);
            yield return null;
            TeamResultCard card = VersusResultDialog.Open.GetComponent<VersusResultDialog>().CardA;
            driver.Check(card.WinBadge != null && card.WinBadge.activeInHierarchy, "the win badge on team A's card");
            VersusStage.End(app);
        }
    }

    // The match screens as drawn, shared by the matches above and the shots staged below.
    public static class VersusLook
    {
        static bool Shown(GameObject o)
        {
            return o != null && o.activeInHierarchy;
        }

        // Whether a shown line of the card's roster names the player.
        public static bool Lists(TeamResultCard card, string name)
        {
            if (card == null || card.Roster == null)
                return false;
            foreach (PlayerStatsRow line in card.Roster.rows)
                if (Shown(line.gameObject) && line.nameLabel != null && line.nameLabel.text == name)
                    return true;
            return false;
        }

        // The badge's colour over most of its box.
        static void BadgeDrawn(ScenarioDriver driver, ScreenshotCheck shot, GameObject badge, string what)
        {
            var sprite = badge.GetComponent<UiSprite>();
            float share = shot.Share(shot.ScreenRect(sprite), sprite.color, 30);
            driver.Check(share >= 0.6f, what + " in its colour over " + share + " of its box");
        }

        // The online end's dialog with the winner's badge on one side and the loser's on the
        // other, both drawn in "Versus-Result.png".
        public static IEnumerator ResultShown(ScenarioDriver driver, VersusResultDialog dialog, bool aWon)
        {
            TeamResultCard winner = aWon ? dialog.CardA : dialog.CardB, loser = aWon ? dialog.CardB : dialog.CardA;
            string sides = aWon ? "the win badge on side A, the lose badge on side B" : "the lose badge on side A, the win badge on side B";
            // The cards show their badges from their results once the dialog has started.
            yield return driver.WaitFor(() => Shown(winner.WinBadge) && !Shown(winner.LoseBadge) && Shown(loser.LoseBadge) && !Shown(loser.WinBadge), 2, sides);
            driver.Check(Shown(dialog.ContinueButton) && !Shown(dialog.CloseButton), "continue, not close, in mode 1");
            ScreenshotCheck shot = driver.Shot("Versus-Result.png");
            yield return shot;
            BadgeDrawn(driver, shot, winner.WinBadge, (aWon ? "side A" : "side B") + "'s win badge");
            BadgeDrawn(driver, shot, loser.LoseBadge, (aWon ? "side B" : "side A") + "'s lose badge");
            // The HUD stays behind the dialog's shade: beside the cards, where its controls and the
            // sky are, the screen is dark.
            Rect card = shot.ScreenRect(dialog.CardA.transform.Find("Frame").GetComponent<UiSprite>());
            Color beside = shot.MeanColour(new Rect(0f, card.yMin, Mathf.Max(1f, card.xMin - 8f), card.height));
            driver.Check(beside.r + beside.g + beside.b < 0.75f, "the HUD dimmed beside the cards, not " + beside);
            // And it is modal: a tap on Continue finds it, a tap on a HUD control behind finds the shade.
            driver.Check(TapTarget(dialog.ContinueButton) == dialog.ContinueButton, "a tap on Continue finds it");
            HudControlButton control = null;
            foreach (HudControlButton each in GameHudRoot.Instance.GetComponentsInChildren<HudControlButton>())
                if (control == null && each.GetComponent<Collider>() != null)
                    control = each;
            Transform shade = dialog.transform.Find("Shade");
            driver.Check(control != null && shade != null && TapTarget(control.gameObject) == shade.gameObject,
                         "a tap on the HUD's " + (control != null ? control.name : "control") + " finds the dialog's shade");
        }

        // What a tap on the object's centre finds by the widget cameras' raycast.
        static GameObject TapTarget(GameObject o)
        {
            WidgetCamera cam = WidgetCamera.FindCameraForLayer(o.layer);
            if (cam == null)
                return null;
            Vector3 at = cam.cachedCamera.WorldToScreenPoint(o.transform.position);
            RaycastHit hit;
            return WidgetCamera.Raycast(new Vector2(at.x, at.y), out hit) ? hit.collider.gameObject : null;
        }

        // A point row's team A fill over its share of the bar's pixels in "Team-Point.png".
        public static IEnumerator FillShown(ScenarioDriver driver, ControlPointRow row, float share)
        {
            yield return null;
            yield return null;
            ScreenshotCheck shot = driver.Shot("Team-Point.png");
            yield return shot;
            float filled = shot.Share(shot.ScreenRect(row.FillA), row.FillA.color, 24);
            driver.Check(System.Math.Abs(filled - share) <= 0.03f, "FillA over " + filled + " of its bar, not " + share);
        }
    }

    // The result dialog of a won online match over the versus HUD, staged on the HUD's test level:
    // team A's win badge and team B's lose badge as drawn.
    [Scenario("VersusResult")]
    public sealed class VersusResultScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeVersus);
            VersusResultDialog.Show(new TeamResult { outcome = TeamResult.Won, value1 = VersusStage.Target },
                                    new TeamResult { outcome = TeamResult.Lost }, VersusResultDialog.OnlineEnd);
            driver.Check(VersusResultDialog.Open != null, "the result dialog open");
            yield return VersusLook.ResultShown(driver, VersusResultDialog.Open.GetComponent<VersusResultDialog>(), true);
        }
    }

    // The versus HUD's point rows over a team state staged on the HUD's test level: point 0 at
    // 30 of 100, its team A fill over 30 % of its bar.
    [Scenario("TeamPoints")]
    public sealed class TeamPointsScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            var team = new TeamState();
            for (int key = 0; key < TeamState.PointCount; ++key)
                team.points[key] = new TargetPointInfo(null, 0, (short)(key == 0 ? 30 : 0), 100);
            app.teamState = team;
            yield return HudGalleryStage.Open(driver, GameHudRoot.ModeVersus);
            VersusState versus = UserStateHUD.Instance.VersusState;
            yield return driver.WaitFor(() => versus.Points.Count == TeamState.PointCount, 5, "the HUD's five rows");
            driver.Check(versus.Points[0].Progress == 30f && versus.Points[0].Maximum == 100f, "point 0 at 30 of 100");
            VersusPointsPanel panel = GameHudRoot.Instance.VersusSection.PointsPanel;
            yield return VersusLook.FillShown(driver, panel.Rows[0], 0.3f);
        }
    }
}
