using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's join leg (setting demo.join 1, scripts/play's join pass): in the first level the
    // game menu's Co-op opens the lobby, which logs in, the day's first login: the daily reward
    // of the day the login moved on to shows, and a tap takes it. The lobby lists the rooms; the first listed, the
    // server's host's, is selected as the list comes in, and the list's Join joins it. The room's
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
            IEnumerator reward = TakeTheReward(lobby, since);
            while (reward.MoveNext())
                yield return reward.Current;
            if (failed)
                yield break;
            RoomInfo room = list.FindSelectedRoom();
            FlowLog.Write("join: the lobby lists " + list.rooms.Count + " rooms, \"" + room.name + "\" (room " + room.roomId + ") selected");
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
            Application.Quit();
            Destroy(gameObject);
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
                // With other legs' rooms on the server the room she joins may hold no sharing peer:
                // the join itself is what the leg proves, the errands only when they come.
                if (wall.Elapsed.TotalSeconds > TimeoutSeconds && Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    FlowLog.Write("join: no peer beside her shared the errands in " + TimeoutSeconds + " s; the room goes on without them");
                    yield break;
                }
                yield return null;
            }
            QuestLog own = GameApp.Instance.playerData.questLog;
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
                          : "join: no party frame shows " + name);
        }

        const int PartyFrameFrames = 120;

        // The day's reward over the lobby, taken by a tap on it.
        IEnumerator TakeTheReward(CoopLobbyScreen lobby, float since)
        {
            GameObject panel = lobby.dailyRewardPanel;
            // The server makes the first login after its mark a new day's: the level's own login
            // may come first, and then the lobby's shows no reward.
            float shownBy = Time.realtimeSinceStartup + kRewardWaitSeconds;
            while (panel == null || !panel.activeInHierarchy)
            {
                if (Time.realtimeSinceStartup > shownBy)
                {
                    FlowLog.Write("join: no daily reward shown: the level's own login was the day's first");
                    yield break;
                }
                yield return null;
            }
            PlayerProfile profile = GameApp.Instance.profile;
            int day = profile.RewardDay, before = profile.GetValue();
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

        // Seconds the lobby has to show the day's reward.
        const float kRewardWaitSeconds = 10f;

        bool Late(float since, string why)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds)
                return false;
            FlowLog.Write("join: failed: " + why);
            failed = true;
            Destroy(gameObject);
            return true;
        }
    }
}
