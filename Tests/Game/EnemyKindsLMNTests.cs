using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The charging kind: a charge hits one unit, the local player first, and ends within 1.1 of the
    // target's height; another client takes no decision; pose messages only online; the wind-up's
    // flag reaches the other client; with its agent off a walk's pose places it at once; its walk to
    // the ground point keeps to walls.
    // The dashing kind: its dash 3 short of the target after its wait, each dash a third of the
    // draws, the wait run without health, the marker kept until the next opening.
    // The shooting kind: a close target always gets the blow, the shooting sequence waits for its
    // timer, one projectile per fire period that hurts the hero it reaches and carries the kind's
    // attack values and effects, decisions only on the authority and pose messages only online.
    public static class EnemyKindsLMNTests
    {
        static EnemyKindM Shooter(GunnerRange range, Vector3 heroAt)
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            var e = EnemyFixture.Spawned<EnemyKindM>(Vector3.zero, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.paramC30 = 20f;
            e.ExitState();
            e.EnterCombatReady();
            e.lastActionTime = Time.time - 100f;
            return e;
        }

        static EnemyKindL Diver(GunnerRange range, Vector3 at, Vector3 heroAt)
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            var e = EnemyFixture.Spawned<EnemyKindL>(at, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.specialSpeed = 0f;
            e.chargePoint = at;
            e.EnterState3();
            return e;
        }

        public static void AChargeHitsTheHeroOnceAndEndsNearHisHeight()
        {
            GunnerRange.Run(range => {
                EnemyKindL onHim = Diver(range, new Vector3(0f, 1.5f, 0f), new Vector3(0.5f, 0f, 0.5f));
                int health = range.Hero.Health;
                onHim.UpdateFrame(0.05f);
                Assert.True(range.Hero.Health < health && onHim.state == EnemyKindL.EnemyKindLState1, "the hero hit, the charge over");
                Assert.Equal(new Vector3(0f, 1.5f, 0f), onHim.moveTarget, "back towards where the wind-up began");

                EnemyKindL high = Diver(range, new Vector3(5f, 5f, 0f), Vector3.zero);
                high.UpdateFrame(0.05f);
                Assert.True(high.state == EnemyKindL.EnemyKindLState3, "5 above: still charging");
                EnemyKindL low = Diver(range, new Vector3(5f, 1.05f, 0f), Vector3.zero);
                low.UpdateFrame(0.05f);
                Assert.True(low.state == EnemyKindL.EnemyKindLState1, "within 1.1 of the height: over");
            });
        }

        public static void TheChargingKindDecidesOnlyOnTheAuthorityAndReportsOnlyOnline()
        {
            RecordingConnection connection = RecordingConnection.Install(false);
            int mode = GameApp.Instance.netSession.connectionMode;
            try
            {
                GunnerRange.Run(range => {
                    EnemyKindL remote = Diver(range, new Vector3(0f, 0f, 0f), new Vector3(0f, 0f, 10f));
                    remote.isAuthority = false;
                    remote.EnterState4(Vector3.zero);
                    remote.lastActionTime = Time.time - 100f;
                    remote.chargeStartTimer.Start(1f, true);
                    remote.UpdateFrame(0.05f);
                    Assert.True(remote.state == EnemyKindL.EnemyKindLState4, "another client circles on");
                    EnemyKindL local = Diver(range, new Vector3(0f, 0f, 0f), new Vector3(0f, 0f, 10f));
                    local.EnterState4(new Vector3(5f, 0f, 0f));
                    local.lastActionTime = Time.time - 100f;
                    local.chargeStartTimer.Start(1f, true);
                    local.UpdateFrame(0.05f);
                    Assert.True(local.state == EnemyKindL.EnemyKindLState2, "the authority winds up");
                    Assert.Equal(0, connection.sent.Count, "offline: nothing sent");
                    connection.online = true;
                    GameApp.Instance.netSession.connectionMode = 1;
                    EnemyKindL online = Diver(range, new Vector3(0f, 0f, 0f), new Vector3(0f, 0f, 10f));
                    online.EnterState4(new Vector3(5f, 0f, 0f));
                    online.lastActionTime = Time.time - 100f;
                    online.chargeStartTimer.Start(1f, true);
                    online.UpdateFrame(0.05f);
                    Assert.True(connection.sent.Count == 1 && ((UnitActionMessage)connection.sent[0]).kind == 25
                                && ((UnitActionMessage)connection.sent[0]).extra == 100, "online: the wind-up's 25 with its flag");
                });
            }
            finally
            {
                GameApp.Instance.netSession.connectionMode = mode;
                RecordingConnection.Uninstall();
            }
        }

        static EnemyKindN Dasher(GunnerRange range, Vector3 heroAt)
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            var e = EnemyFixture.Spawned<EnemyKindN>(Vector3.zero, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.EnterState5();
            e.waitStart = Time.time - 4f;
            return e;
        }

        public static void DashesLandThreeShortEachAThirdOfTheDraws()
        {
            GunnerRange.Run(range => {
                int[] counts = new int[3];
                for (int i = 0; i < 300; ++i)
                {
                    EnemyKindN e = Dasher(range, new Vector3(0f, 0f, 10f));
                    if (i == 0)
                        e.Health = 0;
                    e.UpdateFrame(0.05f);
                    Assert.Near(new Vector3(0f, 0f, 7f), e.transform.position, 1e-3f, "dashed to 3 short of the target");
                    if (e.state == EnemyKindN.EnemyKindNState2) ++counts[0];
                    else if (e.state == EnemyKindN.EnemyKindNState3) ++counts[1];
                    else if (e.state == EnemyKindN.EnemyKindNState4) ++counts[2];
                    else Assert.True(false, "a dash: " + e.state);
                }
                foreach (int n in counts)
                    Assert.True(n > 70 && n < 130, "about a third each: " + counts[0] + " " + counts[1] + " " + counts[2]);

                EnemyKindN waiting = Dasher(range, new Vector3(0f, 0f, 10f));
                waiting.waitStart = Time.time;
                waiting.UpdateFrame(0.05f);
                Assert.True(waiting.state == EnemyKindN.EnemyKindNState5, "within 3.6 s: waits");
            });
        }

        public static void ASecondDashKeepsTheMarkerUntilTheOpening()
        {
            GunnerRange.Run(range => {
                EnemyKindN e = Dasher(range, new Vector3(0f, 0f, 10f));
                e.LeaveMarker();
                GameObject first = e.markerEffect;
                Assert.True(first != null, "a marker");
                SceneObjects.Keep(first);
                e.transform.position = new Vector3(4f, 0f, 0f);
                e.LeaveMarker();
                Assert.True(e.markerEffect == first && e.markerPoint == new Vector3(4f, 0f, 0f), "the first marker kept, its point the latest");
                e.EnterState1();
                Assert.True(e.markerEffect == null && !e.IsTargetable(), "the opening removes it; not targetable meanwhile");
            });
        }

        static int Projectiles()
        {
            int n = 0;
            foreach (Object o in Object.FindObjectsOfType(typeof(EnemyShot)))
                if (!((EnemyShot)o).spent)
                    ++n;
            return n;
        }

        public static void ACloseTargetAlwaysGetsTheBlowAndTheShotWaitsForItsTimer()
        {
            GunnerRange.Run(range => {
                var cases = new[] {
                    new { z = 1f, ready = false, chasing = false, state = (EnemyState)EnemyKindM.EnemyKindMState1, what = "close, timer running: the blow" },
                    new { z = 1f, ready = true, chasing = true, state = (EnemyState)EnemyKindM.EnemyKindMState1, what = "close while chasing: the blow" },
                    new { z = 10f, ready = true, chasing = false, state = (EnemyState)EnemyKindM.EnemyKindMState2, what = "in range, timer ready: the wind-up" },
                    new { z = 10f, ready = false, chasing = true, state = (EnemyState)Enemy.ChaseState, what = "in range, timer running, chasing: nothing" },
                    new { z = 10f, ready = false, chasing = false, state = (EnemyState)Enemy.ChaseState, what = "in range, timer running, waiting: chase" },
                    new { z = 30f, ready = true, chasing = false, state = (EnemyState)Enemy.ChaseState, what = "beyond the range: chase" },
                };
                foreach (var c in cases)
                {
                    EnemyKindM e = Shooter(range, new Vector3(0f, 0f, c.z));
                    e.paramC32 = 20;
                    if (c.ready)
                        e.shootTimer.Start(2f, true);
                    if (c.chasing)
                    {
                        e.ExitState();
                        e.EnterChase();
                        e.OnChaseHook();
                    }
                    else
                        e.DecideAttack();
                    Assert.True(e.state == c.state, c.what);
                }
            });
        }

        public static void OneProjectileAFirePeriodThatHurtsTheHero()
        {
            GunnerRange.Run(range => {
                EnemyKindM e = Shooter(range, new Vector3(0f, 0f, 10f));
                int before = Projectiles();
                e.fireTimer.Start(0.5f, true);
                e.SetState(EnemyKindM.EnemyKindMState3);
                e.UpdateFrame(0.05f);
                Assert.Equal(before + 1, Projectiles(), "one shot");
                Assert.True(e.state == EnemyKindM.EnemyKindMState4 && !e.IsShooting(), "then the recovery");
                e.SetState(EnemyKindM.EnemyKindMState3);
                e.UpdateFrame(0.05f);
                Assert.Equal(before + 1, Projectiles(), "none again within the period");

                EnemyShot shot = e.Fire();
                int health = range.Hero.Health;
                for (int i = 0; i < 30 && !shot.spent; ++i)
                    shot.Step(0.05f);
                Assert.True(shot.spent && range.Hero.Health < health, "it reaches the hero and hurts him");
            });
        }

        public static void DecisionsOnlyOnTheAuthorityAndPosesOnlyOnline()
        {
            RecordingConnection connection = RecordingConnection.Install(false);
            int mode = GameApp.Instance.netSession.connectionMode;
            try
            {
                GunnerRange.Run(range => {
                    EnemyKindM remote = Shooter(range, new Vector3(0f, 0f, 1f));
                    remote.isAuthority = false;
                    remote.UpdateFrame(0.05f);
                    Assert.True(remote.state == Enemy.CombatReadyState, "another client decides nothing");
                    Shooter(range, new Vector3(0f, 0f, 1f)).DecideAttack();
                    Assert.Equal(0, connection.sent.Count, "offline: no pose message");
                    connection.online = true;
                    GameApp.Instance.netSession.connectionMode = 1;
                    Shooter(range, new Vector3(0f, 0f, 1f)).DecideAttack();
                    Assert.True(connection.sent.Count == 1 && ((UnitActionMessage)connection.sent[0]).kind == 37, "online: the blow's code 37");
                });
            }
            finally
            {
                GameApp.Instance.netSession.connectionMode = mode;
                RecordingConnection.Uninstall();
            }
        }

        static void Deliver(byte[] payload)
        {
            NetReply reply = NetReply.Create(106);
            reply.Deserialize(payload);
            reply.Handle();
        }

        // The action the authority's client sends, as the other client's handler reads it, on a
        // copy registered in that client's level under the same group and slot.
        static void Relay(UnitActionMessage sent)
        {
            Deliver(sent.Serialize());
        }

        static EnemyKindL RemoteDiver(GunnerRange range, LevelContext context)
        {
            EnemyKindL e = Diver(range, Vector3.zero, new Vector3(0f, 0f, 10f));
            e.ExitState();
            e.EnterWander(Vector3.zero);
            e.isAuthority = false;
            context.enemies[EnemyLiterals.UnitNamePrefix + e.GroupId + EnemyLiterals.UnitNameSeparator + e.memberIndex] = e;
            return e;
        }

        // The wind-up's flag stays on the authority: its 25 carries neither a destination nor an
        // extra byte, as every other client and the server read it, and the other client winds up
        // on the code alone; the kind's other layouts keep theirs.
        public static void TheWindUpTravelsWithoutItsFlagAndTheOtherClientWindsUp()
        {
            var lengths = new Dictionary<int, int> { { 4, 11 }, { 5, 17 }, { 7, 18 }, { 22, 17 }, { 23, 17 }, { 24, 17 }, { 25, 11 }, { 26, 17 },
                                                     { 37, 11 }, { 38, 11 }, { 41, 11 }, { 42, 17 } };
            foreach (KeyValuePair<int, int> c in lengths)
                Assert.Equal(c.Value, new UnitActionMessage((byte)c.Key, 1, 2, Vector3.one, Vector3.one, 100).Serialize().Length,
                             "code " + c.Key + "'s length");
            byte[] windUp = new UnitActionMessage(25, 1, 2, new Vector3(1f, 2f, 3f), Vector3.zero, 100).Serialize();
            Assert.Equal(30, (int)windUp[windUp.Length - 1], "the place's z last");

            GameApp app = GameApp.Instance;
            LevelContext previous = app.levelContext;
            app.levelContext = new LevelContext();
            try
            {
                GunnerRange.Run(range => {
                    EnemyKindL other = RemoteDiver(range, app.levelContext);
                    Relay(new UnitActionMessage(25, other.GroupId, other.memberIndex, Vector3.zero, Vector3.zero, 100));
                    Assert.True(other.state == EnemyKindL.EnemyKindLState2, "the other client winds up: " + other.state);
                    var reply = (EnemyActionResponse)NetReply.Create(106);
                    reply.Deserialize(windUp);
                    Assert.True(reply.actionCode == 25 && reply.position == new Vector3(1f, 2f, 3f) && reply.extra == 0,
                                "the code and the place read back, no flag");
                });
            }
            finally
            {
                app.levelContext = previous;
            }
        }

        // A walk (4, 23, 24) that finds the agent off starts from the sent place; a climb, or an
        // agent still on, blends there; the authority takes none.
        public static void AWalksPoseWithTheAgentOffPlacesTheDiverAtOnce()
        {
            GameApp app = GameApp.Instance;
            LevelContext previous = app.levelContext;
            app.levelContext = new LevelContext();
            var sent = new Vector3(3f, 0f, 2f);
            try
            {
                GunnerRange.Run(range => {
                    var cases = new[] {
                        new { code = 24, agentOn = false, authority = false, placed = true },
                        new { code = 23, agentOn = false, authority = false, placed = true },
                        new { code = 4, agentOn = false, authority = false, placed = true },
                        new { code = 26, agentOn = false, authority = false, placed = false },
                        new { code = 24, agentOn = true, authority = false, placed = false },
                        new { code = 24, agentOn = false, authority = true, placed = false },
                    };
                    foreach (var c in cases)
                    {
                        EnemyKindL e = RemoteDiver(range, app.levelContext);
                        e.navAgent = e.gameObject.AddComponent<NavMeshAgent>();
                        e.navAgent.enabled = c.agentOn;
                        e.isAuthority = c.authority;
                        e.ApplyRemotePose(c.code, sent);
                        string what = "code " + c.code + (c.agentOn ? ", agent on" : ", agent off") + (c.authority ? ", the authority" : "");
                        Assert.Equal(c.placed ? sent : Vector3.zero, e.transform.position, what + ": where it stands");
                        Assert.Equal(c.placed || c.authority ? Vector3.zero : sent, e.syncCorrection, what + ": what is left to blend");
                    }
                    EnemyKindL relayed = RemoteDiver(range, app.levelContext);
                    relayed.navAgent = relayed.gameObject.AddComponent<NavMeshAgent>();
                    relayed.navAgent.enabled = false;
                    Relay(new UnitActionMessage(24, relayed.GroupId, relayed.memberIndex, sent, new Vector3(6f, 0f, 0f)));
                    Assert.True(relayed.transform.position == sent && relayed.state == EnemyKindL.EnemyKindLState4
                                && relayed.moveTarget == new Vector3(6f, 0f, 0f), "the relayed circle: placed, circling towards the sent point");
                });
            }
            finally
            {
                app.levelContext = previous;
            }
        }

        public static void TheWalkToTheGroundPointKeepsToWalls()
        {
            GunnerRange.Run(range => {
                EnemyKindL e = Diver(range, Vector3.zero, new Vector3(0f, 0f, 20f));
                var controller = (CharacterController)e.gameObject.AddComponent(typeof(CharacterController));
                controller.center = new Vector3(0f, 1f, 0f);
                e.Bind(e.gameObject);
                GameObject wall = SceneObjects.Make("Wall", new Vector3(0f, 1f, 2f));
                wall.layer = LayerNumbers.obstacleLayer;
                wall.transform.localScale = new Vector3(6f, 4f, 0.5f);
                wall.AddComponent<BoxCollider>();
                e.runSpeed = 10f;
                e.ExitState();
                e.EnterState5(new Vector3(0f, 5f, 10f));
                for (int i = 0; i < 20; ++i)
                    e.UpdateFrame(0.1f);
                Assert.True(e.state == EnemyKindL.EnemyKindLState5 && e.transform.position.z > 0.5f && e.transform.position.z < 2f,
                            "still walking, stopped by the wall: " + e.transform.position);
            });
        }

        public static void TheShotCarriesTheAttackValuesAndLeavesItsEffects()
        {
            GunnerRange.Run(range => {
                EnemyKindM e = Shooter(range, new Vector3(0f, 0f, 10f));
                e.attackPower = 12;
                e.baseAttackPower = 6;
                e.paramC24 = 8;
                e.baseParamC24 = 4;
                EnemyShot shot = e.Fire();
                Assert.True(shot.owner == e && shot.sourceKind == 3 && shot.factor == 1f && shot.homingTarget == null, "owner, kind 3, factor 1, flying straight");
                Assert.True(shot.damage == 12 && shot.baseDamage == 6 && shot.secondDamage == 8 && shot.baseSecondDamage == 4, "the two attack values, current and base");
                foreach (string effect in new[] { shot.hitEffect, shot.impactEffect })
                    Assert.True(Resources.Load(effect) is GameObject, "a prefab of the resources: " + effect);
                int health = range.Hero.Health;
                for (int i = 0; i < 30 && !shot.spent; ++i)
                    shot.Step(0.05f);
                Assert.Equal(health - 12, range.Hero.Health, "a hit deals the current first value");
                string name = shot.hitEffect.Substring(shot.hitEffect.LastIndexOf('/') + 1) + "(Clone)";
                Assert.True(GameObject.Find(name) != null, "the hero's hit effect where it landed");
            });
        }
    }
}
