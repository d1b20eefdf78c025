using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's rescue leg (setting demo.rescue 1, scripts/play's rescue pass; the server's
    // demo-rescue on): in the first level the game menu's Co-op and the lobby's Create make a
    // room as the co-op leg does. The server's demo peer fells the hero and rescues her; then it
    // goes down ahead of her, knocked back as it falls, and she rescues it: the look finger turns
    // her view onto its figure and a finger holds the HUD's Help until it stands. Down once more,
    // it is left there: its window runs out, it is defeated and comes back. Each state she and its
    // figure pass is told ("rescue: ..."). Everything is a touch; the peer acts on the server's clock, so the
    // leg ends itself once done.
    public sealed partial class RescueDemoStep : MonoBehaviour
    {
        public const float TimeoutSeconds = 30f;
        public const string DownShot = "Rescue-Down.png";
        public const string HelpShot = "Rescue-Help.png";
        // The HUD's rescue control (its Help button) and the finger that holds it.
        const int kHelpControl = 14;
        const int kHelpFinger = 0;
        // Metres up from a figure's feet to the middle of its body, where the view aims.
        const float kBodyMiddle = 0.9f;

        public bool carrier;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoRescue, "0") == "1"; }
        }

        void Start()
        {
            if (carrier)
            {
                StartCoroutine(Run());
                return;
            }
            if (Enabled || OnlookerEnabled)
            {
                var go = new GameObject("RescueDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<RescueDemoStep>().carrier = true;
            }
            enabled = false;
        }

        float since;
        string failure;

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            since = Time.realtimeSinceStartup;
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            WorldState world = app.GetWorldState();
            StickWalk thumbs = gameObject.AddComponent<StickWalk>();
            // Her HUD answers taps once the level's scene is ready and she stands.
            while (!WorldSceneController.IsReady || world.LocalPlayer.state != Player.IdleState)
                yield return null;
            IEnumerator pass = OnlookerEnabled ? Onlooker(offline, world, thumbs) : Both(offline, world, thumbs);
            while (pass.MoveNext())
                yield return pass.Current;
        }

        IEnumerator Both(LevelDriver offline, WorldState world, StickWalk thumbs)
        {
            // The veteran learns Field Dressing first: felled, her armour falls below a quarter and
            // it fires; within its 8 m it heals the peer too.
            for (int i = 0; i < 30; ++i)
                yield return null;
            var taps = new SummonTreeTaps("rescue: ", thumbs);
            IEnumerator step = taps.Learn(SummonTreeTaps.Rescue, 0);
            while (step.MoveNext())
                yield return step.Current;
            if (taps.failed)
            {
                End();
                yield break;
            }
            step = IntoRoomLevel(offline, world, thumbs);
            while (step.MoveNext())
                yield return step.Current;
            if (failure != null)
                yield break;
            LocalHero hero = world.LocalPlayer;
            RemotePlayer figure = null;
            while ((figure = CoopDemoStep.ShownFigure(world)) == null)
            {
                if (Late("no peer beside the hero"))
                {
                    Fail(failure);
                    yield break;
                }
                yield return null;
            }
            string name = figure.data.record.name;
            Vector3 entry = hero.Position;
            FlowLog.Write("rescue: " + name + " entered " + Application.loadedLevelName + " beside the hero");
            StartCoroutine(WatchLastStand(hero));
            StartCoroutine(WatchBlastCharge(hero));
            step = Rescued(hero, figure, name);
            while (step.MoveNext())
                yield return step.Current;
            if (failure == null)
            {
                step = Rescuing(hero, figure, name, thumbs);
                while (step.MoveNext())
                    yield return step.Current;
            }
            if (failure == null)
            {
                step = LeftDown(figure, name);
                while (step.MoveNext())
                    yield return step.Current;
            }
            if (failure == null)
            {
                step = FrostOnAnEnemy(world, hero, thumbs);
                while (step.MoveNext())
                    yield return step.Current;
                step = TrapAmongFoes(world, hero, thumbs);
                while (step.MoveNext())
                    yield return step.Current;
                step = DroneAmongFoes(world, hero, thumbs);
                while (step.MoveNext())
                    yield return step.Current;
                step = WalkOff(hero, entry, thumbs);
                while (step.MoveNext())
                    yield return step.Current;
            }
            thumbs.LetGo();
            if (failure != null)
            {
                Fail(failure);
                yield break;
            }
            FlowLog.Write("rescue: done");
            End();
        }

        // The game menu's Co-op and the lobby make and start a room; once its level has replaced
        // the offline one, a few steps forward: the hero's pose tells the server where she stands.
        // Fails the step when it cannot go on.
        IEnumerator IntoRoomLevel(LevelDriver offline, WorldState world, StickWalk thumbs)
        {
            since = Time.realtimeSinceStartup;
            IEnumerator step = CoopDemoStep.LobbyAndRoom(since);
            while (step.MoveNext())
                yield return step.Current;
            if (GameFlags.Instance.roomId == -1)
            {
                Fail(failure = "no room made");
                yield break;
            }
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline)
            {
                if (Late("the room's level did not start"))
                {
                    Fail(failure);
                    yield break;
                }
                yield return null;
            }
            LocalHero hero = world.LocalPlayer;
            thumbs.WalkTo(hero.Position + hero.transform.forward * CoopDemoStep.StepForward, CoopDemoStep.StepReach);
        }

        // The peer fells her, kneels by her and stands her up again.
        IEnumerator Rescued(LocalHero hero, RemotePlayer figure, string name)
        {
            since = Time.realtimeSinceStartup;
            while (hero.state != Player.ProtectedState)
            {
                if (Late("the hero was not felled"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: the hero is knocked out with " + hero.Health + " health");
            IEnumerator dressing = FieldDressing(hero, figure, name);
            while (dressing.MoveNext())
                yield return dressing.Current;
            while (!hero.IsDown)
            {
                if (Late("no revive window opened"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: her revive window opens, " + hero.reviveDelay.ToString("0") + " s, the hero "
                          + (hero.state == Player.IdleState ? "down on the move state" : "in " + hero.state.GetType().Name));
            while (!hero.rescuedTimer.IsRunning)
            {
                if (!hero.IsDown || Late(name + " did not rescue her"))
                {
                    failure = failure ?? "her window closed before " + name + " rescued her";
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("rescue: " + name + " rescues her, her countdown paused at " + hero.actionGuard.timer.GetProgress().ToString("0.0") + " s");
            Application.CaptureScreenshot(DownShot);
            FlowLog.Write("rescue: " + DownShot + " shows " + name + " rescuing the hero");
            while (hero.IsDown)
            {
                if (Late("the hero was not revived"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: the hero stands again with " + hero.Health + " health, " + name + " "
                          + (figure.state == Player.IdleState ? "back on its feet" : "in " + figure.state.GetType().Name));
        }

        // Last Stand online: the blow that breaks her armour fires it, and the shield it asks the
        // server for is the server's answer; it ends once she can act again and its seconds are
        // up, the end told to the room, whose answer takes the shield away and lets her steer.
        IEnumerator WatchLastStand(LocalHero hero)
        {
            while (hero.shieldPoints <= 0 || !hero.shieldBuffTimer.running)
                yield return null;
            float from = Time.time;
            FlowLog.Write("rescue: Last Stand shields her online with " + hero.shieldPoints + " points, the server's answer to its start");
            while (hero.shieldPoints > 0)
                yield return null;
            FlowLog.Write("rescue: her Last Stand shield is gone after " + (Time.time - from).ToString("0.0") + " s, its end told to the room; "
                          + (hero.controller != null && hero.controller.paused ? "her stick still held" : "her stick steers her again"));
        }

        // Blast Charge at her hit on a foe: she throws its charge, whose launch goes to the room.
        IEnumerator WatchBlastCharge(LocalHero hero)
        {
            while (hero.state != Player.AimedSpecialState)
                yield return null;
            while (hero.state == Player.AimedSpecialState && Object.FindObjectOfType(typeof(ThrownBody)) == null)
                yield return null;
            var thrown = (ThrownBody)Object.FindObjectOfType(typeof(ThrownBody));
            FlowLog.Write(thrown == null ? "rescue: Blast Charge's throw ended with no charge thrown"
                          : "rescue: Blast Charge's charge thrown online " + StickWalk.Flat(thrown.transform.position - hero.Position).magnitude.ToString("0.0")
                            + " m from her, its launch told to the room");
        }

        // Field Dressing fired as the blow took her armour: the peer beside her is within its
        // range, so her heal of it goes to the server (the remote player's flow line), whose
        // health it keeps.
        IEnumerator FieldDressing(LocalHero hero, RemotePlayer figure, string name)
        {
            TriggeredSkill dressing = null;
            foreach (TriggeredSkill skill in hero.skillSet.triggeredSkills)
                if (skill.id == kFieldDressing)
                    dressing = skill;
            if (dressing == null || dressing.lastUseTime < 0f)
            {
                FlowLog.Write("rescue: Field Dressing did not fire");
                yield break;
            }
            FlowLog.Write("rescue: Field Dressing fired with " + name + " " + StickWalk.Flat(figure.Position - hero.Position).magnitude.ToString("0.0")
                          + " m from her; its health on her copy " + figure.Health + " of " + figure.maxHealth);
        }

        // Last, her fire at the spawn area's foes, Frost Rounds learned: its first hit chills the
        // enemy, and online the server, which keeps the enemies' stats, is told of the chill.
        IEnumerator FrostOnAnEnemy(WorldState world, LocalHero hero, StickWalk thumbs)
        {
            TriggeredSkill frost = null;
            foreach (TriggeredSkill skill in hero.skillSet.triggeredSkills)
                if (skill.id == kFrostRounds)
                    frost = skill;
            if (frost == null)
            {
                FlowLog.Write("rescue: no Frost Rounds learned");
                yield break;
            }
            string why = null;
            IEnumerator hit = CoopDemoStep.ServerHit(world, thumbs, w => why = w);
            while (hit.MoveNext())
                yield return hit.Current;
            FlowLog.Write(why != null ? "rescue: no foe hit: " + why
                          : frost.lastUseTime < 0f ? "rescue: her hit found Frost Rounds not ready"
                          : "rescue: Frost Rounds chilled a foe online, the server told of it");
            Enemy chilled = null;
            foreach (Enemy e in world.GetCurrentSceneList(0).Values)
                if (e != null && e.slowEffectShown)
                    chilled = e;
            if (chilled == null)
                yield break;
            // The chill wears off on the enemy's own clock; its authority tells the server (183).
            thumbs.LetGo();
            float since = Time.realtimeSinceStartup;
            while (chilled != null && chilled.slowEffectShown && Time.realtimeSinceStartup - since < kChillSeconds)
                yield return null;
            FlowLog.Write(chilled == null ? "rescue: the chilled foe went before its chill wore off"
                          : chilled.slowEffectShown ? "rescue: " + chilled.unitName + "'s chill did not wear off in " + kChillSeconds + " s"
                          : "rescue: " + chilled.unitName + "'s chill wore off after " + (Time.realtimeSinceStartup - since).ToString("0.0")
                            + " s" + (chilled.isAuthority && GameApp.Instance.netSession.IsOnline() ? "; the hero its authority online: the server told (183)"
                                      : ", on another player's authority"));
        }

        // Seconds the bot waits for a chill to wear off: Frost Rounds slows for 3 s.
        const float kChillSeconds = 8f;

        // Then a refund in the tree and the trap learned in Frost Rounds' place: laid facing the
        // nearest foe, it springs under it, and online the server hears of its end and records.
        IEnumerator TrapAmongFoes(WorldState world, LocalHero hero, StickWalk thumbs)
        {
            thumbs.LetGo();
            var taps = new SummonTreeTaps("rescue: ", thumbs);
            IEnumerator learn = taps.Learn(SummonTreeTaps.RescueTrap, 0, true);
            while (learn.MoveNext())
                yield return learn.Current;
            if (taps.failed || SkillHudButtonA.instance == null || hero.State == Player.DeadState)
            {
                FlowLog.Write("rescue: no trap to lay");
                yield break;
            }
            Enemy foe = null;
            float until = Time.time + TrapWaitSeconds;
            while ((foe = NearestFoe(world, hero)) == null && Time.time < until)
                yield return null;
            if (foe == null)
            {
                FlowLog.Write("rescue: no foe left for the trap");
                yield break;
            }
            int mark = FlowLog.Written;
            IEnumerator place = taps.Place(SkillHudButtonA.instance.gameObject, "summon 2 placed", "the trap by a foe", foe.transform.position, 0f, false);
            while (place.MoveNext())
                yield return place.Current;
            until = Time.time + TrapWaitSeconds;
            while (!FlowLog.ContainsSince(mark, "summon 2: triggered") && Time.time < until)
                yield return null;
            FlowLog.Write(FlowLog.ContainsSince(mark, "summon 2: its end and records sent to the server") ? "rescue: the trap sprang on a foe online"
                          : "rescue: the trap did not spring online");
        }

        // The drone the second plan learned too, placed by the HUD's Summon facing the nearest foe:
        // online in co-op it tells the others the foe it attacks (174) as it fires, and where it
        // stands once it regrouped by her (184).
        IEnumerator DroneAmongFoes(WorldState world, LocalHero hero, StickWalk thumbs)
        {
            thumbs.LetGo();
            var taps = new SummonTreeTaps("rescue: ", thumbs);
            var button = (SummonHudButton)Object.FindObjectOfType(typeof(SummonHudButton));
            Enemy foe = null;
            float until = Time.time + TrapWaitSeconds;
            while ((foe = NearestFoe(world, hero)) == null && Time.time < until)
                yield return null;
            if (button == null || foe == null || hero.State == Player.DeadState)
            {
                FlowLog.Write("rescue: no drone to place, or no foe for it");
                yield break;
            }
            IEnumerator place = taps.Place(button.gameObject, "summon 0 placed", "the drone by a foe", foe.transform.position, 0f, false);
            while (place.MoveNext())
                yield return place.Current;
            RangedSummon drone = SummonTreeTaps.InPlay<RangedSummon>();
            until = Time.time + DroneWaitSeconds;
            while (drone != null && drone.IsInPlay() && drone.state != RangedSummon.BurstState && drone.state != RangedSummon.HeavyState
                   && Time.time < until)
                yield return null;
            bool fired = drone != null && (drone.state == RangedSummon.BurstState || drone.state == RangedSummon.HeavyState);
            FlowLog.Write(drone == null ? "rescue: the HUD's Summon placed no drone"
                          : fired ? "rescue: the drone attacks a foe online, its target told to the room"
                          : "rescue: the drone attacked no foe in " + DroneWaitSeconds + " s");
        }

        // Last she walks back to where she entered, away from the foes: her drone, left far
        // behind, regroups with her and tells the room where it stands (184). Then the game menu's
        // Quit, whose release of the level tells the server of the drone she leaves in it (175).
        IEnumerator WalkOff(LocalHero hero, Vector3 entry, StickWalk thumbs)
        {
            RangedSummon drone = SummonTreeTaps.InPlay<RangedSummon>();
            if (drone == null || hero.State == Player.DeadState)
            {
                FlowLog.Write("rescue: no drone to walk off from");
                yield break;
            }
            thumbs.WalkTo(entry, CoopDemoStep.StepReach);
            float until = Time.time + WalkOffSeconds;
            while (!thumbs.Arrived && !thumbs.Stuck && Time.time < until)
                yield return null;
            thumbs.LetGo();
            bool regrouped = false;
            while (Time.time < until && drone.IsInPlay())
            {
                if (drone.state == RangedSummon.RegroupState)
                    regrouped = true;
                else if (regrouped)
                    break;
                yield return null;
            }
            FlowLog.Write(regrouped && drone.IsInPlay() && drone.state != RangedSummon.RegroupState
                          ? "rescue: the drone regrouped with her " + StickWalk.Flat(drone.transform.position - hero.Position).magnitude.ToString("0.0") + " m away, its pose told to the room"
                          : "rescue: the drone did not regroup with her");
            int mark = FlowLog.Written;
            var opener = (GameMenuButton)Object.FindObjectOfType(typeof(GameMenuButton));
            IEnumerator tap = OnlineTaps.WhenShown(opener == null ? null : opener.gameObject, Time.realtimeSinceStartup, "the HUD's Menu");
            while (tap.MoveNext())
                yield return tap.Current;
            GameMenuScreen menu = null;
            until = Time.realtimeSinceStartup + OnlineTaps.TimeoutSeconds;
            while ((menu = (GameMenuScreen)Object.FindObjectOfType(typeof(GameMenuScreen))) == null && Time.realtimeSinceStartup < until)
                yield return null;
            if (menu == null)
            {
                FlowLog.Write("rescue: the HUD's Menu opened no game menu");
                yield break;
            }
            tap = OnlineTaps.WhenShown(menu.QuitButton, Time.realtimeSinceStartup, "the game menu's Quit");
            while (tap.MoveNext())
                yield return tap.Current;
            until = Time.realtimeSinceStartup + OnlineTaps.TimeoutSeconds;
            while (!FlowLog.ContainsSince(mark, "title") && Time.realtimeSinceStartup < until)
                yield return null;
            FlowLog.Write(VersusDemoStep.WrittenSince(mark, "units: ") ? "rescue: Quit left the level online, the drone told to the server as left in it"
                          : "rescue: Quit told the server of no unit left in the level");
        }

        // Game seconds she is given to walk off and her drone to regroup.
        const float WalkOffSeconds = 40f;

        // Game seconds the drone is given to take up a foe.
        const float DroneWaitSeconds = 15f;

        static Enemy NearestFoe(WorldState world, LocalHero hero)
        {
            return Fighter.Nearest(world.GetCurrentSceneList(0).Values, hero.Position);
        }

        // Game seconds to wait for a foe, and for the trap to spring.
        const float TrapWaitSeconds = 10f;

        const short kFrostRounds = 1060;
        const short kFieldDressing = 1107;

        // The peer goes down ahead of her: her view onto it, her finger on Help until it stands.
        IEnumerator Rescuing(LocalHero hero, RemotePlayer figure, string name, StickWalk thumbs)
        {
            since = Time.realtimeSinceStartup;
            bool knocked = false;
            while (!figure.IsDown)
            {
                if (!knocked && figure.state == Player.ProtectedState && !figure.IsKnockbackOver())
                {
                    knocked = true;
                    FlowLog.Write("rescue: " + name + " is knocked back as it falls");
                }
                if (Late(name + " did not go down"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: " + name + " is down " + StickWalk.Flat(figure.Position - hero.Position).magnitude.ToString("0.0")
                          + " m ahead of her" + (figure.IsPlaying(GameLiterals.PlayerClips.KnockedDownIdle) ? ", its knocked-down clip playing" : ""));
            if (!(GameHudRoot.Instance != null && GameHudRoot.Instance.CurrentMode is CoopModeController))
            {
                failure = "no co-op controls on the HUD";
                yield break;
            }
            // The HUD's aim probe hands the downed ally it takes as the one to help to the HUD's
            // state as its pending object.
            while (!AimAt(thumbs, figure) || !UserStateHUD.Instance.HasPendingObject)
            {
                if (Late("her aim did not take " + name + " as the one to help"))
                    yield break;
                yield return null;
            }
            thumbs.Stop();
            FlowLog.Write("rescue: her view is on " + name + ", the one to help");
            GameObject help = OnlineTaps.HudButton(kHelpControl);
            Vector2 at;
            if (help == null || !BotScreen.CentreOf(help, out at))
            {
                failure = "no Help button on the HUD";
                yield break;
            }
            BotGestures.Down(kHelpFinger, at);
            FlowLog.Write("rescue: Help held");
            bool knelt = false;
            while (figure.IsDown)
            {
                if (!knelt && hero.state == Player.RescueState)
                {
                    knelt = true;
                    FlowLog.Write("rescue: the hero kneels by " + name + ", her prompt " + UserStateHUD.Instance.ActivePrompt);
                    Application.CaptureScreenshot(HelpShot);
                    FlowLog.Write("rescue: " + HelpShot + " shows the hero rescuing " + name);
                }
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                    break;
                yield return null;
            }
            BotGestures.Up(kHelpFinger, at);
            if (!knelt || figure.IsDown)
            {
                failure = knelt ? name + " was not revived" : "the hero did not kneel by " + name;
                yield break;
            }
            FlowLog.Write("rescue: " + name + " stands again with " + figure.Health + " health; Help let go");
            while (hero.state == Player.RescueState)
            {
                if (Late("the hero did not stand up"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: the hero stands up, " + (hero.state == Player.IdleState ? "back on the move state" : "in " + hero.state.GetType().Name));
        }

        // The peer goes down once more and she leaves it there: its window runs out on its own
        // device, which tells the room it died, and it comes back at a checkpoint.
        IEnumerator LeftDown(RemotePlayer figure, string name)
        {
            since = Time.realtimeSinceStartup;
            while (!figure.IsDown)
            {
                if (Late(name + " did not go down again"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: " + name + " is down again; she leaves it there");
            while (figure.state != Player.DeadState)
            {
                if (Late(name + "'s window did not run out"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: " + name + "'s window ran out: it is defeated"
                          + (figure.IsPlaying(GameLiterals.PlayerClips.Defeated) ? ", its defeated clip playing" : ""));
            while (figure.state == Player.DeadState)
            {
                if (Late(name + " did not come back"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("rescue: " + name + " is back at a checkpoint with " + figure.Health + " health");
        }

        // The look finger turns the view onto the figure's body; true once it is there.
        static bool AimAt(StickWalk thumbs, Player figure)
        {
            return Fighter.AimAt(thumbs, figure.Position + Vector3.up * kBodyMiddle);
        }

        bool Late(string why)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds)
                return false;
            failure = failure ?? why;
            return true;
        }

        // It waits on the server's clock: it ends the run itself, the input's quit only bounds it.
        void End()
        {
            Application.Quit();
            Destroy(gameObject);
        }

        void Fail(string why)
        {
            FlowLog.Write("rescue: failed: " + why);
            End();
        }
    }
}
