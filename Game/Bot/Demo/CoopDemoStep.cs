using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's co-op leg (setting demo.coop 1, scripts/play's co-op pass): in the first level
    // the game menu's Co-op opens the lobby, which logs in; its Create, the name field cleared and
    // the room's name typed, and Create again make a room, which the lobby starts. The server's
    // demo peer joins it and enters the level beside the hero once the hero has. Every second the
    // peer's place is told in a flow line, and a few seconds in a screenshot shows the two, another
    // the summon the peer places beside its walk (CoopSummonShot); with
    // demo.coop.kinds she then meets the kinds the peer decides for (CoopKindsVisit) and the level's
    // other foes, which it decides for too (CoopFoesVisit), her hits on them answered (the ranged
    // zone's last of all, which the peer then leaves to her client to decide); then the hero
    // walks into the spawn area and fires at an enemy, whose health is the server's answer, then
    // takes the quests the level's character offers, walks over an explore spot and into the
    // ambush, whose trooper's fall takes the character's chain on. All of it by touches; it
    // outlives the level loads it waits through. The peer aims upwards as it walks, and its figure
    // bends to it.
    public sealed class CoopDemoStep : MonoBehaviour
    {
        public const float TimeoutSeconds = 30f;
        // Seconds of the peer's walk that are told, and the first the screenshot may be taken at:
        // from then on in the first frame the peer stands ahead in the middle of the hero's view
        // (its walk starts only once the hero's first pose reaches the server; until then it
        // stands in the hero's own place, out of view), else at the last told second.
        public const int ToldSeconds = 8;
        public const int ShotSecond = 3;
        // Metres ahead of the camera, and the middle of the view's width, left free by the HUD.
        public const float ShotDepth = 3f;
        public const float ShotMiddle = 0.1f;
        public const string ShotName = "Coop-Peer.png";
        public const string RoomName = "Coop Room";
        // Metres the hero walks forward in the room's level, and within which a walk's point counts
        // as reached; where she walks to meet the enemies.
        public const float StepForward = 2f;
        public const float StepReach = 0.5f;
        public static readonly Vector3 SpawnArea = new Vector3(0f, 0f, 14f);
        public const float SpawnReach = 1.5f;

        // Set on the carrier the launch's step makes; the launch's own step only decides.
        public bool carrier;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoop, "0") == "1"; }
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
                var go = new GameObject("CoopDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<CoopDemoStep>().carrier = true;
            }
            enabled = false;
        }

        internal static RemotePlayer ShownFigure(WorldState world)
        {
            foreach (Player p in world.players)
            {
                var remote = p as RemotePlayer;
                if (remote != null && remote.gameObject != null && remote.gameObject.activeSelf && remote.IsInLocalScene())
                    return remote;
            }
            return null;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            // The wave-stage leg makes its room once the hub's map has launched the stage.
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null
                   || (CoopStageLeave.Enabled && Application.loadedLevelName != StageDemoStep.Chosen))
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            WorldState world = app.GetWorldState();
            StickWalk thumbs = gameObject.AddComponent<StickWalk>();
            int balance = app.profile.GetValue();
            IEnumerator open = OnlineTaps.Lobby();
            while (open.MoveNext())
                yield return open.Current;
            IEnumerator made = MakeRoom(since);
            while (made.MoveNext())
                yield return made.Current;
            if (GameFlags.Instance.roomId == -1)
            {
                Fail("no room made");
                yield break;
            }
            bool plain = !OnAVisit;
            // The lobby's session is told by the co-op leg, whose server grants the Mithril.
            if (plain && !TellTheLobbySession(balance))
                yield break;
            FlowLog.Write("co-op: room \"" + GameFlags.Instance.roomName + "\" made in " + Application.loadedLevelName + ", starting");
            // Heard from before the level starts: the room's company, the server's asking her, the
            // room's maker, to lay out its explore group as it starts (168), and the end of the peer's
            // summon (175), which may come long before the leg's last step waits for it.
            RepliesHeard heard = plain ? RepliesHeard.Begin() : null;
            CoopCompanyWatch companyWatch = plain ? CoopCompanyWatch.Begin(heard) : null;
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("the room's level did not start");
                    yield break;
                }
                yield return null;
            }
            // A few steps forward: the hero's pose tells the server where the peer walks beside.
            LocalHero hero = world.LocalPlayer;
            if (hero != null && hero.transform != null)
                thumbs.WalkTo(hero.Position + hero.transform.forward * StepForward, StepReach);
            RemotePlayer figure = null;
            while ((figure = ShownFigure(world)) == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("no peer beside the hero");
                    yield break;
                }
                yield return null;
            }
            string name = figure.data.record.name;
            FlowLog.Write("co-op: " + name + " entered " + Application.loadedLevelName + " beside the hero at " + Place(world.LocalPlayer));
            if (CoopStageLeave.Enabled)
            {
                string unbegun = null;
                IEnumerator stage = CoopStageLeave.Play(why => unbegun = why);
                while (stage.MoveNext())
                    yield return stage.Current;
                Finish(unbegun);
                yield break;
            }
            if (ArenaEnabled)
            {
                IEnumerator waves = OnlineWaves(since);
                while (waves.MoveNext())
                    yield return waves.Current;
                yield break;
            }
            if (CoopDropVisit.Enabled)
            {
                string why = "";
                IEnumerator dropped = CoopDropVisit.Dropped(app, w => why = w);
                while (dropped.MoveNext())
                    yield return dropped.Current;
                Finish(why);
                yield break;
            }
            if (HomeDemoStep.CoopEnabled)
            {
                HomeDemoStep home = HomeDemoStep.Online(gameObject, thumbs);
                while (!home.Over)
                    yield return null;
                Finish(home.Failure);
                yield break;
            }
            IEnumerator marks = TellTheMarks(world, figure, since);
            while (marks.MoveNext())
                yield return marks.Current;
            if (!figure.readyFlag)
                yield break;
            if (CoopBossVisit.Enabled)
            {
                bool over = false;
                string why = null;
                StartCoroutine(CoopBossVisit.Encounter(world, thumbs, figure, w => { why = w; over = true; }));
                while (!over)
                    yield return null;
                if (why != null)
                    Fail(why);
                else
                    End();
                yield break;
            }
            bool toldAim = false, shot = false, summonShot = false;
            SummonAlly peerSummon = null;
            for (int second = 0; second < ToldSeconds; ++second)
            {
                float until = Time.time + 1f;
                while (Time.time < until)
                {
                    // One picture a frame: the peer's first, the summon's in another frame.
                    SummonAlly summon = summonShot ? null : CoopSummonShot.RemoteCopy();
                    if (!shot && second + 1 >= ShotSecond && Ahead(figure))
                        shot = Shoot(figure, name);
                    else if (summon != null && CoopSummonShot.InClearView(summon))
                    {
                        CoopSummonShot.Shoot(summon);
                        summonShot = true;
                        peerSummon = summon;
                    }
                    yield return null;
                }
                if (world.FindUnitById(figure.playerId) != figure)
                {
                    Fail(name + " left");
                    yield break;
                }
                FlowLog.Write("co-op: " + name + " at " + Place(figure));
                if (!toldAim && figure.aimAngle > 1f)
                {
                    toldAim = true;
                    FlowLog.Write("co-op: " + name + " aims " + Mathf.RoundToInt(figure.aimAngle) + " degrees up, its upper body bent");
                }
                if (!shot && second + 1 == ToldSeconds)
                    shot = Shoot(figure, name);
            }
            IEnumerator settle = HudLint.Settle();
            while (settle.MoveNext())
                yield return settle.Current;
            if (HudLint.Check("co-op").Count > 0)
            {
                Fail("the co-op HUD's lint found something");
                yield break;
            }
            IEnumerator marker = Marker(world.LocalPlayer, name);
            while (marker.MoveNext())
                yield return marker.Current;
            IEnumerator swap = SwapAndBack(world.LocalPlayer);
            while (swap.MoveNext())
                yield return swap.Current;
            // The peer's summon (demo-summon) stands in the middle of its walk.
            if (!summonShot)
            {
                IEnumerator arrival = CoopSummonShot.Await(seen => peerSummon = seen);
                while (arrival.MoveNext())
                    yield return arrival.Current;
                if (peerSummon == null)
                    FlowLog.Write("co-op: no summon of " + name + " beside the hero");
            }
            IEnumerator standing = AwaitStanding(figure, name);
            while (standing.MoveNext())
                yield return standing.Current;
            IEnumerator company = companyWatch.Tell(figure, name);
            while (company.MoveNext())
                yield return company.Current;
            bool done = false;
            string failure = null;
            if (CoopKindsVisit.Enabled)
            {
                StartCoroutine(CoopFoesVisit.AfterKinds(world, thumbs, why => { failure = why; done = true; }));
                while (!done)
                    yield return null;
                if (failure != null)
                {
                    Fail(failure);
                    yield break;
                }
                done = false;
            }
            StartCoroutine(HitThenDecline(world, thumbs, name, why => { failure = why; done = true; }));
            while (!done)
                yield return null;
            if (failure != null)
            {
                Fail(failure);
                yield break;
            }
            // The farmer's quests come before the spot and the ambush: his trooper quest opens the
            // ambush, and its kill there takes the chain on to the relic quest online.
            IEnumerator offers = TakeOffers(thumbs);
            while (offers.MoveNext())
                yield return offers.Current;
            done = false;
            StartCoroutine(TakeSpot(world, thumbs, why => { failure = why; done = true; }));
            while (!done)
                yield return null;
            if (failure == null)
            {
                done = false;
                StartCoroutine(Ambush(thumbs, why => { failure = why; done = true; }));
                while (!done)
                    yield return null;
            }
            if (failure == null)
            {
                done = false;
                StartCoroutine(CoopDropTake.Take(world, thumbs, why => { failure = why; done = true; }));
                while (!done)
                    yield return null;
            }
            if (failure == null)
            {
                done = false;
                StartCoroutine(CoopChestVisit.Open(world, thumbs, why => { failure = why; done = true; }));
                while (!done)
                    yield return null;
            }
            if (failure == null)
            {
                done = false;
                StartCoroutine(CoopHandIn.HandIn(world, thumbs, why => { failure = why; done = true; }));
                while (!done)
                    yield return null;
            }
            if (failure != null)
            {
                Fail(failure);
                yield break;
            }
            IEnumerator summonEnd = CoopSummonShot.AwaitEnd(peerSummon, heard);
            while (summonEnd.MoveNext())
                yield return summonEnd.Current;
            heard.End();
            if (!heard.Heard(CoopSummonShot.EndReply))
            {
                Fail("no word of the peer's summon's end (" + CoopSummonShot.EndReply + ") in " + CoopSummonShot.EndSeconds + " s");
                yield break;
            }
            if (!heard.Heard(ExploreLayoutReply))
            {
                Fail("the server never asked her to lay out the explore group (" + ExploreLayoutReply + ")");
                yield break;
            }
            FlowLog.Write("co-op: the server asked her to lay out the explore group (" + ExploreLayoutReply + ") and she answered with its states");
            if (CoopKindsVisit.Enabled)
            {
                done = false;
                StartCoroutine(CoopFoesVisit.Handed(world, thumbs, why => { failure = why; done = true; }));
                while (!done)
                    yield return null;
                if (failure != null)
                {
                    Fail(failure);
                    yield break;
                }
            }
            End();
        }

        // The peer tells its standing on the server's clock, which a headless run's frames may
        // outpace: its level, grade and combat attributes are waited for in real seconds.
        static IEnumerator AwaitStanding(RemotePlayer figure, string name)
        {
            float until = Time.realtimeSinceStartup + StandingSeconds;
            while (Time.realtimeSinceStartup < until && (figure.data == null || figure.data.record.level <= 1 || figure.Attributes[0] == 0))
                yield return null;
            if (figure.data == null || figure.data.record.level <= 1 || figure.Attributes[0] == 0)
            {
                FlowLog.Write("co-op: no standing of " + name + " told");
                yield break;
            }
            Transform emblem = figure.transform == null ? null : figure.transform.Find(GameLiterals.Hero.GradeEmblemName);
            FlowLog.Write("co-op: " + name + " at level " + figure.data.record.level + ", grade " + figure.Grade + " (tier " + figure.GradeTier +
                          "), its attributes " + string.Join(" ", figure.Attributes)
                          + (emblem != null ? ", its grade's emblem " + (emblem.position.y - figure.Position.y).ToString("0.0") + " m above it"
                                            : ", no grade emblem over it"));
        }

        const float StandingSeconds = 10f;

        // Between fights she takes her second weapon in hand by the HUD's weapon buttons and then
        // her first again, as a player trying one out does: the room hears each draw (111).
        static IEnumerator SwapAndBack(LocalHero hero)
        {
            if (hero == null || hero.items.Count < 2 || hero.items[0] == null || hero.items[1] == null)
            {
                FlowLog.Write("co-op: no second weapon to draw");
                yield break;
            }
            var drawn = new List<string>();
            for (int place = 1; place >= 0; --place)
            {
                // The buttons show the weapons not in hand, in the HUD's order: tried in turn.
                for (int control = FirstWeaponButton; control < FirstWeaponButton + 3 && hero.currentWeapon != hero.items[place]; ++control)
                {
                    // The buttons' order follows the hand on the HUD's next refresh after a switch.
                    for (int i = 0; i < SwapFrames && !HudFollowsHand(hero); ++i)
                        yield return null;
                    IEnumerator tap = EquipDemoStep.TapHud(control);
                    while (tap.MoveNext())
                        yield return tap.Current;
                    // The HUD's buttons follow the weapon in hand once the swap, its stow and its
                    // draw, has settled.
                    for (int i = 0; i < SwapFrames && (hero.state == Player.WeaponSwapState || hero.state == Player.WeaponSwapEndState) || i < SettleFrames; ++i)
                        yield return null;
                }
                drawn.Add(hero.currentWeapon == hero.items[place] ? hero.HeldModel : "nothing");
            }
            FlowLog.Write("co-op: the HUD's weapon buttons draw her weapons in turn, the room told of each: " + string.Join(", then ", drawn.ToArray()));
        }

        static bool HudFollowsHand(LocalHero hero)
        {
            UserStateHUD hud = UserStateHUD.Instance;
            return hud == null || hud.WeaponSlotOrder[0] == hero.items.IndexOf(hero.currentWeapon);
        }

        // The HUD's first weapon button's control; the next two follow it.
        const int FirstWeaponButton = 9;
        const int SwapFrames = 240, SettleFrames = 30;

        // Beside the peer she taps the HUD's Marker: online her sweep tells the server (200 without
        // a payload, the marker, which nobody else hears as her going down), and it ends with its
        // clip.
        static IEnumerator Marker(LocalHero hero, string peer)
        {
            float since = Time.realtimeSinceStartup;
            GameHudRoot root;
            Vector2 at;
            while (hero == null || hero.state != Player.IdleState || (root = GameHudRoot.Instance) == null || root.ControlPanel == null
                   || !BotScreen.CentreOf(root.ControlPanel.Button8, out at))
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    FlowLog.Write("co-op: no Marker to tap beside " + peer);
                    yield break;
                }
                yield return null;
            }
            IEnumerator tap = BotGestures.Tap(at);
            bool swept = false;
            while (tap.MoveNext())
            {
                yield return tap.Current;
                swept |= hero.state == Player.MarkerState;
            }
            if (!swept)
            {
                FlowLog.Write("co-op: the Marker's tap started no sweep");
                yield break;
            }
            FlowLog.Write("co-op: the Marker tapped beside " + peer + ": the hero sweeps online, the server told");
            while (hero.state == Player.MarkerState && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            FlowLog.Write("co-op: the marker's sweep ended, the hero " + (hero.state == Player.IdleState ? "back on the move" : "in " + hero.state.GetType().Name));
        }

        // The server's answer to her fire, then the peer's invitation that follows it.
        static IEnumerator HitThenDecline(WorldState world, StickWalk thumbs, string peer, System.Action<string> done)
        {
            string failure = null;
            IEnumerator hit = ServerHit(world, thumbs, why => failure = why);
            while (hit.MoveNext())
                yield return hit.Current;
            if (failure != null)
            {
                done(failure);
                yield break;
            }
            IEnumerator decline = DeclineInvitation(peer, done);
            while (decline.MoveNext())
                yield return decline.Current;
        }

        // Frames the question is left on the screen before the finger answers it.
        const int InviteSettleFrames = 30;

        // Once her hit is answered the peer invites the room back to the return scene, as a player
        // pressing the return key does (the server's demo-invite): the question shows, as she can
        // take an invitation, and her finger declines it; the server closes the invitation.
        static IEnumerator DeclineInvitation(string peer, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            MessageBoxPanel question;
            while ((question = Question()) == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    done("no invitation from " + peer);
                    yield break;
                }
                yield return null;
            }
            for (int i = 0; i < InviteSettleFrames; ++i)
                yield return null;
            GameObject no = DefeatDemoStep.ButtonOf(question, 1);
            Vector2 at;
            if (no == null || !BotScreen.CentreOf(no, out at))
            {
                done("the invitation's question has no No");
                yield break;
            }
            FlowLog.Write("co-op: " + peer + " invites the room back: \"" + question.Label.text + "\", declined");
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            while (Question() != null || hero != null && hero.controller != null && hero.controller.InviteBusy)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    done("the declined invitation did not close");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("co-op: the server closed the invitation, the hero free to take the next");
            done(null);
        }

        internal static MessageBoxPanel Question()
        {
            MessageBoxPanel shown = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return shown != null && shown.gameObject.activeInHierarchy && shown.MessageId == InvitationHandler.QuestionBox ? shown : null;
        }

        // With the kinds' or the boss's visit the leg waits on the server's clock: it ends the run itself, and
        // its input's quit only bounds it.
        void End()
        {
            if (CoopKindsVisit.Enabled || OnAVisit)
                Application.Quit();
            Destroy(gameObject);
        }

        static bool ArenaEnabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopArena, "0") == "1"; }
        }

        // A leg whose room goes elsewhere than the plain co-op leg's errands: the Arena's waves, the
        // map stage's leave, the boss's or the drop's visit, the home's.
        static bool OnAVisit
        {
            get { return ArenaEnabled || CoopStageLeave.Enabled || CoopBossVisit.Enabled || CoopDropVisit.Enabled || HomeDemoStep.CoopEnabled; }
        }

        // In the Arena the room's waves run online: the first wave's first enemy waits for the
        // server's word on it, which says it starts anew with her client deciding (137); the leg
        // tells both, then it ends.
        IEnumerator OnlineWaves(float since)
        {
            System.Action<NetReply> previous = NetworkLink.DispatchTrace;
            EnemyGroupResetResponse word = null;
            NetworkLink.DispatchTrace = reply =>
            {
                if (previous != null)
                    previous(reply);
                var reset = reply as EnemyGroupResetResponse;
                if (reset != null && reset.single && word == null)
                    word = reset;
            };
            BattleWaveManager waves;
            bool asked = false;
            while (word == null)
            {
                if (!asked && (waves = BattleWaveManager.Instance) != null && waves.PendingCount != 0)
                {
                    asked = true;
                    FlowLog.Write("co-op: wave " + waves.waveNumber + " of " + Application.loadedLevelName + " online: its first enemy asked of the server, "
                                  + waves.PendingCount + " waiting for its word");
                }
                if (Time.realtimeSinceStartup - since > 2f * TimeoutSeconds)
                {
                    NetworkLink.DispatchTrace = previous;
                    Fail(asked ? "no word from the server on the wave's first enemy" : "no wave of " + Application.loadedLevelName + " asked the server for an enemy");
                    yield break;
                }
                yield return null;
            }
            NetworkLink.DispatchTrace = previous;
            yield return null;
            Enemy first = GameApp.Instance.GetWorldState().GetCurrentSceneEntry(word.groupKey, word.slotKey);
            FlowLog.Write("co-op: the server's word on wave enemy " + word.groupKey + "/" + word.slotKey + ": it starts anew"
                          + (first != null && first.IsAuthority ? ", the hero's client deciding" : ""));
            if (CoopArmsWatch.Enabled)
            {
                bool failed = false;
                IEnumerator arms = CoopArmsWatch.Watch(GameApp.Instance.GetWorldState(), why => { failed = true; Fail(why); });
                while (arms.MoveNext())
                    yield return arms.Current;
                if (failed)
                    yield break;
            }
            if (CoopAgainVisit.Enabled)
            {
                string failure = null;
                RemotePlayer figure = ShownFigure(GameApp.Instance.GetWorldState());
                if (figure == null)
                {
                    Fail("no peer beside the hero before the battle's second start");
                    yield break;
                }
                IEnumerator again = CoopAgainVisit.Play(GetComponent<StickWalk>(), figure, why => failure = why);
                while (again.MoveNext())
                    yield return again.Current;
                if (failure != null)
                {
                    Fail(failure);
                    yield break;
                }
            }
            End();
        }

        public const string AmbushZoneName = "AmbushZone";
        public const string AmbushShot = "Coop-Ambush.png";
        // On the way from the explore group to the ambush, clear of the level's crates and of the
        // boss area's corner, whose trigger would begin the encounter.
        public static readonly Vector3[] AmbushWay = { new Vector3(-11f, 0f, -9.5f), new Vector3(-10f, 0f, -4f) };
        public const string SpotName = "ExploreGroup_1/Spot_0";
        public const byte SpotGroup = 1;
        // The farmer's chain: its trooper quest, and the relic quest that follows it once done.
        public const int ChainedFirst = 3;
        public const int ChainedNext = 4;

        // The relic quest shows the explore group's first spot, as the leader laid it out: from
        // the farmer she walks round his zone and over it by the stick, and its machine takes the
        // relic, the world state recording the spot.
        static IEnumerator TakeSpot(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            GameObject go = GameObject.Find(SpotName);
            ExploreItem spot = go == null ? null : go.GetComponent<ExploreItem>();
            LocalHero hero = world.LocalPlayer;
            // The spot shows once the room's answer to the quest has come back, which a loaded
            // machine may take a while over.
            while (spot != null && spot.content != null && !spot.content.activeSelf && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            if (spot == null || spot.content == null || !spot.content.activeSelf || hero == null)
            {
                done("no explore spot shown for the room's relic quest");
                yield break;
            }
            since = Time.realtimeSinceStartup;
            thumbs.WalkAlong(ExploreDemoStep.RoundTheNpc(hero.Position, go.transform.position), SpawnReach);
            ExploreItemStatesInfo state;
            while ((state = Recorded(world, spot.index)) == null || state.state == ExploreItemStates.Open)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    thumbs.Stop();
                    done("the explore spot was not taken");
                    yield break;
                }
                yield return null;
            }
            thumbs.Stop();
            FlowLog.Write("co-op: the hero took explore spot " + spot.index + " of group " + SpotGroup + ": recorded " + state.state);
            done(null);
        }

        // Once the trooper quest's kill is counted, the chain's relic quest follows (the room hears
        // of it, 191); held with the relic she carries, it is done at once.
        static IEnumerator NextOfTheChain(float since)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            while (!Follows(log) && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            if (!Follows(log))
                FlowLog.Write("co-op: no next quest of the chain: quest " + ChainedFirst + (log.IsCompleted(ChainedFirst) ? " done" : " under way"));
            else
                FlowLog.Write("co-op: the chain's next quest " + ChainedNext + " follows"
                              + (log.IsCompleted(ChainedNext) ? ", done at once with the relic she carries" : ""));
        }

        static bool Follows(QuestLog log)
        {
            return log.IsActive(ChainedNext) || log.IsCompleted(ChainedNext);
        }

        // The spot's state as the world state records it, read without making any record.
        static ExploreItemStatesInfo Recorded(WorldState world, byte index)
        {
            CityInfo city;
            SceneInfo scene;
            ExploreItemBlockInfo block;
            ExploreItemStatesInfo state;
            if (world.cities.TryGetValue(GameApp.Instance.playerData.currentArea, out city) && city.scenes.TryGetValue(world.levelId, out scene)
                && scene.exploreBlocks.TryGetValue(SpotGroup, out block) && block.items.TryGetValue(index, out state))
                return state;
            return null;
        }

        // The farmer's trooper quest opens the level's ambush: she walks into its zone by the stick,
        // the roster asks the server what exists, and its first trooper comes into play once the
        // server has confirmed it.
        static IEnumerator Ambush(StickWalk thumbs, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            GameObject zone = GameObject.Find(AmbushZoneName);
            var roster = (EnemyRoster)Object.FindObjectOfType(typeof(EnemyRoster));
            if (zone == null || roster == null)
            {
                done("no ambush in " + Application.loadedLevelName);
                yield break;
            }
            thumbs.WalkAlong(new[] { AmbushWay[0], AmbushWay[1], zone.transform.position }, SpawnReach);
            while (!roster.routineRunning)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    thumbs.Stop();
                    done("the ambush did not open for the trooper quest");
                    yield break;
                }
                yield return null;
            }
            thumbs.Stop();
            FlowLog.Write("co-op: the ambush " + roster.name + " opens for the trooper quest");
            while (roster.activeEnemies == null || roster.activeEnemies.Count == 0)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    done("no trooper of the ambush confirmed");
                    yield break;
                }
                yield return null;
            }
            Enemy first = roster.activeEnemies[0];
            FlowLog.Write("co-op: the ambush's trooper " + first.GroupId + "/" + first.memberIndex + " in play, confirmed by the server");
            yield return null;
            Application.CaptureScreenshot(AmbushShot);
            // She fights it on her thumbs until it falls: its health is the server's answer. Her
            // save stands a few points short of her next level, which the kill's share takes her
            // over, the room told (189).
            PlayerData data = GameApp.Instance.playerData;
            int level = data.record.level, experience = data.GetExperience();
            var fighter = new Fighter(thumbs, null, false);
            while (first.Health > 0 && Time.realtimeSinceStartup - since <= TimeoutSeconds)
            {
                fighter.Fight(float.MaxValue, roster.groupId);
                yield return null;
            }
            fighter.Stop();
            FlowLog.Write("co-op: the ambush's trooper " + first.GroupId + "/" + first.memberIndex
                          + (first.Health > 0 ? " still stands at " + first.Health : " falls")
                          + (data.record.level > level ? "; her experience " + experience + " -> " + data.GetExperience() + " takes her from level " + level
                                                         + " to " + data.record.level + (GameApp.Instance.netSession.IsOnline() ? " online" : " offline")
                                                       : "; her level stays " + level + " at " + data.GetExperience() + " experience"));
            if (first.Health <= 0)
            {
                IEnumerator next = NextOfTheChain(since);
                while (next.MoveNext())
                    yield return next.Current;
            }
            done(null);
        }

        // Then she walks up to the level's character while it offers quests and takes them in its
        // talk (OfferTalk), online: the room hears of her quests and of the chain she follows.
        IEnumerator TakeOffers(StickWalk thumbs)
        {
            float since = Time.realtimeSinceStartup;
            GameObject character = OfferTalk.CharacterWithAnOffer();
            if (character == null)
                yield break;
            FlowLog.Write("co-op: walking to " + character.name + " for its quests");
            thumbs.WalkTo(character.transform.position, HubDemoWalk.BodyReach);
            while (OfferTalk.CharacterWithAnOffer() != null || InTalk())
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("the talk with " + character.name + " did not end");
                    yield break;
                }
                // The screen settles (its menus slide in) before she looks where to tap. Taken, a
                // talk that opens again as she stands there is left.
                for (int i = 0; i < TalkTapFrames && InTalk(); ++i)
                    yield return null;
                Vector2 at;
                NpcTalkScreen talk = NpcTalkScreen.Current;
                if (OfferTalk.CharacterWithAnOffer() != null ? OfferTalk.NextTap(out at) : talk != null && OfferTalk.LeaveTap(talk, out at))
                {
                    IEnumerator tap = BotGestures.Tap(at);
                    while (tap.MoveNext())
                        yield return tap.Current;
                }
                yield return null;
            }
            FlowLog.Write("co-op: " + GameApp.Instance.playerData.questLog.active.Count + " quests under way, chain "
                          + GameApp.Instance.playerData.record.trackedChain + " followed and shared");
            IEnumerator follow = FollowInJournal(thumbs, character);
            while (follow.MoveNext())
                yield return follow.Current;
            IEnumerator quest = QuestTap();
            while (quest.MoveNext())
                yield return quest.Current;
        }

        // The HUD's Quest, control 19, tapped in the room: the summary it reads is the room's
        // shared chain's, not her own tracked one's, and the tracker flashes again.
        static IEnumerator QuestTap()
        {
            GameFlags flags = GameFlags.Instance;
            if (!GameApp.Instance.netSession.IsOnline() || !flags.shareQuestChain)
            {
                FlowLog.Write("co-op: the room follows no shared chain of hers: no Quest tapped");
                yield break;
            }
            GameObject button = OnlineTaps.HudButton(QuestControl);
            if (button == null || !button.activeInHierarchy)
            {
                FlowLog.Write("co-op: no HUD Quest button to tap");
                yield break;
            }
            IEnumerator tap = EquipDemoStep.TapHud(QuestControl);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i < SettleFrames; ++i)
                yield return null;
            QuestLog log = GameApp.Instance.playerData.questLog;
            FlowLog.Write("co-op: the HUD's Quest tapped online, the room's shared chain " + flags.sharedChain + " read (her own tracked "
                          + GameApp.Instance.playerData.record.trackedChain + "): quest "
                          + (log.current != null && log.current.quest != null ? log.current.quest.id.ToString() : "none") + " current of "
                          + log.active.Count + " under way");
        }

        const int QuestControl = 19;

        // Then she follows the other quest she took by the quest journal, as a player picks the
        // quest the room follows: out of the character's zone and back into it, the quests topic,
        // the dialog's journal tab, the quest's entry, and the journal's Close once the room has
        // answered while it is open: the peer goes along with the chain she leads (the server's
        // demo-chain), its quests and its chain shown on the journal as they come.
        IEnumerator FollowInJournal(StickWalk thumbs, GameObject character)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            CharacterRecord record = GameApp.Instance.playerData.record;
            QuestState other = null;
            foreach (QuestState state in log.active)
                if (state.quest.chainId != record.trackedChain)
                    other = state;
            if (other == null)
                yield break;
            // The character's zone often sees her again as the last talk ends: that talk serves;
            // else, or when a talk closes before its journal is reached, she steps out of the zone
            // and back in.
            int until = Time.frameCount + JournalFrames, idle = 0;
            // The peer's quests as her tap follows the quest: the room's answer tells them anew
            // (154), then its chain (160), a few frames before her Close.
            QuestLog peerLog = PeerLog();
            QuestState before = null;
            bool followed = false, answered = false, told = false;
            int answeredAt = 0;
            while (record.trackedChain != other.quest.chainId || InTalk())
            {
                if (Time.frameCount > until)
                {
                    Fail("the journal did not follow quest " + other.questId);
                    yield break;
                }
                if (!InTalk())
                {
                    if (!thumbs.Walking && ++idle > TalkTapFrames)
                    {
                        idle = 0;
                        IEnumerator again = StepOutAndBack(thumbs, character, until);
                        while (again.MoveNext())
                            yield return again.Current;
                    }
                    yield return null;
                    continue;
                }
                idle = 0;
                // Her thumb leaves the stick while a screen is up: a player taps with it.
                if (thumbs.Walking)
                    thumbs.Stop();
                for (int i = 0; i < TalkTapFrames && InTalk(); ++i)
                    yield return null;
                QuestJournalPanel journal = OfferTalk.Journal();
                bool shown = journal != null && journal.gameObject.activeInHierarchy;
                if (shown && !followed)
                {
                    if (record.trackedChain == other.quest.chainId)
                        followed = true;
                    else
                        before = FirstState(peerLog);
                }
                if (followed && !answered && FirstState(peerLog) != before)
                {
                    answered = true;
                    answeredAt = Time.frameCount;
                }
                bool close = answered && Time.frameCount - answeredAt >= AnswerFrames;
                if (close && shown && !told)
                {
                    told = true;
                    TellTheRoomsAnswer(journal, other);
                }
                Vector2 at;
                if ((!followed || close || !shown) && JournalTap(other.questId, followed, out at))
                {
                    IEnumerator tap = BotGestures.Tap(at);
                    while (tap.MoveNext())
                        yield return tap.Current;
                }
                yield return null;
            }
            if (!told)
            {
                Fail("the room did not answer the journal's quest " + other.questId + " while it was open");
                yield break;
            }
            FlowLog.Write("co-op: the journal's quest " + other.questId + " followed: chain " + record.trackedChain + ", the room's "
                          + GameFlags.Instance.sharedChain);
        }

        // The co-op peer's copy of its quest log, or null.
        static QuestLog PeerLog()
        {
            foreach (Player p in GameApp.Instance.worldState.players)
                if (p is RemotePlayer && p.data != null)
                    return p.data.questLog;
            return null;
        }

        static QuestState FirstState(QuestLog log)
        {
            return log != null && log.active.Count > 0 ? log.active[0] : null;
        }

        // Frames between the room's quests and her Close: its chain comes in the same burst.
        const int AnswerFrames = 10;

        // The room's answer as the open journal shows it: the party's markers on the followed
        // entry and which entry holds the room's chain.
        static void TellTheRoomsAnswer(QuestJournalPanel journal, QuestState followed)
        {
            QuestJournalItem entry = journal.Entry(followed.questId);
            var carriers = new List<string>();
            foreach (Player p in GameApp.Instance.worldState.players)
                if (p is RemotePlayer && p.data != null && p.data.questLog.IsActive(followed.questId))
                    carriers.Add(p.data.record.name);
            int markers = entry != null && entry.markerRoot != null ? entry.markerRoot.transform.childCount : 0;
            Transform marked = journal.trackedMark.transform.parent;
            QuestJournalItem holder = marked != null ? marked.GetComponent<QuestJournalItem>() : null;
            FlowLog.Write("co-op: the room answered the journal's quest " + followed.questId + " while it is open: "
                          + (carriers.Count > 0 ? string.Join(", ", carriers.ToArray()) + " carries it too" : "no member carries it")
                          + ", " + markers + " markers on its entry, the room's chain " + GameFlags.Instance.sharedChain + " marked at quest "
                          + (holder != null ? holder.questId.ToString() : "none"));
        }

        static IEnumerator StepOutAndBack(StickWalk thumbs, GameObject character, int until)
        {
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            if (hero == null)
                yield break;
            Vector3 away = StickWalk.Flat(hero.Position - character.transform.position);
            thumbs.WalkTo(character.transform.position + (away.sqrMagnitude > 0.01f ? away.normalized : Vector3.back) * JournalStepOut, StepReach);
            while (thumbs.Walking && !InTalk() && Time.frameCount <= until)
                yield return null;
            if (!InTalk())
                thumbs.WalkTo(character.transform.position, HubDemoWalk.BodyReach);
        }

        // The journal's next control: its tab, the quest's entry, then (followed) its Close; in the
        // talk before it, the quests topic.
        static bool JournalTap(int questId, bool followed, out Vector2 at)
        {
            if (NpcTalkScreen.Current != null)
                return OfferTalk.NextTap(out at);
            at = Vector2.zero;
            QuestJournalPanel journal = OfferTalk.Journal();
            if (journal == null)
                return false;
            if (followed || !journal.gameObject.activeInHierarchy)
                return OfferTalk.JournalCloseTap(out at);
            if (journal.listRoot == null)
                return false;
            foreach (QuestJournalItem entry in journal.listRoot.GetComponentsInChildren<QuestJournalItem>())
                if (entry.questId == questId)
                    return BotScreen.CentreOf(entry.gameObject, out at);
            return false;
        }

        // Metres out of the character's zone before she walks back in, and the frames the journal
        // may take.
        const float JournalStepOut = 6f;
        const int JournalFrames = 1500;

        static bool InTalk()
        {
            return NpcTalkScreen.Current != null || NpcDialogScreen.Instance != null;
        }

        // Frames a screen of the talk is up before her tap lands on it.
        const int TalkTapFrames = 30;

        // The lobby's own controls, as the demo's script taps them in the main demo: Create, the
        // name field emptied and the room's name typed, Create; the lobby's login comes first, and
        // its wait covers the list until it is done.
        // While the lobby pauses the game: the heartbeat went on (round trips measured), and the
        // server's Mithril for the player record (the leg's currency) came.
        bool TellTheLobbySession(int before)
        {
            NetworkSession session = NetworkSession.Instance;
            int balance = GameApp.Instance.profile.GetValue();
            if (session.rttHistoryCount == 0)
            {
                Fail("no heartbeat answered in the lobby");
                return false;
            }
            string heard = "co-op: heartbeats in the paused lobby: " + session.rttHistoryCount + " round trips, the last " + session.LastPing + " ms; ";
            // The server grants the leg's Mithril to the first player record it hears after the
            // grant is set: the level's own login may have taken it before the lobby opened.
            if (balance == before)
                FlowLog.Write(heard + "the server's Mithril for the player record came before the lobby opened");
            else
                FlowLog.Write(heard + "the server granted " + (balance - before) + " Mithril for the player record (" + before + " -> " + balance + ")");
            return true;
        }

        // The room's marks as its replies set them: the hero leads (10), the peer is ready (193).
        IEnumerator TellTheMarks(WorldState world, RemotePlayer figure, float since)
        {
            while (!figure.readyFlag && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            string name = figure.data.record.name;
            if (!figure.readyFlag)
            {
                Fail(name + " never marked ready");
                yield break;
            }
            LocalHero hero = world.LocalPlayer;
            FlowLog.Write("co-op: " + name + " marked ready; the hero " + (hero != null && hero.partyLeader ? "leads the room" : "leads no room")
                          + ", " + name + (figure.partyLeader ? " marked leader" : " unmarked") + ", the room's chain " + GameFlags.Instance.sharedChain);
        }

        // The game menu's Co-op, then the lobby's taps that make a room; the room id stays -1 when
        // none was made.
        internal static IEnumerator LobbyAndRoom(float since)
        {
            IEnumerator step = OnlineTaps.Lobby();
            while (step.MoveNext())
                yield return step.Current;
            step = MakeRoom(since);
            while (step.MoveNext())
                yield return step.Current;
        }

        internal static IEnumerator MakeRoom(float since)
        {
            CoopLobbyScreen lobby;
            while ((lobby = CoopLobbyScreen.Instance) == null || lobby.roomList == null || ScreenWait.IsShown
                   || GameApp.Instance.netSession.connectionMode != 1)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                    yield break;
                yield return null;
            }
            FlowLog.Write("co-op: the lobby opens in " + Application.loadedLevelName);
            IEnumerator step = TapWhenShown(lobby.roomList.createButton, since);
            while (step.MoveNext())
                yield return step.Current;
            RoomCreatePanel create = lobby.createPanel == null ? null : lobby.createPanel.GetComponent<RoomCreatePanel>();
            if (create == null)
                yield break;
            step = TapWhenShown(create.nameInput.gameObject, since);
            while (step.MoveNext())
                yield return step.Current;
            for (int i = create.nameInput.text.Length; i > 0; --i)
            {
                step = BotGestures.Key("backspace");
                while (step.MoveNext())
                    yield return step.Current;
            }
            step = BotGestures.Type(RoomName);
            while (step.MoveNext())
                yield return step.Current;
            step = TapWhenShown(create.createButton, since);
            while (step.MoveNext())
                yield return step.Current;
            while (GameFlags.Instance.roomId == -1 && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
        }

        internal static IEnumerator TapWhenShown(GameObject control, float since)
        {
            Vector2 at;
            while (!BotScreen.CentreOf(control, out at))
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                    yield break;
                yield return null;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
        }

        // Into the spawn area by the stick, then the hero's own fire: she holds the attack zone and
        // drags her view onto the nearest enemy of group 0 in play (Fighter), until an enemy's
        // health changes; online that health is what the server answers.
        // The demo's co-op room in the lobby ends with it too. A coroutine of its own (the engine
        // runs no nested ones): done is told null, or why it failed.
        internal static IEnumerator ServerHit(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            thumbs.WalkTo(SpawnArea, SpawnReach);
            while (thumbs.Walking && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            Enemy enemy = null;
            while ((enemy = FirstInPlay(world, 0)) == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    done("no enemy of group 0 in play");
                    yield break;
                }
                yield return null;
            }
            // The fight's thumbs: the attack zone held and the look area dragged onto the nearest of
            // the group, where she stands.
            var fighter = new Fighter(thumbs, null, false);
            var healths = new System.Collections.Generic.Dictionary<Enemy, int>();
            Enemy hit = null;
            while (hit == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    fighter.Stop();
                    done("no answer to the hero's fire at " + enemy.unitName);
                    yield break;
                }
                foreach (Enemy e in world.GetCurrentSceneList(0).Values)
                {
                    if (e == null)
                        continue;
                    int before;
                    if (!healths.TryGetValue(e, out before))
                        healths[e] = e.Health;
                    else if (e.Health != before)
                        hit = e;
                }
                fighter.Fight(float.MaxValue, 0);
                yield return null;
            }
            fighter.Stop();
            FlowLog.Write("co-op: enemy " + hit.GroupId + "/" + hit.memberIndex + " health " + hit.Health + " from the server");
            done(null);
        }

        static bool Ahead(RemotePlayer figure)
        {
            Camera view = Camera.main;
            if (view == null)
                return false;
            Vector3 at = view.WorldToViewportPoint(figure.Position + Vector3.up);
            return at.z > ShotDepth && Mathf.Abs(at.x - 0.5f) < ShotMiddle;
        }

        static bool Shoot(RemotePlayer figure, string name)
        {
            Application.CaptureScreenshot(ShotName);
            FlowLog.Write("co-op: " + ShotName + " shows " + name + " beside the hero");
            Transform tag = figure.transform == null ? null : figure.transform.Find(GameLiterals.Hero.NameTagName);
            CameraFacingLabel label = tag == null ? null : tag.GetComponent<CameraFacingLabel>();
            Camera view = Camera.main;
            // The kit's text shows its front along -z: a tag that reads right has its z pointing away from the camera.
            if (label != null && label.label != null && view != null)
                FlowLog.Write("co-op: " + name + "'s name tag reads " + label.label.text + ", " + Mathf.RoundToInt(Vector3.Angle(tag.forward, tag.position - view.transform.position))
                              + " degrees off the camera's line");
            else
                FlowLog.Write("co-op: " + name + " shows no name tag");
            return true;
        }

        static Enemy FirstInPlay(WorldState world, byte group)
        {
            foreach (Enemy e in world.GetCurrentSceneList(group).Values)
                if (e != null && e.IsTargetable())
                    return e;
            return null;
        }

        internal static string Place(Player unit)
        {
            Vector3 p = unit.Position;
            return p.x.ToString("0.0", CultureInfo.InvariantCulture) + " " + p.z.ToString("0.0", CultureInfo.InvariantCulture);
        }

        // The server's asking that the room's maker lay out an explore group of the level.
        const short ExploreLayoutReply = 168;

        // A visit's end: its failure, or none.
        void Finish(string why)
        {
            if (why != null)
                Fail(why);
            else
                End();
        }

        void Fail(string why)
        {
            FlowLog.Write("co-op: failed: " + why);
            End();
        }
    }
}
