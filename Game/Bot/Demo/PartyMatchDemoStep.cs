using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's party match leg (setting demo.partymatch 1, scripts/play's partymatch pass): in
    // the first level the game menu's Co-op opens the lobby, whose Create makes a room, which the
    // lobby starts; the server's demo peer joins it and stands beside the hero: the party. The peer
    // invites the room into another level (the server's party-invite) and her finger declines it;
    // the server closes the invitation. The game menu's Versus opens the party match, its Start
    // readies her, the peer readies beside her, and the party queues together; the server makes
    // the room the match (its party-match), whose start loads the match's level, where the round
    // counts down (PartyMatch-start.png). Once the round is on, the online HUD's Leave and its yes
    // leave the match for the town (PartyMatch-left.png). All of it by touches; it outlives the
    // level loads it waits through, and ends the run once she is out, or a step is late.
    public sealed class PartyMatchDemoStep : MonoBehaviour
    {
        // Seconds each wait may take: the server answers on its own clock.
        public const float TimeoutSeconds = 60f;
        public const string StartShot = "PartyMatch-start.png";
        public const string LeftShot = "PartyMatch-left.png";
        const int kSettleFrames = 10;
        // Frames the town's HUD is given to come up before its shot.
        const int kLookFrames = 60;
        const int kNo = 1;

        bool carrier;
        bool ended;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoPartyMatch, "0") == "1"; }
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
                var go = new GameObject("PartyMatchDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<PartyMatchDemoStep>().carrier = true;
            }
            enabled = false;
        }

        float since;

        bool Late(string what)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds)
                return false;
            Fail(what);
            return true;
        }

        void Fail(string what)
        {
            FlowLog.Write("party match: failed: " + what);
            ended = true;
            Application.Quit();
            Destroy(gameObject);
        }

        // Each step told starts the next wait's time: the leg's steps do not share one budget.
        void Say(string line)
        {
            FlowLog.Write("party match: " + line);
            since = Time.realtimeSinceStartup;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            since = Time.realtimeSinceStartup;
            IEnumerator step = CoopDemoStep.LobbyAndRoom(since);
            while (step.MoveNext())
                yield return step.Current;
            if (GameFlags.Instance.roomId == -1)
            {
                Fail("no room made");
                yield break;
            }
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline || !WorldSceneController.IsReady)
            {
                if (Late("the room's level did not start"))
                    yield break;
                yield return null;
            }
            LevelDriver room = OnlineDemoLobby.StartedLevel();
            WorldState world = app.GetWorldState();
            // A few steps forward: her pose tells the server where she stands, and the peer beside her.
            StickWalk thumbs = gameObject.AddComponent<StickWalk>();
            LocalHero hero = world.LocalPlayer;
            thumbs.WalkTo(hero.Position + hero.transform.forward * CoopDemoStep.StepForward, CoopDemoStep.StepReach);
            RemotePlayer figure = null;
            while ((figure = CoopDemoStep.ShownFigure(world)) == null)
            {
                if (Late("no peer beside the hero"))
                    yield break;
                yield return null;
            }
            Say("the party formed in " + Application.loadedLevelName + ": " + figure.data.record.name + " beside her");
            step = DeclineLevel();
            while (step.MoveNext())
                yield return step.Current;
            if (this == null)
                yield break;

            step = OnlineTaps.ModeMatch();
            while (step.MoveNext())
                yield return step.Current;
            PartyMatchPanel party = null;
            while ((party = MatchQueuePanel.Instance as PartyMatchPanel) == null)
            {
                if (Late("the game menu's Versus opened no party match"))
                    yield break;
                yield return null;
            }
            Say("the game menu's Versus opens the party match, " + world.players.Count + " of the party here; no-party line "
                + (party.emptyListHint != null && party.emptyListHint.gameObject.activeInHierarchy ? "shown" : "hidden"));
            step = OnlineTaps.WhenShown(party.startButton, Time.realtimeSinceStartup, "the party match's Start");
            while (step.MoveNext())
                yield return step.Current;
            while (!ScreenWait.IsShown)
            {
                if (Late("Start showed no wait"))
                    yield break;
                yield return null;
            }
            Say("Start: the party readies, the wait shows in mode " + party.mode);
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == room || !WorldSceneController.IsReady)
            {
                if (Late("the party's match did not start"))
                    yield break;
                yield return null;
            }
            world = app.GetWorldState();
            Say("the match started: " + Application.loadedLevelName + " in play mode " + app.netSession.playMode + ", the wait "
                + (ScreenWait.IsShown ? "shown" : "hidden") + ", the panel " + (MatchQueuePanel.Instance == null ? "closed" : "open"));
            while (!CountdownOverlay.IsShowing())
            {
                if (Late("no round started"))
                    yield break;
                yield return null;
            }
            hero = world.LocalPlayer;
            Say("the round counts down from " + CountdownOverlay.Seconds + ", the hero placed at " + Place(hero) + " for side " + hero.team);
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(StartShot);
            // The countdown holds the HUD's controls: the Leave waits for the round.
            while (CountdownOverlay.IsShowing())
            {
                if (Late("the round's countdown did not end"))
                    yield break;
                yield return null;
            }
            Say("the round is on");
            step = OnlineTaps.LeaveRoom();
            while (step.MoveNext())
                yield return step.Current;
            while (app.netSession.IsOnline() || OnlineDemoLobby.StartedLevel() == null || !WorldSceneController.IsReady || GameHudRoot.Instance == null)
            {
                if (Late("the leave question's yes left no match"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(LeftShot);
            Say("left the match, offline in " + Application.loadedLevelName);
            ended = true;
            Application.Quit();
            Destroy(gameObject);
        }

        // The peer's level invitation: the question shows and her finger declines it; the server
        // closes the invitation and she is free again.
        IEnumerator DeclineLevel()
        {
            MessageBoxPanel question;
            while ((question = CoopDemoStep.Question()) == null)
            {
                if (Late("no level invitation from the party"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            string text = question.Label != null ? question.Label.text : "";
            IEnumerator tap = OnlineTaps.WhenShown(DefeatDemoStep.ButtonOf(question, kNo), Time.realtimeSinceStartup, "the invitation's No");
            while (tap.MoveNext())
                yield return tap.Current;
            LocalHero hero = GameApp.Instance.GetWorldState().LocalPlayer;
            while (CoopDemoStep.Question() != null || hero.controller != null && hero.controller.InviteBusy)
            {
                if (Late("the declined level invitation did not close"))
                    yield break;
                yield return null;
            }
            Say("the party's level invitation \"" + text.Replace('\n', ' ') + "\" declined; the server closed it, she is free");
        }

        static string Place(Player unit)
        {
            Vector3 p = unit.Position;
            return p.x.ToString("0.0") + " " + p.z.ToString("0.0");
        }

        void OnApplicationQuit()
        {
            LegBound.AtQuit(carrier && !ended, "party match");
        }
    }
}
