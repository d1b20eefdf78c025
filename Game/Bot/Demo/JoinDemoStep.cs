using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's join leg (setting demo.join 1, scripts/play's join pass): in the first level the
    // game menu's Co-op opens the lobby, which logs in, the day's first login: the daily reward
    // of the day the login moved on to shows, and a tap takes it. The lobby lists the rooms; the first listed, the
    // server's host's, is selected as the list comes in, and the list's Join joins it. The room's
    // leader is the host: it starts the room once someone joined, and its level loads online with
    // the host beside the hero, marked the room's leader. The online HUD's Leave then leaves the
    // room. All of it by touches; it outlives the level loads it waits through.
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
            Destroy(gameObject);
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
