using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's versus leg (setting demo.versus 1, scripts/play's versus and team passes): in the
    // first level the game menu's Versus opens the mode match panel (the world scene's state 37),
    // which logs in; the leg's touches check its mode box and queue, and the server's demo peer
    // queues beside the hero. In Versus1 the round counts down (Versus-Countdown.png); in a versus
    // match with demo.versus.summon the hero's summon, learned before she queued, is placed by a
    // tap and fires at the peer (Versus-Summon.png), and she fires a burst at the peer's summon and
    // then, the grenade launcher she bought before she queued taken in hand, throws grenades at its
    // feet, whose blasts reach it, and the rocket launcher she bought too, worn in their place, at it; after her sweep she sets the mender by it;
    // with demo.versus.trap (the respawn pass) her trap, learned with its burst before she queued,
    // goes down away from the peer, which fells it, and after her respawn by the peer, where it
    // springs, and the rocket launcher she bought in the armoury before she queued bursts its
    // rockets by the peer; then the peer fells the hero and at the target the result dialog shows the winner
    // (Versus-Result.png); in a team match the peer holds point 0
    // until its team owns it (Team-Point.png), a burst of the hero's fire at it first, while the
    // heading strip's point markers are watched (CompassPointWatch), the HUD's
    // Board shows the team boards until their Close (Team-Board.png), a look drag with the HUD's
    // Hold held turns nothing and once it is let go turns the view, then she stands in a free one
    // her side may take until the server gives it to her side (Team-Capture.png), and the match
    // plays to its result. Queued, the panel's roster lists her. Each step is a flow line. It
    // outlives the level loads it waits through, and ends the run once the result is shot or a
    // step is late: the match runs on the server's clock, which a headless run's frames may
    // outpace many times over, so the leg's frames only bound it.
    public sealed class VersusDemoStep : MonoBehaviour
    {
        public const float TimeoutSeconds = 120f;
        // How long the result stays on screen before the run ends.
        public const float ResultSeconds = 2f;
        // Beyond it, how long a revive tap under way may take to be told: its look and its answer.
        const float ReviveTapSeconds = 10f;
        public const string CountdownShot = "Versus-Countdown.png";
        public const string PointShot = "Team-Point.png";
        public const string CaptureShot = "Team-Capture.png";
        public const string ResultShot = "Versus-Result.png";
        public const string SummonShot = "Versus-Summon.png";

        public bool carrier;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoVersus, "0") == "1"; }
        }

        void Start()
        {
            if (carrier)
            {
                StartCoroutine(Run());
                return;
            }
            if (Enabled)
            {
                var go = new GameObject("VersusDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<VersusDemoStep>().carrier = true;
            }
            enabled = false;
        }

        float since;
        Stopwatch wall;
        bool ended;

        // Late once the time is up on both the game's clock and the server's: a headless run's
        // frames can go far faster or slower than the server's seconds.
        bool Late(string what)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds || wall.Elapsed.TotalSeconds <= TimeoutSeconds)
                return false;
            return Failed(what);
        }

        bool Failed(string what)
        {
            FlowLog.Write("versus: failed: " + what);
            ended = true;
            Application.Quit();
            Destroy(gameObject);
            return true;
        }

        void OnApplicationQuit()
        {
            LegBound.AtQuit(carrier && !ended, "versus");
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            since = Time.realtimeSinceStartup;
            wall = Stopwatch.StartNew();
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            LevelDriver first = OnlineDemoLobby.StartedLevel();
            if (WithSummon)
            {
                // The leg's touches learn the ranged summon in the skill tree first; the menu waits
                // for the tree to close.
                while ((!HasSummon(app) && Time.frameCount < LearnedByFrame) || SkillTreePanel.instance != null)
                    yield return null;
                FlowLog.Write(HasSummon(app) ? "versus: the hero has learned the ranged summon" : "versus: the hero has no summon skill");
                // Then the bot's taps learn the mender and its blast on the points left.
                taps = new SummonTreeTaps("versus: ", Thumbs);
                IEnumerator learn = taps.Learn(SummonTreeTaps.Versus, SummonTreeTaps.VersusPointsBought);
                while (learn.MoveNext())
                    yield return learn.Current;
                // And the armoury's grenade launcher, worn on the hand's second place, for the
                // grenades at the peer's summon.
                LocalHero buyer = app.GetWorldState().LocalPlayer;
                yield return StartCoroutine(BuyOntoPlace(buyer, GrenadeKind, SecondWeaponPlace));
                TellTheLauncherWorn(buyer);
                // And its rocket launcher, kept in the backpack: the hand's third place is locked, so
                // it takes the grenades' place once they are thrown.
                yield return StartCoroutine(BuyIntoTheBackpack(buyer, RocketKind, new bool[1]));
            }
            else if (WithTrap)
            {
                // The trap and its burst, on the veteran's points and those bought, as the summons
                // leg learns them, and Blast Mend, once the HUD's Skills shows.
                Vector2 at;
                Component skills;
                while ((skills = (Component)FindObjectOfType(typeof(SkillTreeOpenButton))) == null || !BotScreen.CentreOf(skills.gameObject, out at))
                {
                    if (Late("no Skills on the HUD"))
                        yield break;
                    yield return null;
                }
                for (int i = 0; i < HudSettleFrames; ++i)
                    yield return null;
                taps = new SummonTreeTaps("versus: ", Thumbs);
                IEnumerator learn = taps.Learn(SummonTreeTaps.Respawn, SummonTreeTaps.RespawnPointsBought);
                while (learn.MoveNext())
                    yield return learn.Current;
                yield return StartCoroutine(ArmWithTheLauncher(app));
            }
            IEnumerator open = OnlineTaps.ModeMatch();
            while (open.MoveNext())
                yield return open.Current;
            ModeMatchPanel match;
            while ((match = MatchQueuePanel.Instance as ModeMatchPanel) == null)
            {
                if (Late("the game menu's Versus opened no mode match"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("versus: the mode match opens in " + Application.loadedLevelName);
            while (!match.queued)
            {
                if (Late("nobody queued"))
                    yield break;
                yield return null;
            }
            // The mode the touches chose, which the queue request carried.
            MatchMode mode = match.mode;
            FlowLog.Write("versus: queued for the " + mode + " mode");
            IEnumerator listed = RosterLine(match);
            while (listed.MoveNext())
                yield return listed.Current;
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == first || !WorldSceneController.IsReady)
            {
                if (Late("no match started"))
                    yield break;
                yield return null;
            }
            GameHudRoot hud = GameHudRoot.Instance;
            FlowLog.Write("versus: matched: " + Application.loadedLevelName + " in play mode " + app.netSession.playMode +
                          ", the HUD in mode " + (hud != null ? hud.ModeKind : -1));
            if (mode == MatchMode.Team)
            {
                StartCoroutine(CompassPointWatch.Run("versus: "));
                IEnumerator owners = KeepStartOwners(app);
                while (owners.MoveNext())
                    yield return owners.Current;
            }
            while (!CountdownOverlay.IsShowing())
            {
                if (Late("no round started"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("versus: the round counts down from " + CountdownOverlay.Seconds);
            yield return null;
            Application.CaptureScreenshot(CountdownShot);
            while (CountdownOverlay.IsShowing())
                yield return null;
            FlowLog.Write("versus: the round is on");
            TellTheGradeModel(app);
            IEnumerator settle = HudLint.Settle();
            while (settle.MoveNext())
                yield return settle.Current;
            if (HudLint.Check(mode == MatchMode.Team ? "team" : "versus").Count > 0 && Failed("the HUD's lint found something"))
                yield break;
            if (mode == MatchMode.Team)
            {
                StartCoroutine(GrazeWatch.Run("versus: "));
                // While the peer goes for its point, a burst at it.
                IEnumerator fire = FireAtThePeer(app);
                while (fire.MoveNext())
                    yield return fire.Current;
                IEnumerator point = PointTaken(app);
                while (point.MoveNext())
                    yield return point.Current;
                if (ended)
                    yield break;
                IEnumerator board = TheBoards();
                while (board.MoveNext())
                    yield return board.Current;
                IEnumerator hold = TheHold();
                while (hold.MoveNext())
                    yield return hold.Current;
                if (ended)
                    yield break;
                IEnumerator stand = StandInAPoint(app);
                while (stand.MoveNext())
                    yield return stand.Current;
            }
            else
            {
                LocalHero hero = app.GetWorldState().LocalPlayer;
                if (WithSummon && HasSummon(app))
                {
                    IEnumerator place = PlaceSummon(app);
                    while (place.MoveNext())
                        yield return place.Current;
                    IEnumerator burst = FireAtThePeersSummon(app);
                    while (burst.MoveNext())
                        yield return burst.Current;
                    yield return StartCoroutine(GrenadesAtThePeersSummon(app));
                    if (ended)
                        yield break;
                    yield return StartCoroutine(RocketsAtThePeersSummon(app));
                }
                if (WithTrap && taps != null && !taps.failed)
                {
                    IEnumerator traps = LayTheTraps(app);
                    while (traps.MoveNext())
                        yield return traps.Current;
                    if (ended)
                        yield break;
                }
                if (WithTrap)
                    yield return StartCoroutine(BlastThePeer(app));
                IEnumerator sweep = SweepThePeer(app);
                while (sweep.MoveNext())
                    yield return sweep.Current;
                if (WithSummon)
                {
                    IEnumerator mender = PlaceTheMender(app);
                    while (mender.MoveNext())
                        yield return mender.Current;
                    // Her own gun at the peer's body, while the peer has not felled her yet; on a
                    // loaded machine the peer's steps between her aims may carry it out of a
                    // burst's line, so a burst that sent no hit on its body is fired again.
                    bodyHitSent = false;
                    for (int burst = 0; burst < BodyBursts && !bodyHitSent && VersusResultDialog.Open == null; ++burst)
                    {
                        IEnumerator fire = FireAtThePeer(app);
                        while (fire.MoveNext())
                            yield return fire.Current;
                    }
                    if (!bodyHitSent && Failed("her gun's burst at the peer sent no hit on its body"))
                        yield break;
                }
                while (hero != null && hero.State != Player.DeadState && VersusResultDialog.Open == null)
                {
                    if (Late("no kill"))
                        yield break;
                    yield return null;
                }
                FlowLog.Write("versus: the peer fells the hero");
            }
            while (VersusResultDialog.Open == null)
            {
                if (Late("no result"))
                    yield break;
                yield return null;
            }
            TeamResult a = VersusResultDialog.ResultA;
            FlowLog.Write("versus: the match is over: team " + (a.outcome == TeamResult.Won ? "A" : "B") + " wins");
            FlowLog.Write("versus: the result in mode " + VersusResultDialog.Mode + ": team A " + Sides(a) + "; team B " + Sides(VersusResultDialog.ResultB));
            yield return null;
            yield return null;
            // The team match's result would overwrite the versus match's shot of the same dialog.
            if (mode == MatchMode.Versus)
                Application.CaptureScreenshot(ResultShot);
            float shown = Time.realtimeSinceStartup;
            while (Time.realtimeSinceStartup - shown < ResultSeconds)
                yield return null;
            // The respawn leg's revive tap, if one is under way, is told before the run ends.
            while (RespawnDemoStep.Paying)
            {
                if (Time.realtimeSinceStartup - shown > ResultSeconds + ReviveTapSeconds && Failed("the revive's tap did not finish"))
                    yield break;
                yield return null;
            }
            if (mode == MatchMode.Versus && WithSummon)
            {
                IEnumerator leave = ContinueToTheWorld(app);
                while (leave.MoveNext())
                    yield return leave.Current;
                if (ended)
                    yield break;
            }
            FlowLog.Write("versus: done");
            ended = true;
            Application.Quit();
            Destroy(gameObject);
        }

        // Whether the leg's hero learns and places a summon (setting demo.versus.summon).
        static bool WithSummon
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoVersusSummon, "0") == "1"; }
        }

        // Frames for the HUD to take touches once its Skills shows.
        const int HudSettleFrames = 30;

        // Whether the leg's hero learns the trap and lays it in the match (setting demo.versus.trap).
        static bool WithTrap
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoVersusTrap, "0") == "1"; }
        }

        // The trap's skill waits 10 s between two traps, and the peer's first kill comes about as
        // soon: so the first trap goes down before it, away from the peer, which fells it (173 by
        // the server); after her respawn the second goes down by the peer, where it springs (192,
        // 175) and bursts on it (115 with its falloff). The HUD's A holds the trap.
        IEnumerator LayTheTraps(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            if (hero == null || peer == null || peer.transform == null || SkillHudButtonA.instance == null)
            {
                Failed("no peer or no trap on the HUD");
                yield break;
            }
            StickWalk thumbs = Thumbs;
            Vector3 away = StickWalk.Flat(hero.Position - peer.Position);
            away = away.sqrMagnitude < 0.01f ? Vector3.forward : away.normalized;
            thumbs.WalkTo(hero.Position + away * TrapAwayMetres, 0.5f);
            float until = Time.time + TrapWalkSeconds;
            while (thumbs.Walking && StickWalk.Flat(peer.Position - hero.Position).magnitude < TrapAwayMetres && Time.time < until)
                yield return null;
            thumbs.Stop();
            until = Time.time + MenderWaitSeconds;
            while (hero.State != Player.IdleState && hero.State != Player.DeadState && Time.time < until)
                yield return null;
            int mark = FlowLog.Written;
            int first = mark;
            IEnumerator place = taps.Place(SkillHudButtonA.instance.gameObject, "summon 2 placed", "the trap away from the peer", peer.transform.position, 180f, false);
            while (place.MoveNext())
                yield return place.Current;
            until = Time.time + TrapFellSeconds;
            while (!FlowLog.ContainsSince(mark, "summon 2: dead") && !FlowLog.ContainsSince(mark, "summon 2: triggered") && Time.time < until)
                yield return null;
            FlowLog.Write(FlowLog.ContainsSince(mark, "summon 2: dead") ? "versus: the peer fells the trap laid away from it"
                          : FlowLog.ContainsSince(mark, "summon 2: triggered") ? "versus: the peer walked onto the trap laid away from it"
                          : "versus: the trap laid away from the peer still stands");
            yield return StartCoroutine(GrenadesAtThePeer(app));
            while (hero.State != Player.DeadState && VersusResultDialog.Open == null)
            {
                if (Late("no first kill"))
                    yield break;
                yield return null;
            }
            while (hero.State == Player.DeadState && VersusResultDialog.Open == null)
            {
                if (Late("no respawn"))
                    yield break;
                yield return null;
            }
            if (VersusResultDialog.Open != null)
            {
                Failed("the match ended before the hero's second trap");
                yield break;
            }
            until = Time.time + MenderWaitSeconds;
            while (hero.State != Player.IdleState && hero.State != Player.DeadState && Time.time < until)
                yield return null;
            // The peer walks on: her route follows it until she stands a trap's throw from it (the
            // trap lies 3 m ahead of her; nearer, the peer's own body would leave it no room).
            until = Time.time + TrapApproachSeconds;
            float routed = float.MinValue;
            while (StickWalk.Flat(peer.Position - hero.Position).magnitude > TrapNearMetres && hero.State != Player.DeadState && Time.time < until)
            {
                if (!thumbs.Walking || Time.time - routed > SweepRouteSeconds)
                {
                    routed = Time.time;
                    thumbs.WalkTo(peer.Position, TrapNearMetres - 1f);
                }
                yield return null;
            }
            thumbs.Stop();
            mark = FlowLog.Written;
            place = taps.Place(SkillHudButtonA.instance.gameObject, "summon 2 placed", "the trap by the peer", peer.transform.position, 0f, false);
            while (place.MoveNext())
                yield return place.Current;
            until = Time.time + TrapFellSeconds;
            while (!FlowLog.ContainsSince(mark, "summon 2: triggered") && hero.State != Player.DeadState && VersusResultDialog.Open == null && Time.time < until)
                yield return null;
            FlowLog.Write(FlowLog.ContainsSince(mark, "summon 2: triggered") ? "versus: the trap by the peer springs on it" : "versus: the trap by the peer did not spring");
            // Either trap's burst on the peer is the game's own line, sent to the server by its falloff.
            if (!WrittenSince(first, TrapBurstOnPlayer))
                Failed("neither trap burst on the peer");
        }

        const string TrapBurstOnPlayer = "summon 2: burst on player ";

        // The respawn leg's grenade launcher and rocket launcher, bought in the armoury by the HUD's
        // Shop before she queues and worn by the Bag: the grenades on the hand's second place, the
        // rockets in hand.
        IEnumerator ArmWithTheLauncher(GameApp app)
        {
            LocalHero hero = app.GetWorldState().LocalPlayer;
            yield return StartCoroutine(BuyOntoPlace(hero, GrenadeKind, SecondWeaponPlace));
            yield return StartCoroutine(BuyOntoPlace(hero, RocketKind, 0));
            Weapon weapon = hero.currentWeapon;
            FlowLog.Write(weapon is RocketLauncher ? kTold + "holding " + hero.HeldModel + ", its rockets bursting over " + weapon.ValueE.ToString("0.#") + " m"
                                                   : kTold + "failed: the rocket launcher did not come into the hand, holding " + hero.HeldModel);
            TellTheLauncherWorn(hero);
        }

        static void TellTheLauncherWorn(LocalHero hero)
        {
            Weapon second = hero.items.Count > SecondWeaponPlace ? hero.items[SecondWeaponPlace] : null;
            FlowLog.Write(second is GrenadeLauncher ? kTold + "wearing " + second.ModelPath + " on place " + SecondWeaponPlace + ", its grenades bursting over "
                                                      + second.ValueE.ToString("0.#") + " m"
                                                    : kTold + "failed: no grenade launcher on place " + SecondWeaponPlace);
        }

        // The armoury's weapon of the type bought and dragged from the backpack onto the place.
        IEnumerator BuyOntoPlace(LocalHero hero, int kind, int place)
        {
            bool[] bought = new bool[1];
            yield return StartCoroutine(BuyIntoTheBackpack(hero, kind, bought));
            if (bought[0])
                yield return StartCoroutine(ArmouryTaps.OntoPlace(this, hero, EquipDemoStep.SlotHolding(hero.data.itemBag, DropGenerator.FirstWeaponRow(kind)),
                                                                  place, kTold));
        }

        // The armoury's weapon of the type bought into the backpack by the HUD's Shop.
        IEnumerator BuyIntoTheBackpack(LocalHero hero, int kind, bool[] done)
        {
            string model = DropGenerator.FirstWeaponRow(kind);
            bool[] open = new bool[1];
            yield return StartCoroutine(ArmouryTaps.OpenShop(this, kTold, open));
            if (!open[0])
                yield break;
            int[] page = new int[1];
            yield return StartCoroutine(ArmouryTaps.ToArmoury(this, kTold, page));
            if (page[0] == ArmouryTaps.Failed)
                yield break;
            string[] bought = new string[1];
            yield return StartCoroutine(ArmouryTaps.BuyAndClose(this, hero, ArmouryTaps.CellHolding(ItemBag.kArmourySection, model), kTold, bought));
            done[0] = bought[0] != null;
            if (!done[0])
                FlowLog.Write(kTold + "failed: no " + model + " on the armoury's page");
        }

        // The HUD's weapon buttons tapped in turn until the hand holds a weapon of the type.
        IEnumerator TakeInHand(LocalHero hero, int kind)
        {
            for (int control = FirstWeaponButton; control < FirstWeaponButton + 3 && !Holds(hero, kind); ++control)
            {
                yield return StartCoroutine(EquipDemoStep.TapHud(control));
                for (int i = 0; i < SwapFrames && hero.state == Player.WeaponSwapState || i < HudSettleFrames; ++i)
                    yield return null;
            }
        }

        static bool Holds(LocalHero hero, int kind)
        {
            return hero.currentWeapon != null && hero.currentWeapon.WeaponType == kind;
        }

        // Before her first fall, the grenade launcher taken in hand by the HUD's weapon buttons and
        // thrown at the peer: a grenade's burst within its radius sends the peer the blast's
        // fall-off (the game's "weapon: a blast of weapon type 10 ..." line). The peer holds its
        // ground here (the server's demo-hold): walking its square it would be 4 m or more on from
        // a grenade dropped at its feet by the 3 s fuse, past the radius. Her fall does not stop a
        // grenade already thrown.
        IEnumerator GrenadesAtThePeer(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            if (hero == null || hero.State == Player.DeadState || VersusResultDialog.Open != null)
            {
                FlowLog.Write(kTold + "no grenades at the peer: she fell first");
                yield break;
            }
            yield return StartCoroutine(TakeInHand(hero, GrenadeKind));
            if (!Holds(hero, GrenadeKind))
            {
                FlowLog.Write(kTold + "failed: the HUD's weapon buttons brought no grenade launcher to hand, holding " + hero.HeldModel);
                yield break;
            }
            FlowLog.Write(kTold + "the HUD's weapon button takes the grenade launcher in hand");
            int mark = FlowLog.Written;
            var launcher = (GrenadeLauncher)hero.currentWeapon;
            grenadesTold = false;
            Player target = PeerOf(world);
            StartCoroutine(TellTheGrenades(launcher, target == null ? null : target.transform, "the peer"));
            IEnumerator fire = FireAtThePeer(app, GrenadeSeconds);
            while (fire.MoveNext())
                yield return fire.Current;
            for (float until = Time.time + GrenadeFuseSeconds; Time.time < until && !WrittenSince(mark, GrenadeBlastOnPlayer); )
                yield return null;
            grenadesTold = true;
            FlowLog.Write(WrittenSince(mark, GrenadeBlastOnPlayer) ? kTold + "her grenades' blasts reached the peer"
                                                                   : kTold + "no grenade's blast reached the peer");
        }

        bool grenadesTold;

        // Each grenade the launcher throws, followed to its burst: where it lay against the target
        // (the peer, or its summon).
        IEnumerator TellTheGrenades(GrenadeLauncher launcher, Transform target, string what)
        {
            GameObject last = null;
            while (!grenadesTold && target != null)
            {
                GameObject grenade = launcher.LastGrenade;
                if (grenade != null && grenade != last)
                {
                    last = grenade;
                    StartCoroutine(FollowTheGrenade(grenade, target, what));
                }
                yield return null;
            }
        }

        static IEnumerator FollowTheGrenade(GameObject grenade, Transform target, string what)
        {
            Vector3 at = grenade.transform.position, from = at, near = target.position;
            float thrown = Time.time;
            while (grenade != null)
            {
                at = grenade.transform.position;
                if (target != null)
                    near = target.position;
                yield return null;
            }
            FlowLog.Write(kTold + "her grenade burst " + (Time.time - thrown).ToString("0.0") + " s after its throw, "
                          + StickWalk.Flat(at - from).magnitude.ToString("0.0") + " m from where it left, " + (at.y - near.y).ToString("0.0")
                          + " m above and " + StickWalk.Flat(at - near).magnitude.ToString("0.0") + " m off " + what);
        }

        // Past her gun's burst at the peer's summon, the grenade launcher taken in hand by the
        // HUD's weapon buttons and thrown at the summon's feet: a grenade's burst within its radius
        // that no wall hides sends the summon's owner the blast's fall-off as the unit's damage (the
        // game's "weapon: a blast reaches summon ..." line), as a rocket's would; then the weapon
        // she held back in hand by the same buttons. The round fails when no blast reaches it.
        IEnumerator GrenadesAtThePeersSummon(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            Collider box = peer == null ? null : SummonHitBox(peer);
            Transform summon = box == null ? null : box.transform.parent;
            if (hero == null || summon == null || hero.State == Player.DeadState || VersusResultDialog.Open != null)
            {
                FlowLog.Write(kTold + "no grenades at the peer's summon: " + (summon == null ? "it has none in play" : "she is down or the match is over"));
                yield break;
            }
            int held = hero.currentWeapon == null ? 0 : hero.currentWeapon.WeaponType;
            yield return StartCoroutine(TakeInHand(hero, GrenadeKind));
            if (!Holds(hero, GrenadeKind))
            {
                Failed("the HUD's weapon buttons brought no grenade launcher to hand, holding " + hero.HeldModel);
                yield break;
            }
            FlowLog.Write(kTold + "the HUD's weapon button takes the grenade launcher in hand, the peer's summon " +
                          StickWalk.Flat(summon.position - hero.Position).magnitude.ToString("0.0") + " m off");
            int mark = FlowLog.Written;
            var launcher = (GrenadeLauncher)hero.currentWeapon;
            grenadesTold = false;
            StartCoroutine(TellTheGrenades(launcher, summon, "the peer's summon"));
            StickWalk thumbs = Thumbs;
            for (float until = Time.time + AimSeconds; summon != null && !SweepAim.AimAtPoint(thumbs, summon.position) && Time.time < until && VersusResultDialog.Open == null; )
                yield return null;
            thumbs.HoldAttack();
            for (float from = Time.time; Time.time - from < GrenadeSeconds && summon != null && VersusResultDialog.Open == null; )
            {
                SweepAim.AimAtPoint(thumbs, summon.position);
                yield return null;
            }
            thumbs.LetGo();
            for (float until = Time.time + GrenadeFuseSeconds; Time.time < until && !WrittenSince(mark, GrenadeBlastOnUnit); )
                yield return null;
            grenadesTold = true;
            bool reached = WrittenSince(mark, GrenadeBlastOnUnit);
            if (held != 0)
                yield return StartCoroutine(TakeInHand(hero, held));
            FlowLog.Write(kTold + (reached ? "her grenades' blasts reached the peer's summon" : "failed: no grenade's blast reached the peer's summon") +
                          ", holding " + hero.HeldModel + " again");
        }

        // Past her grenades, the rocket launcher dragged by the Bag onto the grenades' place, taken
        // in hand by the HUD's weapon buttons and fired at the middle of the peer's summon's hit box, on which a rocket bursts: its blast's damage
        // goes to the server as the unit's (the game's "weapon: a blast reaches summon ..." line);
        // then the weapon she held is taken in hand again.
        IEnumerator RocketsAtThePeersSummon(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            Collider box = peer == null ? null : SummonHitBox(peer);
            if (hero == null || box == null || hero.State == Player.DeadState || VersusResultDialog.Open != null)
            {
                FlowLog.Write(kTold + "no rockets at the peer's summon: " + (box == null ? "it has none in play" : "she is down or the match is over"));
                yield break;
            }
            int held = hero.currentWeapon == null ? 0 : hero.currentWeapon.WeaponType;
            string model = DropGenerator.FirstWeaponRow(RocketKind);
            int slot = EquipDemoStep.SlotHolding(hero.data.itemBag, model);
            if (slot >= 0)
                yield return StartCoroutine(ArmouryTaps.OntoPlace(this, hero, slot, SecondWeaponPlace, kTold));
            yield return StartCoroutine(TakeInHand(hero, RocketKind));
            if (!Holds(hero, RocketKind))
            {
                FlowLog.Write(kTold + "no rockets at the peer's summon: " + (slot < 0 ? "no " + model + " in the backpack" : "the Bag's drag and the HUD's weapon buttons brought no rocket launcher to hand") +
                              ", holding " + hero.HeldModel);
                yield break;
            }
            FlowLog.Write(kTold + "the HUD's weapon button takes the rocket launcher in hand, the peer's summon " +
                          StickWalk.Flat(box.transform.position - hero.Position).magnitude.ToString("0.0") + " m off");
            int mark = FlowLog.Written;
            StickWalk thumbs = Thumbs;
            IEnumerator aside = ClearTheLine(hero, box, true);
            while (aside.MoveNext())
                yield return aside.Current;
            for (float until = Time.time + AimSeconds; box != null && !SweepAim.AimAtMiddle(thumbs, box) && Time.time < until && VersusResultDialog.Open == null; )
                yield return null;
            thumbs.HoldAttack();
            for (float from = Time.time; Time.time - from < RocketSeconds && box != null && VersusResultDialog.Open == null && !WrittenSince(mark, GrenadeBlastOnUnit); )
            {
                SweepAim.AimAtMiddle(thumbs, box);
                yield return null;
            }
            thumbs.LetGo();
            // The last rocket's flight.
            for (float until = Time.time + RocketFlightSeconds; Time.time < until && !WrittenSince(mark, GrenadeBlastOnUnit); )
                yield return null;
            bool reached = WrittenSince(mark, GrenadeBlastOnUnit);
            if (held != 0)
                yield return StartCoroutine(TakeInHand(hero, held));
            FlowLog.Write(kTold + (reached ? "her rockets' blasts reached the peer's summon" : "failed: no rocket's blast reached the peer's summon") +
                          ", holding " + hero.HeldModel + " again");
        }

        const float RocketFlightSeconds = 1.5f;

        // The grenade launcher's weapon type, the hand's second weapon place, the HUD's first weapon
        // button (the three show the hand's weapons not in hand) and the frames a swap is given.
        const int GrenadeKind = 10;
        const int SecondWeaponPlace = 1;
        const int FirstWeaponButton = 9;
        const int SwapFrames = 120;
        // Game seconds of her throws, and past them for the last grenade's fuse (3 s).
        const float GrenadeSeconds = 3f;
        const float GrenadeFuseSeconds = 3.5f;
        const string GrenadeBlastOnPlayer = "weapon: a blast of weapon type 10 ";
        const string GrenadeBlastOnUnit = "weapon: a blast reaches summon ";

        // With the rocket launcher in hand, rockets at the peer: a burst by it is sent to the
        // server as the blast's damage to the peer (the game's "weapon: a blast ..." line), whose
        // answers lower its health.
        IEnumerator BlastThePeer(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            // Her grenades before her fall left the launcher in hand: the rockets come back by the HUD.
            if (hero != null && hero.State != Player.DeadState && !Holds(hero, RocketKind))
                yield return StartCoroutine(TakeInHand(hero, RocketKind));
            Weapon weapon = hero == null ? null : hero.currentWeapon;
            if (peer == null || hero.State == Player.DeadState || VersusResultDialog.Open != null || !(weapon is RocketLauncher))
            {
                FlowLog.Write(kTold + "no rockets at the peer: " + (weapon is RocketLauncher ? "she is down or the match is over" : "holding " + hero.HeldModel));
                yield break;
            }
            if (weapon.Muzzle != null)
                FlowLog.Write(kTold + "the launcher's muzzle stands " + (weapon.Muzzle.position.y - hero.Position.y).ToString("0.0")
                              + " m above her feet, its rockets leaving " + (((RocketLauncher)weapon).LaunchOrigin().y - hero.Position.y).ToString("0.0") + " m above them");
            // The trap she laid by the peer lies between them, where a rocket would burst on it: she
            // steps back from the peer, which holds its ground, until the line passes over it.
            Vector3 away = StickWalk.Flat(hero.Position - peer.Position);
            if (away.magnitude < RocketStandOffMetres)
            {
                StickWalk thumbs = Thumbs;
                thumbs.WalkTo(peer.Position + (away.sqrMagnitude < 0.01f ? Vector3.back : away.normalized) * RocketStandOffMetres, 0.5f);
                for (float until = Time.time + TrapWalkSeconds; thumbs.Walking && hero.State != Player.DeadState && Time.time < until; )
                    yield return null;
                thumbs.Stop();
            }
            int mark = FlowLog.Written;
            IEnumerator fire = FireAtThePeer(app, RocketSeconds);
            while (fire.MoveNext())
                yield return fire.Current;
            FlowLog.Write(WrittenSince(mark, "weapon: a blast of weapon type " + RocketKind + " ") ? kTold + "her rockets' blasts reached the peer"
                                                                                                 : kTold + "no rocket's blast reached the peer");
        }

        const string kTold = "versus: ";
        // The rocket launcher's weapon type, and game seconds of its fire (a rocket every 1.7 s).
        const int RocketKind = 7;
        const float RocketSeconds = 4f;
        // Metres from the peer her rockets are fired from.
        const float RocketStandOffMetres = 9f;

        // Metres: how far from the peer the first trap goes down (it lies 3 m ahead of her and
        // springs within 5 m of itself), and within which she lays the second; game seconds for
        // a walk and for the peer's answer (it fells a trap 2 s after it is laid).
        const float TrapAwayMetres = 12f;
        const float TrapNearMetres = 6f;
        const float TrapWalkSeconds = 4f;
        const float TrapApproachSeconds = 8f;
        const float TrapFellSeconds = 4f;

        // The result's Continue leads the hero out of the arena to the world, her summon still in
        // play: leaving the level ends and releases it.
        IEnumerator ContinueToTheWorld(GameApp app)
        {
            var dialog = VersusResultDialog.Open == null ? null : VersusResultDialog.Open.GetComponent<VersusResultDialog>();
            Vector2 at = Vector2.zero;
            if (dialog == null || dialog.ContinueButton == null || !BotScreen.CentreOf(dialog.ContinueButton, out at))
            {
                FlowLog.Write("versus: no Continue on the result");
                yield break;
            }
            WorldState world = app.GetWorldState();
            LocalHero hero = world == null ? null : world.LocalPlayer;
            int live = hero == null ? 0 : hero.trackedUnits.Count;
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            while (VersusResultDialog.Open != null || hero == null || hero.trackedUnits.Count > 0)
            {
                if (Late("Continue did not leave the arena"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("versus: Continue leaves the arena with " + live + " summon(s) of the hero in play, released with the level");
        }

        // The frame by which the leg's touches have learned the summon, if they learn it at all.
        const int LearnedByFrame = 900;

        SummonTreeTaps taps;

        StickWalk Thumbs
        {
            get { return GetComponent<StickWalk>() ?? gameObject.AddComponent<StickWalk>(); }
        }

        // The match's other player: the demo peer; null before it is known.
        // The peer's figure as the versus join made it: its grade tier's insignia on its shoulder.
        static void TellTheGradeModel(GameApp app)
        {
            Player peer = PeerOf(app.GetWorldState());
            Transform mount = peer == null || peer.transform == null ? null : peer.transform.Find(GameLiterals.Hero.GradeMount);
            Transform model = mount == null ? null : mount.Find(GameLiterals.Hero.GradeModelName);
            FlowLog.Write(model != null ? "versus: the peer, grade " + peer.Grade + ", wears tier " + peer.GradeTier + "'s insignia, " + model.childCount + " bars, on its shoulder"
                                        : "versus: the peer wears no grade insignia");
        }

        static Player PeerOf(WorldState world)
        {
            Player peer = null;
            foreach (Player player in world.players)
                if (player != null && player != world.LocalPlayer)
                    peer = player;
            return peer;
        }

        // By the peer after her sweep, turned a little aside, the HUD's A sets the mender, which
        // blasts the peer (115 by message); the peer answers with a mender and trap of its own and
        // fells hers. Skipped once she has fallen.
        IEnumerator PlaceTheMender(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            // Her only skill with a button slot here: the HUD's A holds it.
            if (peer == null || peer.transform == null || SkillHudButtonA.instance == null)
            {
                FlowLog.Write("versus: no peer or no mender on the HUD");
                yield break;
            }
            if (hero == null || hero.State == Player.DeadState || VersusResultDialog.Open != null)
            {
                FlowLog.Write("versus: the hero fell before she set the mender");
                yield break;
            }
            // Out of the sweep first: a skill waits for her to stand.
            float until = Time.time + MenderWaitSeconds;
            while (hero.State != Player.IdleState && hero.State != Player.DeadState && VersusResultDialog.Open == null && Time.time < until)
                yield return null;
            IEnumerator place = taps.Place(SkillHudButtonA.instance.gameObject, "summon 1 placed", "the mender", peer.transform.position, 35f, false);
            while (place.MoveNext())
                yield return place.Current;
        }

        const float MenderWaitSeconds = 3f;

        static bool HasSummon(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world == null ? null : world.LocalPlayer;
            return hero != null && hero.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode) != null;
        }

        // At the round's start a tap on the HUD's Summon places the ranged summon ahead of the
        // hero; it turns on the peer and fires, each hit going to the server, whose answers lower
        // the peer's health here (Versus-Summon.png). The peer's first hits wait for that.
        IEnumerator PlaceSummon(GameApp app)
        {
            SummonHudButton button = null;
            Vector2 at = Vector2.zero;
            while ((button = (SummonHudButton)FindObjectOfType(typeof(SummonHudButton))) == null || !BotScreen.CentreOf(button.gameObject, out at))
            {
                if (Late("no Summon button on the HUD"))
                    yield break;
                yield return null;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            Player peer = null;
            foreach (Player player in app.GetWorldState().players)
                if (player != null && player != app.GetWorldState().LocalPlayer)
                    peer = player;
            if (peer == null)
            {
                FlowLog.Write("versus: no peer to watch");
                yield break;
            }
            int before = peer.Health;
            LocalHero hero = app.GetWorldState().LocalPlayer;
            while (peer.Health >= before && hero != null && hero.State != Player.DeadState && VersusResultDialog.Open == null)
            {
                if (Late("the summon's hits"))
                    yield break;
                yield return null;
            }
            if (peer.Health < before)
            {
                FlowLog.Write("versus: the server's answer to the summon's hit leaves the peer at " + peer.Health + " of " + before);
                yield return null;
                Application.CaptureScreenshot(SummonShot);
            }
            else
                FlowLog.Write("versus: the summon did not hit the peer before the hero fell");
        }

        // Then she walks up to the peer on her thumbs, turns her view onto it until it stands in the
        // sweep's box and taps the HUD's Marker: in versus the sweep's hit on the peer goes to the
        // server (115), whose answer lowers the peer's health here. Bounded: the peer may fell
        // her first.
        IEnumerator SweepThePeer(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            if (peer == null || hero == null)
                yield break;
            StickWalk thumbs = GetComponent<StickWalk>() ?? gameObject.AddComponent<StickWalk>();
            float until = Time.time + SweepSeconds, routed = float.MinValue;
            Vector2 at = Vector2.zero;
            bool inBox = false;
            while (!inBox)
            {
                if (hero.State == Player.DeadState || VersusResultDialog.Open != null || Time.time > until || Late("the walk to the peer"))
                {
                    thumbs.LetGo();
                    FlowLog.Write("versus: the hero did not get the peer into her sweep's box");
                    yield break;
                }
                Collider target = SweepAim.PlayerTarget(peer);
                float distance = StickWalk.Flat(peer.Position - hero.Position).magnitude;
                GameHudRoot root = GameHudRoot.Instance;
                inBox = hero.State == Player.IdleState && SweepAim.InBox(target, PlayerSweepState.PlayerBoxMin, PlayerSweepState.PlayerBoxMax)
                        && root != null && root.ControlPanel != null && BotScreen.CentreOf(root.ControlPanel.Button8, out at);
                if (distance > SweepRange)
                {
                    if (!thumbs.Walking || Time.time - routed > SweepRouteSeconds)
                    {
                        routed = Time.time;
                        thumbs.WalkTo(peer.Position, SweepRange * 0.5f);
                    }
                }
                else if (!inBox)
                    SweepAim.AimAt(thumbs, target);
                yield return null;
            }
            thumbs.LetGo();
            int before = peer.Health;
            FlowLog.Write("versus: the peer stands " + StickWalk.Flat(peer.Position - hero.Position).magnitude.ToString("0.0") +
                          " m ahead in the sweep's box; the Marker tapped");
            IEnumerator tap = BotGestures.Tap(at);
            string key = peer.playerId.ToString();
            bool hit = false;
            while (tap.MoveNext())
            {
                yield return tap.Current;
                hit |= Player.MarkerState.HitsOf(hero).Contains(key);
            }
            while (!hit && hero.State == Player.MarkerState)
            {
                yield return null;
                hit = Player.MarkerState.HitsOf(hero).Contains(key);
            }
            FlowLog.Write(hit ? "versus: the sweep hit the peer, its hit sent to the server" : "versus: the sweep missed the peer");
            until = Time.time + SweepSeconds;
            while (peer.Health >= before && hero.State != Player.DeadState && VersusResultDialog.Open == null && Time.time < until)
            {
                if (Late("the sweep's hit"))
                    yield break;
                yield return null;
            }
            // The summon may still be firing: the answers are the two's.
            FlowLog.Write(peer.Health < before ? "versus: the server's answers since the sweep leave the peer at " + peer.Health + " of " + before
                                               : "versus: no answer lowered the peer's health before " + (hero.State == Player.DeadState ? "the hero fell" : "the walk's end"));
            HitTally tally = GameApp.Instance.playerData.hitTally;
            FlowLog.Write("versus: the server's results credit the hero with " + tally.hits + " hits, " + tally.criticalHits + " critical, "
                          + tally.kills + " kills on players this match (115)");
        }

        // Metres over the ground within which she stops walking and lines the peer up; game
        // seconds for each walk's route and for the whole approach.
        const float SweepRange = 2.2f;
        const float SweepRouteSeconds = 0.5f;
        const float SweepSeconds = 15f;

        // The team match goes on while the hero walks on her thumbs into the nearest capture point
        // nobody owns that the rules let a side take now (else the nearest free one) and stands in
        // it: the point weighs whether her side may take it, and ticks her hold to the server
        // until its scores give it to her side. The result may come first; the walk then ends
        // with the match.
        IEnumerator StandInAPoint(GameApp app)
        {
            LocalHero hero = app.GetWorldState().LocalPlayer;
            CapturePoint target = null;
            float best = float.MaxValue;
            bool takable = false;
            foreach (CapturePoint point in (CapturePoint[])FindObjectsOfType(typeof(CapturePoint)))
            {
                TargetPointInfo info;
                if (hero == null || app.teamState == null || !app.teamState.points.TryGetValue(point.pointId, out info) || info.State != 0)
                    continue;
                // A point the rules let a side take now beats a nearer one they do not.
                bool open = app.teamState.CanTarget(point.pointId);
                float d = (point.transform.position - hero.Position).sqrMagnitude;
                if (open && !takable || open == takable && d < best)
                {
                    best = d;
                    target = point;
                    takable = open;
                }
            }
            if (target == null)
                yield break;
            StickWalk thumbs = GetComponent<StickWalk>() ?? gameObject.AddComponent<StickWalk>();
            Vector3 from = hero.Position;
            thumbs.WalkTo(target.transform.position, PointReach);
            float until = Time.time + PointWalkSeconds;
            while (UserStateHUD.Instance.TouchedTriggerId != target.pointId && VersusResultDialog.Open == null && Time.time < until)
                yield return null;
            thumbs.Stop();
            if (UserStateHUD.Instance.TouchedTriggerId != target.pointId)
            {
                FlowLog.Write("versus: the hero did not reach point " + target.pointId + " before " + (VersusResultDialog.Open != null ? "the result" : "the walk's end"));
                yield break;
            }
            // A point she may take she holds until the server's scores hand it to her side: the
            // capture's delay, then a tick a second to the server, which counts them.
            until = Time.time + (takable ? target.captureDelay + target.tickInterval * CaptureTicks + CaptureSlack : PointStandSeconds);
            TargetPointInfo owned;
            while (VersusResultDialog.Open == null && Time.time < until
                   && !(takable && app.teamState.points.TryGetValue(target.pointId, out owned) && owned.State != 0))
                yield return null;
            if (takable && app.teamState.points.TryGetValue(target.pointId, out owned) && owned.State != 0)
            {
                FlowLog.Write("versus: the hero captured point " + target.pointId + " for team " + (owned.State == 1 ? "A" : "B"));
                yield return null;
                Application.CaptureScreenshot(CaptureShot);
                // Then out the way she came while the banner shows, before the match's end: the
                // point lets her hold go only as she leaves it.
                bool held = target.capturing;
                thumbs.WalkTo(from, PointReach);
                IEnumerator banner = TheCaptureBanner(owned.State == 1);
                while (banner.MoveNext())
                    yield return banner.Current;
                if (ended)
                    yield break;
                until = Time.time + PointLeaveSeconds;
                while (target.capturing && Time.time < until)
                    yield return null;
                thumbs.Stop();
                if (!held || target.capturing)
                {
                    Failed(held ? "the hero's walk out of point " + target.pointId + " did not leave it in " + PointLeaveSeconds + " s"
                                : "point " + target.pointId + " did not count her hold as she captured it");
                    yield break;
                }
                FlowLog.Write("versus: the hero walked out of point " + target.pointId + ", which let her hold go"
                              + (VersusResultDialog.Open != null ? " (the result up)" : ""));
                yield break;
            }
            FlowLog.Write("versus: the hero stood in point " + target.pointId + ", " + (target.capturing ? "capturing it" : target.enterTimer.IsRunning ? "waiting to capture it" : "which her side may not take now"));
        }

        // Her take's banner tells it for its seconds and then leaves the play clear; the match's
        // result may come first.
        IEnumerator TheCaptureBanner(bool teamA)
        {
            GameHudRoot root = GameHudRoot.Instance;
            VersusPointsPanel points = root != null && root.VersusSection != null ? root.VersusSection.PointsPanel : null;
            GameObject banner = points == null ? null : teamA ? points.CaptureBannerA : points.CaptureBannerB;
            if (banner == null || !banner.activeSelf)
            {
                FlowLog.Write("versus: no capture banner showed for the take");
                yield break;
            }
            float from = Time.time;
            while (banner.activeSelf && VersusResultDialog.Open == null && Time.time - from < VersusPointsPanel.BannerSeconds + 2f)
                yield return null;
            if (!banner.activeSelf)
                FlowLog.Write("versus: the capture banner of team " + (teamA ? "A" : "B") + " hid after " + (Time.time - from).ToString("0.0") + " s");
            else if (VersusResultDialog.Open != null)
                FlowLog.Write("versus: the result came while the capture banner was up");
            else
                Failed("the capture banner stayed up " + (Time.time - from).ToString("0.0") + " s");
        }

        // The owners the team match's points started with, as the server's first word on them
        // (303, at the level's entry) gives them: the point the peer takes is one whose owner
        // changed since. The peer's capture takes seconds of its ticks, so it comes later.
        readonly Dictionary<int, byte> startOwners = new Dictionary<int, byte>();

        IEnumerator KeepStartOwners(GameApp app)
        {
            while (app.teamState == null || app.teamState.points.Count < TeamState.PointCount)
            {
                if (Late("no capture points told"))
                    yield break;
                yield return null;
            }
            startOwners.Clear();
            foreach (var entry in app.teamState.points)
                startOwners[entry.Key] = entry.Value.State;
        }

        // At the round's start she turns her view onto the other side's peer and holds the attack
        // zone a while, the view kept on it: in team play a shot's hit on an opponent goes to the
        // server (115), and one on an ally (a player of her own team number) is passed over.
        IEnumerator FireAtThePeer(GameApp app)
        {
            return FireAtThePeer(app, FireSeconds);
        }

        IEnumerator FireAtThePeer(GameApp app, float seconds)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            if (peer == null || hero == null || VersusResultDialog.Open != null)
                yield break;
            // The gun's first hit on another's body is its flow line.
            int mark = FlowLog.Written;
            StickWalk thumbs = Thumbs;
            IEnumerator aside = ClearTheLine(hero, SweepAim.PlayerTarget(peer), false);
            while (aside.MoveNext())
                yield return aside.Current;
            float until = Time.time + AimSeconds;
            while (!SweepAim.AimAt(thumbs, SweepAim.PlayerTarget(peer)) && Time.time < until && VersusResultDialog.Open == null)
                yield return null;
            Weapon weapon = hero.currentWeapon;
            int before = peer.Health, struck = 0;
            float from = Time.time, lastShot = -1f;
            thumbs.HoldAttack();
            while (Time.time - from < seconds && VersusResultDialog.Open == null)
            {
                Collider body = SweepAim.PlayerTarget(peer);
                SweepAim.AimAt(thumbs, body);
                // A shot's point on the peer's body: its hit went to the server.
                if (weapon != null && weapon.LastFireTime >= from && weapon.LastFireTime != lastShot)
                {
                    lastShot = weapon.LastFireTime;
                    if (body != null && OnBounds(body.bounds, weapon.AimPoint))
                        ++struck;
                }
                yield return null;
            }
            thumbs.LetGo();
            for (float answered = Time.time + AnswerSeconds; Time.time < answered && peer.Health >= before; )
                yield return null;
            bool fired = weapon != null && weapon.LastFireTime >= from;
            bodyHitSent = WrittenSince(mark, "weapon: ");
            FlowLog.Write("versus: the hero " + (fired ? "fired at the peer " + StickWalk.Flat(peer.Position - hero.Position).magnitude.ToString("0") + " m off, "
                                                         + struck + " shots on its body" : "did not fire at the peer")
                          + (bodyHitSent ? ", her gun's hit on it sent to the server" : "")
                          + (peer.Health < before ? ", the server's answers leave it at " + peer.Health + " of " + before : ", its health unchanged")
                          + (hero.team == peer.team && app.netSession.IsTeamMode() ? "; both on team " + hero.team + " here, so her weapon passes it over as an ally" : ""));
        }

        // Whether the last burst at the peer had a hit on its body sent to the server, and the
        // bursts the body's hit is given.
        bool bodyHitSent;
        const int BodyBursts = 3;

        // Summons fight close by and may stand in the line of fire: a few steps aside, one way
        // and then the other, until the first thing a shot at the target meets is it.
        IEnumerator ClearTheLine(LocalHero hero, Collider target, bool middle)
        {
            StickWalk thumbs = Thumbs;
            for (int step = 0; step < SideSteps && target != null && !InTheOpen(target) && VersusResultDialog.Open == null; ++step)
            {
                Vector3 to = StickWalk.Flat(target.transform.position - hero.Position).normalized;
                Vector3 side = new Vector3(to.z, 0f, -to.x) * (step % 2 == 0 ? SideStepMetres : -2f * SideStepMetres);
                thumbs.WalkTo(hero.Position + side, 0.5f);
                for (float until = Time.time + AimSeconds; thumbs.Walking && Time.time < until; )
                    yield return null;
                thumbs.Stop();
                for (float until = Time.time + AimSeconds; !(middle ? SweepAim.AimAtMiddle(thumbs, target) : SweepAim.AimAt(thumbs, target)) && Time.time < until; )
                    yield return null;
            }
        }

        // The peer's summon in play, once it has one, lined up and given a short burst: each shot
        // on its hit box goes to the server as the unit's hit.
        IEnumerator FireAtThePeersSummon(GameApp app)
        {
            WorldState world = app.GetWorldState();
            LocalHero hero = world.LocalPlayer;
            Player peer = PeerOf(world);
            // The gun's first hit on another's summon is its flow line.
            int mark = FlowLog.Written;
            Collider box = null;
            for (float until = Time.time + AimSeconds; box == null && peer != null && Time.time < until && VersusResultDialog.Open == null; )
            {
                box = SummonHitBox(peer);
                yield return null;
            }
            if (box == null || hero == null)
            {
                FlowLog.Write("versus: the peer has no summon in play to fire at");
                yield break;
            }
            StickWalk thumbs = Thumbs;
            IEnumerator aside = ClearTheLine(hero, box, true);
            while (aside.MoveNext())
                yield return aside.Current;
            for (float until = Time.time + AimSeconds; !SweepAim.AimAtMiddle(thumbs, box) && Time.time < until && VersusResultDialog.Open == null; )
                yield return null;
            Weapon weapon = hero.currentWeapon;
            float from = Time.time, lastShot = -1f;
            int clear = 0;
            thumbs.HoldAttack();
            while (Time.time - from < FireSeconds && box != null && VersusResultDialog.Open == null)
            {
                SweepAim.AimAtMiddle(thumbs, box);
                // A shot with the hit box first in the view's line: the gun's ray meets it.
                if (weapon != null && weapon.LastFireTime >= from && weapon.LastFireTime != lastShot)
                {
                    lastShot = weapon.LastFireTime;
                    if (InTheOpen(box))
                        ++clear;
                }
                yield return null;
            }
            thumbs.LetGo();
            bool fired = weapon != null && weapon.LastFireTime >= from;
            FlowLog.Write("versus: the hero " + (fired ? "fired at the peer's summon, " + clear + " shots with its hit box first in her line" : "did not fire at the peer's summon") +
                          (WrittenSince(mark, "weapon: ") ? "; her gun's hit on it went to the server" : ""));
        }

        // Whether a flow line written since the mark starts with the text.
        internal static bool WrittenSince(int mark, string start)
        {
            List<string> recent = FlowLog.Recent;
            for (int i = System.Math.Max(0, mark - (FlowLog.Written - recent.Count)); i < recent.Count; ++i)
                if (recent[i].StartsWith(start, System.StringComparison.Ordinal))
                    return true;
            return false;
        }

        const int SideSteps = 3;
        const float SideStepMetres = 2.5f;

        // Whether the first thing a shot from the camera towards the collider meets is it.
        static bool InTheOpen(Collider target)
        {
            Camera cam = Camera.main;
            if (cam == null || target == null)
                return false;
            Vector3 eye = cam.transform.position;
            RaycastHit first;
            return Physics.Raycast(eye, (target.bounds.center - eye).normalized, out first, 200f, Weapon.ShotMask) && first.collider == target;
        }

        static Collider SummonHitBox(Player owner)
        {
            foreach (ControlledUnit unit in owner.trackedUnits.Values)
            {
                var summon = unit as SummonedUnit;
                Transform box = summon == null || !summon.IsInPlay() || summon.transform == null ? null : summon.transform.Find(SummonAlly.kHitBoxChild);
                if (box != null && box.GetComponent<Collider>() != null)
                    return box.GetComponent<Collider>();
            }
            return null;
        }

        // Game seconds to line the peer up, to fire at it and for the server's answers.
        const float AimSeconds = 3f;
        // A short burst: the peer enters a team match with little health, and her hits are only to
        // show, not to fell it.
        const float FireSeconds = 0.6f;
        const float AnswerSeconds = 1f;
        // Metres off the body's bounds a shot's point may lie: it is on the collider's surface.
        const float StruckReach = 0.05f;

        static bool OnBounds(Bounds bounds, Vector3 point)
        {
            Vector3 min = bounds.min, max = bounds.max;
            return point.x > min.x - StruckReach && point.x < max.x + StruckReach && point.y > min.y - StruckReach && point.y < max.y + StruckReach
                   && point.z > min.z - StruckReach && point.z < max.z + StruckReach;
        }

        const float PointReach = 0.8f;
        const float PointWalkSeconds = 20f;
        const float PointStandSeconds = 2f;
        const float PointLeaveSeconds = 10f;
        // The server's ticks to a capture, and game seconds beyond them for its scores to come.
        const int CaptureTicks = 5;
        const float CaptureSlack = 4f;

        // The mode match's roster, once the server's own entry of the hero (27) is in: her line.
        // Queued, the match may come first and close the panel.
        static IEnumerator RosterLine(ModeMatchPanel match)
        {
            PlayerStatsRow line = null;
            float until = Time.time + RosterSeconds;
            while (match != null && MatchQueuePanel.Instance == match && Time.time < until)
            {
                line = match.roster != null && match.roster.rows.Length > 0 ? match.roster.rows[0] : null;
                if (RecordReply.Own != null && line != null && line.gameObject.activeSelf && line.pending == null && line.nameLabel != null && line.nameLabel.text != "")
                    break;
                line = null;
                yield return null;
            }
            FlowLog.Write(line != null ? "versus: the mode match's roster lists " + line.nameLabel.text + ", score " + line.scoreLabel.text
                                         + ", win rate " + line.winRateLabel.text
                          : "versus: the mode match closed before its roster listed the hero");
        }

        // Game seconds the roster may take: the login, the 27 and a refresh of the panel's.
        const float RosterSeconds = 6f;

        // Outcome, players, score and points of one side of the result.
        static string Sides(TeamResult side)
        {
            if (side == null)
                return "none";
            string outcome = side.outcome == TeamResult.Won ? "won" : side.outcome == TeamResult.Lost ? "lost" : "open";
            string names = "";
            foreach (PlayerStatsRecord line in side.members)
                names += (names == "" ? "" : ", ") + line.name;
            return outcome + ", " + side.members.Count + " player(s) (" + names + "), score " + side.value1 + ", " + side.value2 + " point(s)";
        }

        // Mid-match, the online HUD's Board (control 21) shows the two team boards in the result
        // dialog's local form (Team-Board.png), which its Close shuts; the match goes on beneath.
        IEnumerator TheBoards()
        {
            GameObject board = HudControl(BoardControl);
            Vector2 at;
            if (board == null || !BotScreen.CentreOf(board, out at) || VersusResultDialog.Open != null)
            {
                FlowLog.Write("versus: no Board on the HUD");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            float until = Time.time + BoardSeconds;
            while (VersusResultDialog.Open == null && Time.time < until)
                yield return null;
            var dialog = VersusResultDialog.Open == null ? null : VersusResultDialog.Open.GetComponent<VersusResultDialog>();
            if (dialog == null || VersusResultDialog.Mode != VersusResultDialog.LocalEnd)
            {
                FlowLog.Write(dialog == null ? "versus: Board showed no boards" : "versus: the result came before the boards");
                yield break;
            }
            FlowLog.Write("versus: the HUD's Board shows the boards in mode " + VersusResultDialog.Mode + ": team A " + Sides(VersusResultDialog.ResultA)
                          + "; team B " + Sides(VersusResultDialog.ResultB));
            yield return null;
            yield return null;
            Application.CaptureScreenshot(BoardShot);
            yield return null;
            if (dialog.CloseButton == null || !BotScreen.CentreOf(dialog.CloseButton, out at))
            {
                FlowLog.Write("versus: no Close on the boards");
                yield break;
            }
            tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            until = Time.time + BoardSeconds;
            while (VersusResultDialog.Open != null && VersusResultDialog.Mode == VersusResultDialog.LocalEnd && Time.time < until)
                yield return null;
            FlowLog.Write(VersusResultDialog.Open == null ? "versus: the boards' Close shuts them over the match" : "versus: the boards stayed open");
        }

        public const string BoardShot = "Team-Board.png";
        const int BoardControl = 21;
        const float BoardSeconds = 3f;

        // The online HUD's Hold (control 15) holds the view still while it is down: a look drag
        // with Hold held under one thumb turns nothing, the same drag once it is let go turns the
        // view. The drag's span over the right half, in canvas points, as the newcomer's look.
        IEnumerator TheHold()
        {
            GameObject hold = HudControl(HoldControl);
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            Vector2 at;
            if (hold == null || view == null || BotGestures.Desktop || !BotScreen.CentreOf(hold, out at))
            {
                FlowLog.Write("versus: no Hold on the HUD");
                yield break;
            }
            BotGestures.Down(0, at);
            yield return null;
            yield return null;
            float held = 0f;
            IEnumerator drag = LookDrag(view, turned => held = turned);
            while (drag.MoveNext())
                yield return drag.Current;
            BotGestures.Up(0, at);
            yield return null;
            yield return null;
            float free = 0f;
            drag = LookDrag(view, turned => free = turned);
            while (drag.MoveNext())
                yield return drag.Current;
            FlowLog.Write("versus: the HUD's Hold holds the view: a look drag turned it " + held.ToString("0.0") + " degrees while Hold was down, "
                          + free.ToString("0.0") + " after");
            if (Mathf.Abs(held) > HeldTurn || Mathf.Abs(free) < FreeTurn)
                Failed("Hold did not hold the view");
        }

        // The look finger's drag over the right half; the yaw it turned, to the callback.
        static IEnumerator LookDrag(FirstPersonCamera view, System.Action<float> turned)
        {
            float before = view.yaw;
            IEnumerator drag = BotGestures.Drag(StickWalk.LookFinger, BotInput.Canvas(HoldLookFrom.x, HoldLookFrom.y),
                                                BotInput.Canvas(HoldLookTo.x, HoldLookTo.y), HoldDragSeconds);
            while (drag.MoveNext())
                yield return drag.Current;
            turned(Mathf.DeltaAngle(before, view.yaw));
        }

        const int HoldControl = 15;
        static readonly Vector2 HoldLookFrom = new Vector2(560f, 300f), HoldLookTo = new Vector2(760f, 300f);
        const float HoldDragSeconds = 0.5f;
        // Degrees: held, the drag turns the view no more than this; let go, at least that.
        const float HeldTurn = 0.5f;
        const float FreeTurn = 5f;

        // The HUD's button of a control, or null.
        static GameObject HudControl(int control)
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud == null || hud.ControlPanel == null)
                return null;
            foreach (HudControlButton button in hud.ControlPanel.GetComponentsInChildren<HudControlButton>(true))
                if (button.control == control)
                    return button.gameObject;
            return null;
        }

        // The team match: the first point a side owns, shot.
        IEnumerator PointTaken(GameApp app)
        {
            TeamState points = app.teamState;
            TargetPointInfo owned = null;
            while (owned == null)
            {
                if (points != null)
                    foreach (var entry in points.points)
                    {
                        byte start;
                        if (entry.Value.State != 0 && !(startOwners.TryGetValue(entry.Key, out start) && start == entry.Value.State))
                            owned = entry.Value;
                    }
                if (Late("no point taken"))
                    yield break;
                yield return null;
            }
            foreach (var entry in points.points)
                if (entry.Value == owned)
                    FlowLog.Write("versus: point " + entry.Key + " taken by team " + (owned.State == 1 ? "A" : "B"));
            yield return null;
            yield return null;
            Application.CaptureScreenshot(PointShot);
        }
    }
}
