using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op waves leg's second start of the Arena (setting demo.coop.again): the stick walks the
    // hero into the battle's prompt and her finger gives the battle up; the lost battle's pop-up's
    // Again starts it anew in a reloaded Arena, still in the room. That start tells the server only
    // where she stands (134): its answer places the demo peer here with what it carries, and the
    // peer, following her, is told again as it enters (135). Then the peer leaves the room (the
    // server's demo-leave): the HUD's feed says so (189) and its figure goes (113). Each step is a
    // flow line.
    public static class CoopAgainVisit
    {
        public const string ShotName = "Coop-Again.png";
        const string kPrompt = "BattlePrompt";
        const int kFinger = 0;
        // Frames a box or the pop-up is up before the tap, as a player's eye takes it in.
        const int kLookFrames = 30;
        // Metres from the prompt's place at which the walk ends: inside its 2 m reach.
        const float kPromptReach = 1f;
        // From the room's spawn in the south the way goes round the Arena's middle pit (8 m square)
        // east of the cover on its east side.
        static readonly Vector3[] kWay = { new Vector3(10f, 0f, -10f), new Vector3(10f, 0f, 8f) };
        const int kWalks = 3;
        // The server's steps run on the wall's clock, which a headless run's frames (and its
        // virtual real time) may outpace: each wait is late only once this has passed on both.
        const float kTimeoutSeconds = 30f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopAgain, "0") == "1"; }
        }

        static bool Late(float since, System.Diagnostics.Stopwatch wall)
        {
            return Time.time - since > kTimeoutSeconds && wall.Elapsed.TotalSeconds > kTimeoutSeconds;
        }

        // Wall seconds the shot waits for the figure to come into view: the peer leaves 3 s after it
        // followed her.
        const double kViewSeconds = 1.5;

        static bool InView(RemotePlayer figure, out Vector3 at)
        {
            Camera view = Camera.main;
            at = view == null || figure.gameObject == null ? Vector3.zero : view.WorldToViewportPoint(figure.Position + Vector3.up);
            return at.z > 0f && at.x > 0f && at.x < 1f && at.y > 0f && at.y < 1f;
        }

        public static IEnumerator Play(StickWalk thumbs, RemotePlayer figure, System.Action<string> done)
        {
            string name = figure.data.record.name;
            int peerId = figure.playerId;
            BattleWaveManager first = BattleWaveManager.Instance;
            GameObject prompt = GameObject.Find(kPrompt);
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            if (first == null || prompt == null || hero == null)
            {
                done("no battle's prompt in " + Application.loadedLevelName);
                yield break;
            }
            FlowLog.Write("co-op: walking to the battle's prompt beside " + name);
            var way = new System.Collections.Generic.List<Vector3>();
            foreach (Vector3 point in kWay)
                way.Add(new Vector3(point.x, hero.Position.y, point.z));
            way.Add(new Vector3(prompt.transform.position.x, hero.Position.y, prompt.transform.position.z));
            thumbs.WalkAlong(way, kPromptReach);
            var zone = prompt.GetComponent<BattlePromptZone>();
            float since = Time.time;
            System.Diagnostics.Stopwatch wall = System.Diagnostics.Stopwatch.StartNew();
            // A walk a wave's enemy stopped goes on from where she stands, twice at most.
            int walks = 1;
            while (!zone.PromptOpen && WaveRewardPopup.Shown == null)
            {
                if (!thumbs.Walking && walks < kWalks)
                {
                    // The way runs north: the points still ahead of her.
                    ++walks;
                    thumbs.WalkAlong(way.FindAll(p => p.z > hero.Position.z + kPromptReach), kPromptReach);
                }
                if (Late(since, wall))
                {
                    thumbs.LetGo();
                    done("the battle's prompt did not ask");
                    yield break;
                }
                yield return null;
            }
            thumbs.LetGo();
            // A hero felled on the way loses the battle without giving it up: the leg is to show
            // her yes ending it.
            if (WaveRewardPopup.Shown != null)
            {
                done("the battle lost before her yes gave it up");
                yield break;
            }
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            Vector2 yesAt;
            if (!DefeatDemoStep.ShownButtonAt(0, out yesAt))
            {
                done("no yes on the battle's prompt");
                yield break;
            }
            IEnumerator yes = BotGestures.Tap(kFinger, yesAt);
            while (yes.MoveNext())
                yield return yes.Current;
            FlowLog.Write("co-op: the battle's prompt asks; its yes tapped, the battle given up online");
            while (WaveRewardPopup.Shown == null)
            {
                if (Late(since, wall))
                {
                    done("no pop-up for the given-up battle");
                    yield break;
                }
                yield return null;
            }
            if (!first.quitRequested)
            {
                done("the battle ended without her yes giving it up");
                yield break;
            }
            FlowLog.Write("co-op: the battle given up by her yes, its lost pop-up shown");
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            WaveRewardPopup popup = WaveRewardPopup.Shown == null ? null : WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            Vector2 again;
            if (popup == null || !BotScreen.CentreOf(popup.againButton, out again))
            {
                done("no Again on the lost battle's pop-up");
                yield break;
            }
            // The replies of the new start, watched from before the tap that causes them.
            PartyStateResponse party = null;
            PlayerLoadoutResponse followed = null;
            PlayerLeaveResponse left = null;
            System.Action<NetReply> previous = NetworkLink.DispatchTrace;
            NetworkLink.DispatchTrace = reply =>
            {
                if (previous != null)
                    previous(reply);
                var state = reply as PartyStateResponse;
                if (state != null && party == null)
                    party = state;
                var loadout = reply as PlayerLoadoutResponse;
                if (loadout != null && loadout.playerId == peerId && followed == null)
                    followed = loadout;
                var leave = reply as PlayerLeaveResponse;
                if (leave != null && leave.playerId == peerId && left == null)
                    left = leave;
            };
            try
            {
                IEnumerator tap = BotGestures.Tap(kFinger, again);
                while (tap.MoveNext())
                    yield return tap.Current;
                FlowLog.Write("co-op: the lost battle's pop-up's Again tapped: the Arena starts again in the room");
                since = Time.time;
                wall = System.Diagnostics.Stopwatch.StartNew();
                while (party == null || followed == null || BattleWaveManager.Instance == first || BattleWaveManager.Instance == null)
                {
                    if (Late(since, wall))
                    {
                        done(party == null ? "no party state at the Arena's second start" : "no word of " + name + " following her");
                        yield break;
                    }
                    yield return null;
                }
                yield return null;
                WorldState world = GameApp.Instance.worldState;
                bool shown = world.FindUnitById(peerId) == figure && figure.gameObject != null && figure.gameObject.activeSelf && figure.IsInLocalScene();
                PartyStateResponse.Entry entry = party.entries.Find(e => e.playerId == peerId);
                FlowLog.Write("co-op: the Arena's second start told the server only where she stands (134): its answer has " + party.entries.Count
                              + " other" + (party.entries.Count == 1 ? "" : "s") + (entry == null ? "" : ", " + name + " in scene " + entry.scene + " with weapon "
                              + (entry.selected < WeaponInfo.SlotCount ? entry.weapons[entry.selected].WeaponId : 0) + " in hand and " + entry.summons.Count + " summons"));
                FlowLog.Write("co-op: " + name + " followed her into the Arena again (135): " + (shown ? "its figure shown beside her" : "its figure not shown")
                              + ", holding " + figure.HeldModel);
                if (!shown)
                {
                    done(name + " not shown in the Arena started again");
                    yield break;
                }
                // Placed at its spawn point, the figure comes into her view with its next poses,
                // before it leaves.
                Vector3 at;
                System.Diagnostics.Stopwatch seen = System.Diagnostics.Stopwatch.StartNew();
                while (!InView(figure, out at) && seen.Elapsed.TotalSeconds < kViewSeconds)
                    yield return null;
                bool inView = InView(figure, out at);
                Application.CaptureScreenshot(ShotName);
                FlowLog.Write("co-op: " + ShotName + " of the Arena started again: " + name + (inView ? " in the view at "
                              + at.x.ToString("0.00") + " " + at.y.ToString("0.00") : " out of the view, at " + CoopDemoStep.Place(figure) + ", the hero at "
                              + CoopDemoStep.Place(GameApp.Instance.worldState.LocalPlayer)));
                since = Time.time;
                wall = System.Diagnostics.Stopwatch.StartNew();
                while (left == null)
                {
                    if (Late(since, wall))
                    {
                        done(name + " did not leave the room");
                        yield break;
                    }
                    yield return null;
                }
                yield return null;
                FlowLog.Write("co-op: " + name + " left the room (113): " + (world.FindUnitById(peerId) == null ? "its figure gone" : "its figure still here"));
                done(world.FindUnitById(peerId) == null ? null : name + "'s figure stayed after it left");
            }
            finally
            {
                NetworkLink.DispatchTrace = previous;
            }
        }
    }
}
