using System;
using System.Collections;
using System.Diagnostics;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The co-op lobby on the World level against the loopback server, with peer rooms made for the
    // run; the search text keeps the list to them.
    static class LobbyStage
    {
        public static void Control(ScenarioDriver driver, string line)
        {
            string answer = ServerControl.Send(line);
            driver.Check(answer.StartsWith("ok"), "\"" + line + "\": " + answer);
        }

        public static string Tag(string scenario)
        {
            return scenario + Process.GetCurrentProcess().Id;
        }

        const int HudFrames = 60;

        // The World level, the lobby built on it and its room list shown, searching for the tag.
        public static IEnumerator Open(ScenarioDriver driver, string tag, Action<CoopLobbyScreen> opened)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            GameApp.Instance.deviceId = tag;
            Application.LoadLevel("World");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 5, "the World level");
            // The lobby is opened here without the flow, which leaves play's HUD behind its screens:
            // once the level's HUD is up (its web routines may hold it back) it is hidden as they do.
            for (int frame = 0; frame < HudFrames && (GameHudRoot.Instance == null || GameHudRoot.Instance.CurrentKind() == 0); ++frame)
                yield return null;
            if (GameHudRoot.Instance != null)
                GameHudRoot.Instance.HideAll();
            CoopLobbyScreen lobby = LobbyScreenBuilder.OpenLobby();
            yield return null;
            lobby.roomList.searchInput.text = tag;
            lobby.ShowRoomList();
            opened(lobby);
        }

        public static RoomListItem Row(RoomListPanel list, string name)
        {
            foreach (var entry in list.rows)
            {
                RoomListItem item = entry.Value != null ? entry.Value.GetComponent<RoomListItem>() : null;
                if (item != null && item.nameLabel.text == name)
                    return item;
            }
            return null;
        }

        public static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }
    }

    // The lobby's list of three peer rooms (the second locked, the third for level 99 and up):
    // the header and the rows stacked at their heights, the lock drawn only on the locked row and
    // the first signal for the peers' 20 ms.
    [Scenario("LobbyRooms")]
    public sealed class LobbyRoomsScenario : Scenario
    {
        static float CentreY(Rect r)
        {
            return r.y + r.height / 2f;
        }

        public static readonly Color LockColour = new Color32(0xf0, 0xc0, 0x60, 255);
        public static readonly Color SignalColour = new Color32(0x40, 0xc0, 0x40, 255);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            string tag = LobbyStage.Tag("LR");
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            LobbyStage.Control(driver, "peer-create " + tag + "a 0");
            LobbyStage.Control(driver, "peer-create " + tag + "b 0 1234");
            LobbyStage.Control(driver, "peer-create " + tag + "c 0 -1 99");
            CoopLobbyScreen lobby = null;
            yield return LobbyStage.Open(driver, tag, opened => lobby = opened);
            RoomListPanel list = lobby.roomList;
            yield return driver.WaitFor(() => list.rows.Count == 3 && list.header != null, 10, "the three peer rooms listed");
            yield return driver.WaitFor(() => list.joinButton.activeSelf, 10, "the first room's details");
            yield return LobbyStage.Frames(10);
            RoomListItem[] rows = { LobbyStage.Row(list, tag + "a's room"), LobbyStage.Row(list, tag + "b's room"), LobbyStage.Row(list, tag + "c's room") };
            driver.Check(rows[0] != null && rows[1] != null && rows[2] != null, "a row for each room");
            ScreenshotCheck shot = driver.Shot("lobby-rooms.png");
            yield return shot;

            // Each row below the header and the rows above it, an expanded one with its detail block.
            float scale = shot.Height / (float)GameLiterals.Ui.CanvasHeight;
            Rect header = shot.ScreenRect(list.header.GetComponentInChildren<UiSprite>());
            float below = LobbyScreenBuilder.HeaderHeight / 2f + 4f + LobbyScreenBuilder.RowHeight / 2f;
            for (int i = 0; i < rows.Length; ++i)
            {
                Rect frame = shot.ScreenRect(rows[i].transform.Find("Frame").GetComponent<UiSprite>());
                float measured = (CentreY(header) - CentreY(frame)) / scale;
                driver.Check(Math.Abs(measured - below) <= 3f, "row " + i + " " + measured + " below the header, not " + below);
                below += LobbyScreenBuilder.RowHeight + rows[i].detailHeight + 4f;
                Rect lockArea = shot.ScreenRect(rows[i].lockIcon.GetComponent<UiSprite>());
                float share = shot.Share(lockArea, LockColour, 10);
                if (i == 1)
                    driver.Check(share > 0.3f, "the lock drawn on the locked row: " + share);
                else
                    driver.Check(share < 0.02f, "no lock on row " + i + ": " + share);
                Rect signal = shot.ScreenRect(rows[i].signalSprite);
                float green = shot.Share(signal, SignalColour, 10);
                driver.Check(green > 0.3f, "the first signal sprite on row " + i + ": " + green);
            }
        }
    }
}

namespace TarneGame
{
    // The co-op lobby through the player's touches (Tests/Game/Scenarios/LobbyCoop.input): the
    // peer rooms listed (one for level 99 and up, one locked with 1234); a tap on the locked one
    // opens its details with the peer; a wrong password says so, 1234 joins; the level-99 room
    // gets box 13; then, back in the list on a new session, "Tarne Room" with password 42 is
    // made and starts 2 s after the server's reply.
    [Scenario("LobbyCoop")]
    public sealed class LobbyCoopScenario : Scenario
    {
        static void Mark(string what)
        {
            TarneEngine.Debug.Log("LobbyCoop: frame " + Time.frameCount + ": " + what);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            string tag = LobbyStage.Tag("LC");
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            LobbyStage.Control(driver, "peer-create " + tag + "h 0 -1 99");
            LobbyStage.Control(driver, "peer-create " + tag + "k 0 1234");
            GameApp.Instance.playerData.record.name = "";
            NetTrace.Install();
            CoopLobbyScreen lobby = null;
            yield return LobbyStage.Open(driver, tag, opened => lobby = opened);
            RoomListPanel list = lobby.roomList;
            yield return driver.WaitFor(() => list.rows.Count == 2, 10, "the two peer rooms listed");
            RoomListItem high = LobbyStage.Row(list, tag + "h's room"), locked = LobbyStage.Row(list, tag + "k's room");
            driver.Check(high != null && locked != null, "a row for each");
            yield return driver.WaitFor(() => high.state == RoomListItemState.Expanded, 10, "the first room's details open");
            Mark("listed");

            yield return driver.WaitFor(() => locked.state == RoomListItemState.Expanded && high.state == RoomListItemState.Collapsed, 10,
                                        "the tap on the locked room to open its details");
            RoomInfo lockedRoom = list.FindSelectedRoom();
            driver.Check(lockedRoom != null && lockedRoom.mode == 1 && lockedRoom.slots[0] != null &&
                         lockedRoom.slots[0].occupantName == tag + "k", "its details show the peer");
            Mark("locked room open");
            RoomPasswordPanel password = lobby.passwordPanel.GetComponent<RoomPasswordPanel>();
            yield return driver.WaitFor(() => password.gameObject.activeSelf, 10, "the join tap to ask for the password");
            Mark("password asked");
            string wrong = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LobbyWrongPassword);
            yield return driver.WaitFor(() => password.statusLabel.text == wrong, 10, "the wrong password's text");
            driver.Check(GameFlags.Instance.roomId == -1, "a wrong password joins nothing");
            password.passwordInput.text = "";
            Mark("wrong password");
            yield return driver.WaitFor(() => GameFlags.Instance.roomId == lockedRoom.roomId, 10, "1234 to join the locked room");
            Mark("joined");
            yield return driver.WaitFor(() => !password.gameObject.activeSelf, 10, "the password panel's cancel");

            yield return driver.WaitFor(() => high.state == RoomListItemState.Expanded, 10, "the level-99 room opened by its tap");
            yield return driver.WaitFor(() => MessageBox.Instance.GetMessageId() == (MessageId)13, 10, "box 13 for level 99");
            Mark("box 13");
            yield return driver.WaitFor(() => !MessageBox.Instance.Exists(), 10, "box 13 closed");

            // A new session, out of the room: the list connects again.
            GameApp.Instance.EndNetworkSession();
            list.gameObject.SetActive(false);
            list.gameObject.SetActive(true);
            yield return driver.WaitFor(() => list.rows.Count == 2 && GameApp.Instance.netSession.connectionMode == 1, 10, "the list again");
            Mark("back in the list");
            RoomCreatePanel create = lobby.createPanel.GetComponent<RoomCreatePanel>();
            yield return driver.WaitFor(() => create.waiting, 15, "the room made from the create panel's form");
            RoomCreatedReply made = NetTrace.Last<RoomCreatedReply>();
            driver.Check(made != null && made.code != -1 && GameFlags.Instance.roomName == "Tarne Room", "\"Tarne Room\" made: " + GameFlags.Instance.roomName);
            float madeAt = Time.realtimeSinceStartup;
            Mark("room made");
            int starts = NetTrace.Count(9);
            yield return driver.WaitFor(() => NetTrace.Count(9) > starts, 10, "the room to start");
            float after = Time.realtimeSinceStartup - madeAt;
            driver.Check(after >= 2f - 1f / 30f, "it starts 2 s after the reply, not " + after);
            driver.Check(!create.gameObject.activeSelf, "the create panel closed");
            Mark("started");
            NetTrace.Remove();
            GameApp.Instance.EndNetworkSession();
        }
    }
}

namespace TarneGame
{
    // The mode match panel on the World level (Tests/Game/Scenarios/LobbyMatch.input taps its
    // start, later the refusal box's OK): it logs in itself, queues for the team mode, asks again
    // after each of the server's two waits with attempts 1 and 2, and is matched; a refusal then
    // shows box 52 and resets the count.
    public sealed class StateOnlyFlow : SceneChangeRequest
    {
        public override void ReleaseData() { }
        public override void OnStateUpdate(int state) { }
        public override void OnStateExit(int state) { }
        public override void OnStateEnter(int state) { }
    }

    [Scenario("LobbyMatch")]
    public sealed class LobbyMatchScenario : Scenario
    {
        static bool LevelStarted()
        {
            var level = (LevelDriver)TarneEngine.Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            string tag = LobbyStage.Tag("LM");
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            LobbyStage.Control(driver, "queue-waits 2 2");
            GameApp app = GameApp.Instance;
            // The match names its level by the level table, which the launch loads.
            yield return driver.WaitFor(() => GameConfig.Instance.levels.Count > 0, 10, "the level table");
            app.deviceId = tag;
            Application.LoadLevel("World");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World", 5, "the World level");
            // The World's own controller takes the game's flow as it starts: once it is ready, a
            // flow that only keeps its state, in 37, stands in for the hub's menu.
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "the World's controller ready");
            SceneChangeRequest flow = new GameObject("LobbyMatchFlow").AddComponent<StateOnlyFlow>();
            // Kept into the match's level, where a second panel meets it.
            TarneEngine.Object.DontDestroyOnLoad(flow.gameObject);
            app.MainController = flow;
            flow.Set(MatchQueuePanel.PartyState, true, true, false);
            // Switched now, not at the flow's first frame: the panel's login answer, which joins
            // only a panel in 37, may be handled before it when frames are slow.
            flow.Step();
            NetTrace.Install();
            ModeMatchPanel panel = LobbyScreenBuilder.OpenModeMatch();
            yield return driver.WaitFor(() => app.netSession.connectionMode == 1 && !ScreenWait.IsShown, 10, "the panel's own login");
            driver.Check(MatchQueuePanel.Instance == panel && flow.Current == MatchQueuePanel.PartyState, "the open panel in state 37");
            yield return driver.WaitFor(() => panel.queued, 10, "the start tap to queue");
            driver.Check(panel.mode == MatchMode.Team, "for the team mode");
            // Each wait raises the count the next request carries and holds it for its 2 s, so
            // sampling it a frame at a time sees every value even when frames are slow (a retry
            // and the next wait can both fall between two samples of the waiting flag).
            var counts = new System.Collections.Generic.List<int>();
            yield return driver.WaitFor(() =>
            {
                if (panel.attempts != 0 && (counts.Count == 0 || counts[counts.Count - 1] != panel.attempts))
                    counts.Add(panel.attempts);
                return NetTrace.Count(9) > 0;
            }, 20, "the match");
            string seen = string.Join(" ", counts.ConvertAll(a => a.ToString()).ToArray());
            driver.Check(seen == "1 2", "asked again with attempts 1 and 2, not " + seen);
            driver.Check(NetTrace.Count(30) == 2 && panel.attempts == 0 && !ScreenWait.IsShown, "two waits, then the match: the count back to 0");

            // The match's level loads, and the hero, announced online, stands at a team spawn.
            yield return driver.WaitFor(() => Application.loadedLevelName == "Versus1" && app.levelContext != null
                                        && LevelStarted(),
                                        10, "the versus level of the match");
            LocalHero hero = app.GetWorldState().LocalPlayer;
            bool atSpawn = false;
            foreach (GameObject spawn in GameObject.FindGameObjectsWithTag(TagNames.teamSpawn))
                atSpawn |= hero != null && (hero.Position - spawn.transform.position).sqrMagnitude < 0.01f;
            driver.Check(app.netSession.IsOnline() && app.netSession.IsTeamMode() && atSpawn, "online in the team mode, the hero at a team spawn");

            // The versus level's own controller takes the flow as it starts, as the World's did:
            // once it is ready (the versus HUD open), the kept flow in 37 stands in again, or the
            // new panel's login answer, which joins only a panel in 37, would pass it by.
            yield return driver.WaitFor(() => WorldSceneController.IsReady, 10, "the versus level's controller ready");
            driver.Check(GameHudRoot.Instance != null && GameHudRoot.Instance.ModeKind == GameHudRoot.ModeVersus, "the versus HUD open");
            app.MainController = flow;

            // A refusal on a panel of the versus level, which logs in again.
            // The session of the match still counts as online: the game server's answer to the
            // new login tells that the server knows the session the refusal is sent to.
            AccountReply matchLogin = NetTrace.Last<AccountReply>();
            panel = LobbyScreenBuilder.OpenModeMatch();
            yield return driver.WaitFor(() => NetTrace.Last<AccountReply>() != matchLogin && app.netSession.connectionMode == 1
                                        && !ScreenWait.IsShown, 10, "the new panel's login");
            panel.attempts = 3;
            LobbyStage.Control(driver, "send " + PlayerData.LoginUser() + " 30 0100");
            yield return driver.WaitFor(() => MessageBox.Instance != null && MessageBox.Instance.GetMessageId() == MessageId.MatchWait, 10, "box 52");
            driver.Check(panel.attempts == 0, "the refusal resets the count");
            yield return driver.WaitFor(() => !MessageBox.Instance.Exists() && !panel.queued, 10, "its OK to end the queue");
            NetTrace.Remove();
            app.EndNetworkSession();
        }
    }

    // The online screens from the game menu, by touches alone in the World hub with its own scene
    // controller: the HUD's Menu and the menu's Co-op open the lobby in state 9, which logs in
    // itself and shows its list; the lobby's Back returns to state 6 and ends the session. Then
    // the menu's Versus opens the mode match in state 37, which logs in too; its close button
    // returns to state 6, offline again.
    [Scenario("LobbyFromGameMenu")]
    public sealed class LobbyFromGameMenuScenario : Scenario
    {
        static IEnumerator Tap(ScenarioDriver driver, GameObject control, string what)
        {
            Vector2 at = Vector2.zero;
            yield return driver.WaitFor(() => TarneGame.Bot.BotScreen.CentreOf(control, out at), 5, what + " on screen");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(at));
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch
                                        && GameConfig.Instance.levels.Count > 0, 10, "the Launch level and the level table");
            app.deviceId = LobbyStage.Tag("LG");
            Application.LoadLevel("World");
            yield return driver.WaitFor(() => Application.loadedLevelName == "World" && WorldSceneController.IsReady, 15, "the World's controller ready");
            SceneChangeRequest flow = app.MainController;
            driver.Check(flow is WorldSceneController, "the World's own flow");
            yield return driver.WaitFor(() => flow.Current == WorldSceneController.MainScreen, 5, "the World's flow in its play state");

            yield return driver.StartCoroutine(TarneGame.Bot.OnlineTaps.Lobby());
            CoopLobbyScreen lobby = null;
            yield return driver.WaitFor(() => (lobby = CoopLobbyScreen.Instance) != null && flow.Current == CoopLobbyScreen.FlowState, 5,
                                        "the menu's Co-op to open the lobby in state 9");
            driver.Check(GameMenuLayout.Current == null, "the menu closed for the lobby");
            yield return driver.WaitFor(() => lobby.roomList.gameObject.activeSelf && app.netSession.connectionMode == 1 && !ScreenWait.IsShown, 10,
                                        "the lobby's list shown and its own login");
            // A modal wait takes the taps: the Back under it does nothing until it goes.
            ScreenWait.ShowModal("wait", 30f, MessageId.Message12, lobby.roomList);
            yield return Tap(driver, lobby.roomList.backButton, "the lobby's Back under a modal wait");
            yield return LobbyStage.Frames(10);
            driver.Check(CoopLobbyScreen.Instance == lobby && flow.Current == CoopLobbyScreen.FlowState, "the lobby's Back blocked by the modal wait");
            ScreenWait.Hide();
            yield return Tap(driver, lobby.roomList.backButton, "the lobby's Back");
            yield return driver.WaitFor(() => CoopLobbyScreen.Instance == null && flow.Current == WorldSceneController.MainScreen, 5,
                                        "the lobby's Back to close it in state 6");
            driver.Check(app.netSession.connectionMode == 0, "out of a room, the Back ends the session");

            yield return driver.StartCoroutine(TarneGame.Bot.OnlineTaps.ModeMatch());
            ModeMatchPanel match = null;
            yield return driver.WaitFor(() => (match = MatchQueuePanel.Instance as ModeMatchPanel) != null && flow.Current == MatchQueuePanel.PartyState, 5,
                                        "the menu's Versus to open the mode match in state 37");
            yield return driver.WaitFor(() => app.netSession.connectionMode == 1 && !ScreenWait.IsShown, 10, "the mode match's own login");
            yield return Tap(driver, CloseAllButton.Instance.Button, "the mode match's close button");
            yield return driver.WaitFor(() => MatchQueuePanel.Instance == null && match == null && flow.Current == WorldSceneController.MainScreen, 5,
                                        "the close button to close the mode match in state 6");
            driver.Check(app.netSession.connectionMode == 0, "the mode match's close ends the session");
        }
    }
}

namespace TarneGame
{
    // A login refused in the lobby opened from Area1's game menu: the refusal's box, and its OK
    // tapped, leave the player in a running Area1 (time moving, the hero's controls free) with no
    // wait left behind, so that no time-out box of the answered login comes later over the game;
    // the menu's Co-op opens the lobby once more and logs in.
    [Scenario("LobbyLoginRefused")]
    public sealed class LobbyLoginRefusedScenario : Scenario
    {
        static MessageBoxButton BoxButton(MessageId id)
        {
            foreach (TarneEngine.Object o in TarneEngine.Object.FindObjectsOfType(typeof(MessageBoxButton)))
            {
                var button = (MessageBoxButton)o;
                Vector2 at;
                if (button.Panel != null && button.Panel.MessageId == id && TarneGame.Bot.BotScreen.CentreOf(button.gameObject, out at))
                    return button;
            }
            return null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch
                                        && GameConfig.Instance.levels.Count > 0, 10, "the Launch level and the level table");
            app.deviceId = LobbyStage.Tag("LL");
            LobbyStage.Control(driver, "login-result " + PlayerData.LoginUser() + " 3");
            Application.LoadLevel("Area1");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && CoopPair.LevelStarted(), 10, "Area1 offline");
            SceneChangeRequest flow = app.MainController;
            yield return driver.WaitFor(() => flow.Current == WorldSceneController.MainScreen, 5, "Area1's flow in its play state");

            yield return driver.StartCoroutine(TarneGame.Bot.OnlineTaps.Lobby());
            MessageBoxButton refusal = null;
            yield return driver.WaitFor(() => (refusal = BoxButton(MessageId.LoginRefusedVersion)) != null, 10, "the refused login's box");
            driver.Check(CoopLobbyScreen.Instance != null && app.netSession.connectionMode == 0, "the lobby under the box, the session ended");
            Vector2 ok = Vector2.zero;
            driver.Check(TarneGame.Bot.BotScreen.CentreOf(refusal.gameObject, out ok), "the box's OK on screen");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(ok));
            yield return driver.WaitFor(() => CoopLobbyScreen.Instance == null && flow.Current == WorldSceneController.MainScreen, 5,
                                        "the box's OK to close the lobby in state 6");
            yield return LobbyStage.Frames(5);
            LocalHero hero = app.GetWorldState().LocalPlayer;
            driver.Check(Time.timeScale == 1f, "the game running after the box's OK, time scale " + Time.timeScale);
            driver.Check(hero != null && !hero.controlPaused && (hero.controller == null || !hero.controller.paused), "the hero's controls free");
            driver.Check(!ScreenWait.IsShown && MessageBox.Instance.Current == null, "no wait or box left");
            float after = Time.realtimeSinceStartup;
            yield return driver.WaitFor(() => Time.realtimeSinceStartup - after > RoomListPanel.ConnectTimeout + 1f, 20, "the login's time-out passed");
            driver.Check(MessageBox.Instance.Current == null && Time.timeScale == 1f,
                         "no box " + (int)MessageBox.Instance.GetMessageId() + " of the answered login, time scale " + Time.timeScale);

            LobbyStage.Control(driver, "login-result " + PlayerData.LoginUser() + " 0");
            yield return driver.StartCoroutine(TarneGame.Bot.OnlineTaps.Lobby());
            yield return driver.WaitFor(() => CoopLobbyScreen.Instance != null && flow.Current == CoopLobbyScreen.FlowState, 5,
                                        "the menu's Co-op to open the lobby again");
            CoopLobbyScreen again = CoopLobbyScreen.Instance;
            yield return driver.WaitFor(() => again.roomList.gameObject.activeSelf && app.netSession.connectionMode == 1 && !ScreenWait.IsShown, 10,
                                        "the lobby's list shown and its login accepted");
        }
    }
}
