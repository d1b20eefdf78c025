using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The demo's join leg (setting demo.join 1, scripts/play's join pass): in the first level the
    // game menu's Co-op opens the lobby, which logs in, the day's first login: the daily reward
    // of the day the login moved on to shows, and a tap takes it. The lobby lists the rooms; its
    // search field typed with the errands host's name and the list's Refresh list that host's room,
    // a tap on its row selects it, and the list's Join joins it. The room's
    // leader is the host: it starts the room once someone joined, and its level loads online with
    // the host beside the hero, marked the room's leader. The demo peer that followed her in shares
    // its quests, which she takes on the share: the HUD's Log shows them on the quests screen. The
    // online HUD's Leave then leaves the room, and back offline the strip's Map shows their places
    // on the level map. All of it by touches; it outlives the level loads it waits through, and ends the run
    // once she left.
    public sealed class JoinDemoStep : MonoBehaviour
    {
        // Seconds each wait may take, from the step before it.
        public const float TimeoutSeconds = 30f;

        bool carrier;
        bool failed;
        bool finished;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoJoin, "0") == "1"; }
        }

        // The setting is read once: with the leg off the step costs nothing.
        void Start()
        {
            if (carrier)
            {
                StartCoroutine(Run());
                return;
            }
            if (Enabled)
            {
                var go = new GameObject("JoinDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<JoinDemoStep>().carrier = true;
            }
            enabled = false;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            WorldState world = app.GetWorldState();
            int start = app.profile.GetValue();
            IEnumerator open = OnlineTaps.Lobby();
            while (open.MoveNext())
                yield return open.Current;
            CoopLobbyScreen lobby;
            RoomListPanel list = null;
            while ((lobby = CoopLobbyScreen.Instance) == null || (list = lobby.roomList) == null || ScreenWait.IsShown
                   || app.netSession.connectionMode != 1 || list.FindSelectedRoom() == null)
            {
                if (Late(since, "no room listed in the lobby"))
                    yield break;
                yield return null;
            }
            IEnumerator reward = TakeTheReward(lobby, start, since);
            while (reward.MoveNext())
                yield return reward.Current;
            if (failed)
                yield break;
            int listed = list.rooms.Count;
            IEnumerator found = ErrandsRoom(list);
            while (found.MoveNext())
                yield return found.Current;
            if (failed)
                yield break;
            RoomInfo room = list.FindSelectedRoom();
            FlowLog.Write("join: the lobby lists " + listed + " rooms; the search for \"" + ErrandsSearch.Trim() + "\" lists \"" + room.name
                          + "\" (room " + room.roomId + "), selected by a tap on its row");
            since = Time.realtimeSinceStartup;
            IEnumerator tap = CoopDemoStep.TapWhenShown(list.joinButton, since);
            while (tap.MoveNext())
                yield return tap.Current;
            GameFlags flags = GameFlags.Instance;
            while (flags.roomId != room.roomId)
            {
                if (Late(since, "the Join joined no room"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("join: joined \"" + room.name + "\" in play mode " + app.netSession.playMode + ", its leader " + flags.leaderId
                          + (flags.leaderId == flags.playerId ? ": this player" : ", not this player"));
            since = Time.realtimeSinceStartup;
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline)
            {
                if (Late(since, "the room's leader started no level"))
                    yield break;
                yield return null;
            }
            since = Time.realtimeSinceStartup;
            Player leader = null;
            while ((leader = world.FindUnitById(flags.leaderId)) == null || !leader.partyLeader)
            {
                if (Late(since, "the room's leader is not beside the hero, marked"))
                    yield break;
                yield return null;
            }
            LocalHero hero = world.LocalPlayer;
            since = Time.realtimeSinceStartup;
            FlowLog.Write("join: " + Application.loadedLevelName + " entered " + (app.netSession.IsOnline() ? "online" : "offline") + " beside "
                          + leader.data.record.name + ", marked the room's leader; the hero " + (hero != null && hero.partyLeader ? "marked leader" : "unmarked"));
            IEnumerator frame = PartyFrameOf(leader.data.record.name);
            while (frame.MoveNext())
                yield return frame.Current;
            IEnumerator errands = SharedErrands(world);
            while (errands.MoveNext())
                yield return errands.Current;
            if (failed)
                yield break;
            since = Time.realtimeSinceStartup;
            IEnumerator leave = OnlineTaps.LeaveRoom();
            while (leave.MoveNext())
                yield return leave.Current;
            while (app.netSession.IsOnline())
            {
                if (Late(since, "the leave question's yes left no room"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("join: left \"" + room.name + "\"");
            IEnumerator map = MapAfterTheRoom();
            while (map.MoveNext())
                yield return map.Current;
            if (failed)
                yield break;
            // The peer's share comes on the server's clock, which headless frames may outpace: the
            // leg ends the run itself, and its input's quit only bounds it.
            finished = true;
            Application.Quit();
            Destroy(gameObject);
        }

        // The errands' host keeps a room of its own (the server's demo-errands), which other runs'
        // clients on the same server do not pick: the lobby's search field finds it by its name,
        // the list's Refresh asks for it, and a tap on its row selects it for the Join.
        IEnumerator ErrandsRoom(RoomListPanel list)
        {
            float since = Time.realtimeSinceStartup;
            UiInput field = list.searchInput;
            IEnumerator step;
            // The field takes the keys once a tap selected it; the lobby's own boxes may still be
            // going from the reward's tap, so the finger waits for the screen to settle first.
            while (WidgetCamera.selectedObject != field.gameObject)
            {
                if (Late(since, "a tap on the search field did not select it"))
                    yield break;
                for (int i = 0; i < kSettleFrames; ++i)
                    yield return null;
                if (ScreenWait.IsShown)
                    continue;
                step = CoopDemoStep.TapWhenShown(field.gameObject, since);
                while (step.MoveNext())
                    yield return step.Current;
                yield return null;
            }
            step = OnlineTaps.Retype(field, ErrandsSearch);
            while (step.MoveNext())
                yield return step.Current;
            while (field.text.Trim() != ErrandsSearch.Trim())
            {
                if (Late(since, "the search field holds \"" + field.text + "\", not the text typed"))
                    yield break;
                yield return null;
            }
            // The list's Refresh takes one tap each 2 s of the wall's clock, which the headless
            // run's frames may outpace: the finger taps again until it answers, and the wait is
            // late only once its time has passed on both clocks.
            System.Diagnostics.Stopwatch wall = System.Diagnostics.Stopwatch.StartNew();
            step = OnlineTaps.RefreshUntil(list, () => ErrandsRow(list) != null, RefreshAgainSeconds,
                                           () => wall.Elapsed.TotalSeconds > TimeoutSeconds
                                                 && Late(since, "the search for \"" + ErrandsSearch.Trim() + "\" listed no room of its host"));
            while (step.MoveNext())
                yield return step.Current;
            GameObject row = ErrandsRow(list);
            if (row == null)
                yield break;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            since = Time.realtimeSinceStartup;
            int roomId = row.GetComponent<RoomListItem>().roomId;
            if (list.selectedId != roomId)
            {
                step = CoopDemoStep.TapWhenShown(row, since);
                while (step.MoveNext())
                    yield return step.Current;
            }
            while (list.selectedId != roomId || !list.joinButton.activeInHierarchy)
            {
                if (Late(since, "the tap on the errands host's row selected no room"))
                    yield break;
                yield return null;
            }
        }

        // The search as a player types it; the server's errands host is Scout1.
        const string ErrandsSearch = "Scout ";
        const float RefreshAgainSeconds = 2.5f;

        // The row of the errands host's room once the list shows the search's answer alone.
        static GameObject ErrandsRow(RoomListPanel list)
        {
            if (ScreenWait.IsShown || list.dirty || list.rooms.Count == 0)
                return null;
            GameObject row = null;
            foreach (RoomInfo room in list.rooms)
            {
                if (room.name == null || room.name.IndexOf(ErrandsSearch.Trim(), System.StringComparison.OrdinalIgnoreCase) < 0)
                    return null;
                if (row == null)
                    list.rows.TryGetValue(room.roomId, out row);
            }
            return row;
        }

        // The demo peer beside her shares the scout's errands, the milestone and the relic quest
        // (the server's demo-errands): her copy of its log holds them and she takes those she may.
        // Her quests screen lists them with their progress.
        IEnumerator SharedErrands(WorldState world)
        {
            // The peer's steps run on the server's wall clock, which the headless run's frames may
            // outpace: the wait is late only once its time has passed on both.
            float since = Time.realtimeSinceStartup;
            System.Diagnostics.Stopwatch wall = System.Diagnostics.Stopwatch.StartNew();
            Player peer = null;
            while ((peer = SharingPeer(world)) == null)
            {
                // The errands host's room is hers alone: the peer that followed her in holds them.
                if (wall.Elapsed.TotalSeconds > TimeoutSeconds && Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    FlowLog.Write("join: failed: no peer beside her shared the errands in " + TimeoutSeconds + " s");
                    failed = true;
                    Destroy(gameObject);
                    yield break;
                }
                yield return null;
            }
            // The errands come in one reply, a quest of each kind, each started anew in her copy of
            // the peer's log and in her own as she takes it on the share: her quests screen then
            // shows each one's progress, and her level map after the room their places.
            QuestLog own = GameApp.Instance.playerData.questLog;
            int missing;
            while ((missing = MissingErrand(peer.data.questLog, own)) >= 0)
            {
                if (wall.Elapsed.TotalSeconds > TimeoutSeconds && Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    FlowLog.Write("join: failed: quest " + missing + " of the errands is not under way in " + (peer.data.questLog.IsActive(missing) ? "her log" : peer.data.record.name + "'s")
                                  + " after " + TimeoutSeconds + " s");
                    failed = true;
                    Destroy(gameObject);
                    yield break;
                }
                yield return null;
            }
            var held = new System.Text.StringBuilder();
            foreach (QuestState state in peer.data.questLog.active)
                held.Append(held.Length == 0 ? "" : ", ").Append(state.questId).Append(' ').Append(state.quest.GetType().Name)
                    .Append(own.IsActive(state.questId) ? " (hers too)" : "");
            FlowLog.Write("join: " + peer.data.record.name + " shares its quests under way: " + held);
            IEnumerator look = QuestsScreenLook.Run("join: ", QuestsShot);
            while (look.MoveNext())
                yield return look.Current;
        }

        // Out of the room, offline again, the strip's Map shows her level map with the places of
        // the quests she took on the share.
        IEnumerator MapAfterTheRoom()
        {
            float since = Time.realtimeSinceStartup;
            Vector2 at;
            while (!WorldSceneController.IsReady || !BotScreen.CentreOf(MapButton(), out at))
            {
                if (Late(since, "no Map on the heads-up strip after the room"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            FlowLog.Write("join: back in " + Application.loadedLevelName + " " + (GameApp.Instance.netSession.IsOnline() ? "online" : "offline")
                          + " with " + GameApp.Instance.playerData.questLog.active.Count + " quests under way");
            QuestLog own = GameApp.Instance.playerData.questLog;
            int missing = MissingErrand(own, own);
            if (missing >= 0)
            {
                FlowLog.Write("join: failed: quest " + missing + " of the errands taken on the share is no longer under way after the room");
                failed = true;
                Destroy(gameObject);
                yield break;
            }
            IEnumerator look = LevelMapTour.Run(this, MapShot);
            while (look.MoveNext())
                yield return look.Current;
        }

        const int kSettleFrames = 60;

        static GameObject MapButton()
        {
            var button = (LevelMapButton)FindObjectOfType(typeof(LevelMapButton));
            return button == null ? null : button.gameObject;
        }

        const string QuestsShot = "Join-quests.png", MapShot = "Join-map";
        // The scout's visit quest, the first the demo peer shares with the errands.
        const int kFirstErrand = 5;

        // The errands the peer shares, a quest of each kind: visit, delivery, report, search, milestone.
        static readonly int[] kErrands = { 5, 6, 7, 8, 9 };

        static int MissingErrand(QuestLog peers, QuestLog own)
        {
            foreach (int id in kErrands)
                if (!peers.IsActive(id) || !own.IsActive(id))
                    return id;
            return -1;
        }

        static Player SharingPeer(WorldState world)
        {
            foreach (Player unit in world.players)
                if (unit != null && unit != world.LocalPlayer && unit.data != null && unit.data.questLog.IsActive(kFirstErrand))
                    return unit;
            return null;
        }

        // The HUD's first party frame, drawn from the room's first other member: the leader.
        static IEnumerator PartyFrameOf(string name)
        {
            PartyMemberFrame first = null;
            for (int i = 0; i < PartyFrameFrames; ++i)
            {
                foreach (PartyMemberFrame frame in (PartyMemberFrame[])FindObjectsOfType(typeof(PartyMemberFrame)))
                    if (frame.slotIndex == 0 && frame.shown && frame.captionLabel != null && frame.captionLabel.text.Contains(name))
                        first = frame;
                if (first != null)
                    break;
                yield return null;
            }
            FlowLog.Write(first != null ? "join: the HUD's party frame shows \"" + first.captionLabel.text + "\", its class icon " + first.classIcon.spriteName
                          : "join: failed: no party frame shows " + name);
        }

        const int PartyFrameFrames = 120;

        // The day's reward over the lobby's rows, taken by a tap on it. The leg's marks make her
        // lobby's login the day's first and her player record the one the server's Mithril answers:
        // both are due, and a lobby that shows no reward or hears of no grant fails the leg.
        IEnumerator TakeTheReward(CoopLobbyScreen lobby, int start, float since)
        {
            GameObject panel = lobby.dailyRewardPanel;
            PlayerProfile profile = GameApp.Instance.profile;
            while (panel == null || !panel.activeInHierarchy || profile.GetValue() == start)
            {
                if (Late(since, panel != null && panel.activeInHierarchy ? "the server granted no Mithril for the player record"
                         : "no daily reward shown for the day's first login"))
                    yield break;
                yield return null;
            }
            int day = profile.RewardDay, before = profile.GetValue();
            FlowLog.Write("join: the server granted " + (before - start) + " Mithril for the player record (" + start + " -> " + before + ")");
            for (int i = 0; i < RewardLookFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(RewardShot);
            FlowLog.Write("join: the daily reward of day " + (day + 1) + " of 5 over the lobby's " + lobby.roomList.rooms.Count + " rooms (" + RewardShot + ")");
            IEnumerator tap = CoopDemoStep.TapWhenShown(panel, since);
            while (tap.MoveNext())
                yield return tap.Current;
            while (panel.activeInHierarchy)
            {
                if (Late(since, "the tap took no daily reward"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("join: the daily reward of day " + (day + 1) + " of 5 taken: " + before + " -> " + profile.GetValue() + " Mithril");
        }

        // Frames the reward is up before it is photographed, its rows built beneath it.
        const int RewardLookFrames = 30;
        const string RewardShot = "Join-daily.png";

        bool Late(float since, string why)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds)
                return false;
            FlowLog.Write("join: failed: " + why);
            failed = true;
            Destroy(gameObject);
            return true;
        }

        void OnApplicationQuit()
        {
            LegBound.AtQuit(carrier && !(finished || failed), "join");
        }
    }
}
