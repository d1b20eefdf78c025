using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The weapon base: bonuses, the shot through the crosshair and the choice of what it hit,
    // critical and element hits, the reserve and the faults of stock, spread, level and record.
    public static class WeaponBaseTests
    {
        static ItemData Record(params float[] stats)
        {
            var item = new ItemData { modelName = "PT01", subKind = 3 };
            foreach (float v in stats)
                item.stats.Add(new ItemStat(item.stats.Count, v));
            return item;
        }

        // Online in a versus match, the messages sent recorded.
        static void InVersus(System.Action<RecordingConnection> test)
        {
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                session.playMode = 3;
                test(connection);
            }
            finally
            {
                RecordingConnection.Uninstall();
                session.playMode = mode;
            }
        }

        static void InRange(System.Action<WeaponRange> test)
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    EngineHost.RunFrame(0.02f);
                    test(range);
                }
            });
        }

        public static void BonusesSetTheCurrentValueFromTheBase()
        {
            var w = new Pistol { BaseDamage = 10f, BaseFireInterval = 0.5f, BaseValueE = 4f, BaseAccuracy = 80f, BaseRecoil = 60,
                                 BaseClipSize = 10, BaseReloadSpeed = 1f, BaseCriticalChance = 0.1f, BaseCriticalMultiplier = 1.5f };
            w.ApplyDamageBonus(0.25f, 0.25f);
            w.ApplyFireRateBonus(0.5f, 0.5f);
            w.ApplyValueEBonus(0.5f);
            w.ApplyAccuracyBonus(1f, 0f);
            w.ApplyRecoilBonus(1f, 0f);
            w.ApplyClipSizeBonus(0.15f, 0f, 2, 1);
            w.ApplyReloadSpeedBonus(0.2f, 0.3f);
            w.ApplyCriticalChanceBonus(0.05f, 0.05f);
            w.ApplyCriticalMultiplierBonus(0.5f, 0f);
            Assert.Equal("15 0.25 6 90 100 15 1.5 0.2 2", w.Damage + " " + w.FireInterval + " " + w.ValueE + " " + w.Accuracy + " " + w.Recoil + " "
                         + w.ClipSize + " " + w.ReloadSpeed + " " + w.CriticalChance.ToString("0.0") + " " + w.CriticalMultiplier, "each from its base; recoil capped at 100, ceil(11.5) + 3");
            Assert.Equal("10 10", w.BaseDamage + " " + w.BaseClipSize, "the bases untouched");
            Assert.True(w.SetPiercing(false, true) == false && w.Piercing, "piercing from either flag, the first returned");
        }

        public static void ASpreadOfSevenFiresThroughTheCentreAndTheFirstOfEqualHitsIsTaken()
        {
            InRange(range =>
            {
                TargetEnemy a = range.Enemy("A", new Vector3(0f, 1.5f, 10f));
                TargetEnemy b = range.Enemy("B", new Vector3(0f, 1.5f, 10f));
                EngineHost.RunFrame(0.02f);
                Pistol gun = range.Hold(new Pistol());
                gun.ApplyRecord(Record(15f, 100f, 0.2f, 1f, 12f, 0f, 0f, 0f, 1.5f, 0f, 0f, 0f, 0f, 0f, 0f));
                gun.Spread = Weapon.CentreSpread;
                gun.FireRay(false, false);
                Assert.Near(0f, gun.AimPoint.x, 1e-3f, "through the crosshair centre");
                Assert.Near(1.5f, gun.AimPoint.y, 1e-2f, "at the camera's height");
                Camera cam = range.camera.GetComponent<Camera>();
                Vector3 c = range.camera.transform.position;
                Vector3 p = cam.ScreenToWorldPoint(new Vector3((int)cam.pixelWidth / 2, cam.pixelHeight - (int)cam.pixelHeight / 2, 0.1f));
                Vector3 d = (p - c).normalized;
                RaycastHit[] hits = Physics.RaycastAll(new Ray(c + d, d), 1000f, Weapon.ShotMask);
                Assert.Equal(2, hits.Length, "both boxes on the line");
                TargetEnemy first = hits[0].collider.transform.parent.name.EndsWith("A") ? a : b;
                TargetEnemy second = first == a ? b : a;
                Assert.Equal("1 0", first.hits.Count + " " + second.hits.Count, "the first of two hits at one distance");
                Assert.Equal(15, first.hits[0].Amount, "the record's damage");
            });
        }

        public static void APiercingShotHitsEverythingUpTo1000()
        {
            InRange(range =>
            {
                var near = range.Enemy("Near", new Vector3(0f, 1.5f, 10f));
                var far = range.Enemy("Far", new Vector3(0f, 1.5f, 900f));
                var beyond = range.Enemy("Beyond", new Vector3(0f, 1.5f, 1100f));
                EngineHost.RunFrame(0.02f);
                Pistol gun = range.Hold(new Pistol { Damage = 5f, Piercing = true });
                gun.FireRay(false, false);
                Assert.Equal("1 1 0 2", near.hits.Count + " " + far.hits.Count + " " + beyond.hits.Count + " " + gun.HitCount, "all up to 1000, none past");
                Assert.True(near.hits[0].Piercing, "flagged piercing");
                range.Box("Wall", new Vector3(0f, 1.5f, 400f), LayerNumbers.wallLayer);
                EngineHost.RunFrame(0.02f);
                gun.FireRay(false, false);
                Assert.Equal("2 1", near.hits.Count + " " + far.hits.Count, "a solid surface stops it");
            });
        }

        public static void AWeakPointHitIsCriticalAtChanceZero()
        {
            InRange(range =>
            {
                TargetEnemy enemy = range.Enemy("Weak", new Vector3(0f, 1.5f, 8f), LayerNumbers.weakPointLayer);
                TargetEnemy body = range.Enemy("Body", new Vector3(3f, 1.5f, 8f));
                EngineHost.RunFrame(0.02f);
                Pistol gun = range.Hold(new Pistol { Damage = 15f, CriticalChance = 0f, CriticalMultiplier = 1.5f });
                gun.FireRay(false, false);
                Assert.True(enemy.hits.Count == 1 && enemy.hits[0].IsCritical && enemy.hits[0].Amount == 22, "15 x 1.5 truncated");
                range.camera.transform.position = new Vector3(3f, 1.5f, 0f);
                gun.FireRay(false, false);
                Assert.True(body.hits.Count == 1 && !body.hits[0].IsCritical && body.hits[0].Amount == 15, "a body hit at chance 0 is not");
            });
        }

        public static void TheScopedSniperDoublesOfflineAndInCoopNotInVersus()
        {
            InRange(range =>
            {
                TargetEnemy enemy = range.Enemy("S", new Vector3(0f, 1.5f, 8f));
                EngineHost.RunFrame(0.02f);
                Sniper gun = range.Hold(new Sniper { Damage = 10f });
                range.hero.viewMode = true;
                var amounts = new List<int>();
                gun.FireRay(false, false);
                amounts.Add(enemy.hits[enemy.hits.Count - 1].Amount);
                NetSessionState session = GameApp.Instance.netSession;
                int mode = session.playMode;
                RecordingConnection.Install(true);
                try
                {
                    foreach (int play in new[] { 1, 3 })
                    {
                        session.playMode = play;
                        gun.FireRay(false, false);
                        amounts.Add(enemy.hits[enemy.hits.Count - 1].Amount);
                    }
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    session.playMode = mode;
                }
                range.hero.viewMode = false;
                gun.FireRay(false, false);
                amounts.Add(enemy.hits[enemy.hits.Count - 1].Amount);
                Assert.Equal("20 20 10 10", string.Join(" ", amounts.ConvertAll(a => a.ToString()).ToArray()), "offline, co-op, versus, unscoped");
            });
        }

        public static void AllThreeElementsChooseOncePerFrameWithTheLevelOfTwo()
        {
            var gun = new Pistol { ElementLevel2 = 3, ElementLevel3 = 5, ElementLevel4 = 6, ElementCharges = 0 };
            var target = new TargetEnemy();
            var seen = new HashSet<int>();
            for (int frame = 0; frame < 40; ++frame)
            {
                EngineHost.RunFrame(0.02f);
                var a = new HitReport();
                var b = new HitReport();
                gun.ApplyElement(a, target, true);
                gun.ApplyElement(b, target, true);
                Assert.Equal(a.Element, b.Element, "one choice in a frame");
                Assert.Equal(3, gun.CurrentElementLevel, "element 2's level for every element");
                seen.Add(a.Element);
            }
            Assert.True(seen.Count == 3 && seen.Contains(2) && seen.Contains(3) && seen.Contains(4), "2, 3 and 4 all come up");
            var single = new Pistol { ElementLevel3 = 2 };
            single.ChooseElement();
            Assert.Equal("3 2", single.CurrentElement + " " + single.CurrentElementLevel, "the first level set");
        }

        public static void AnElementLevelPastTheTablesUsesTheLastEntry()
        {
            var target = new TargetEnemy();
            var report = new HitReport();
            Assert.True(Weapon.RollElementEffect(9, 1f, 0f, 2, report, target), "rolled at chance 1");
            Assert.Equal(WeaponElementTables.ValueByLevel2[6] + " " + WeaponElementTables.StrengthByLevel2[6], report.EffectValue + " " + report.EffectStrength,
                         "level 9 reads entry 6");
            target.ValuePool = 5;
            var pooled = new HitReport { ElementApplied = true };
            Assert.True(!Weapon.RollElementEffect(1, 1f, 0f, 2, pooled, target) && !pooled.ElementApplied, "a unit with a value pool takes only element 3");
            Assert.True(Weapon.RollElementEffect(1, 1f, 0f, 3, new HitReport(), target), "element 3 it takes");
        }

        public static void TheReserveFillsTheMagazineAndAShotCostsNoBullet()
        {
            PlayerData data = GameApp.Instance.playerData;
            short before = data.record.stock[2];
            short capacity = data.record.capacity[2];
            try
            {
                data.record.capacity[2] = 500;
                data.record.stock[2] = 3;
                var gun = new Pistol { ClipSize = 12, Clip = 2 };
                gun.ReloadFromReserve();
                Assert.Equal("5 0", gun.Clip + " " + data.GetStock(3), "3 for 10 missing: all 3 moved");
                gun.ConsumeRound(1);
                Assert.Equal(5, gun.Clip, "a shot costs 0 bullets");
                gun.AddRounds(50);
                Assert.Equal(12, gun.Clip, "rounds clamp at the magazine");
            }
            finally
            {
                data.record.stock[2] = before;
                data.record.capacity[2] = capacity;
            }
        }

        public static void IsReadyOnlyStrictlyPastTheInterval()
        {
            HostClock.WarmUp();
            var owner = SkillFixture.Hero();
            var gun = new Pistol { Owner = owner, FireInterval = 0f, RemoteFireInterval = 5f };
            gun.LastFireTime = Time.time;
            Assert.True(!gun.IsReady(), "an interval of 0 is not past in the instant of the shot");
            EngineHost.RunFrame(0.1f);
            Assert.True(gun.IsReady(), "past it a frame later");
            gun.Owner = new Player();
            Assert.True(!gun.IsReady(), "a remote owner's interval");
        }

        public static void AKindWithoutStockHasAnUnlimitedReserve()
        {
            var owner = SkillFixture.Hero();
            var gun = new ZoneBoltGun { Owner = owner, ClipSize = 8, Clip = 0 };
            gun.ReloadFromReserve();
            Assert.Equal("8 8", gun.Clip + " " + gun.GetReserveWithClip(), "the magazine filled, the reserve shows 0");
            gun.Clip = 0;
            Assert.True(gun.CanFire() && gun.HasAmmo(), "it never stops for ammunition");
            short[] stock = (short[])owner.data.record.stock.Clone();
            owner.data.AddItemStock(12, 100);
            Assert.Equal(string.Join(",", System.Array.ConvertAll(stock, s => s.ToString())),
                         string.Join(",", System.Array.ConvertAll(owner.data.record.stock, s => s.ToString())), "adding stock of it changes nothing");
            var pistol = new Pistol { Owner = owner, Clip = 0 };
            owner.data.record.stock[2] = 0;
            Assert.True(!pistol.CanFire() && !pistol.HasAmmo(), "a stocked kind with both empty stops");
        }

        public static void KindsWithoutSpreadTablesHoldTheCentre()
        {
            InRange(range =>
            {
                var gun = new ZoneBoltGun { Recoil = 40, Spread = 30f };
                gun.AddRecoil();
                Assert.Exactly(Weapon.CentreSpread, gun.Spread, "recoil adds nothing");
                gun.Spread = 30f;
                gun.RecoverSpread(0.5f);
                Assert.Exactly(Weapon.CentreSpread, gun.Spread, "and recovery holds it at 7, not 0 / 0");
                var smg = new SMG { Recoil = 40, Accuracy = 100f, Spread = Weapon.CentreSpread };
                smg.AddRecoil();
                float h = range.camera.GetComponent<Camera>().pixelHeight;
                Assert.Near(0.4f / 3f * h * 0.5f, smg.Spread, 1e-4f, "a kind with tables grows to its cap of 0.4 / 3 of half the height");
            });
        }

        public static void ARemoteBodyNotNamedByAnIdTakesNoHit()
        {
            InRange(range =>
            {
                GameObject holder = range.Make("not-an-id", new Vector3(0f, 1.5f, 8f));
                GameObject body = range.Box("RemoteBody", new Vector3(0f, 1.5f, 8f), LayerNumbers.remotePlayerLayer);
                body.transform.parent = holder.transform;
                EngineHost.RunFrame(0.02f);
                Pistol gun = range.Hold(new Pistol { Damage = 10f });
                InVersus(connection =>
                {
                    gun.FireRay(false, false);
                    Assert.Equal(0, connection.sent.Count, "no damage message for a body without an id");
                });
            });
        }

        // In versus play a shot on another player's summon (its hit box shares the weak points'
        // layer) goes to the summon's owner as a controlled-unit hit, 173; out of play it is passed.
        public static void AVersusShotOnAnotherPlayersSummonSendsItsHit()
        {
            InRange(range =>
            {
                GameObject model = range.Make(GameLiterals.LevelKinds.UnitKeyPrefix + 6, new Vector3(0f, 0f, 8f));
                GameObject box = range.Box(SummonAlly.kHitBoxChild, new Vector3(0f, 1.5f, 8f), LayerNumbers.summonLayer);
                box.transform.parent = model.transform;
                var summon = new SummonedUnit { unitId = 6, typeCode = 2, summonIndex = 6 };
                summon.Bind(model);
                var peer = new Player { playerId = 41 };
                peer.TrackUnit(6, summon);
                WorldState world = GameApp.Instance.GetWorldState();
                world.players.Add(peer);
                EngineHost.RunFrame(0.02f);
                Pistol gun = range.Hold(new Pistol { Damage = 10f });
                try
                {
                    InVersus(connection =>
                    {
                        gun.FireRay(false, false);
                        Assert.True(connection.sent.Count == 1 && connection.sent[0].opcode == 173, "one controlled-unit hit: " + connection.sent.Count);
                        var sent = (DamageMessage)connection.sent[0];
                        Assert.Equal("2 6 4", sent.valueA + " " + sent.valueB + " " + sent.Amount, "its kind, its index and 10 x 0.4 in versus");
                        connection.sent.Clear();
                        summon.state = SummonedUnit.DeadState;
                        gun.FireRay(false, false);
                        Assert.Equal(0, connection.sent.Count, "a summon out of play takes no hit");
                        summon.state = null;
                        world.LocalPlayer.TrackUnit(6, summon);
                        world.players.Remove(peer);
                        world.players.Add(world.LocalPlayer);
                        gun.FireRay(false, false);
                        world.players.Remove(world.LocalPlayer);
                        world.LocalPlayer.UntrackUnit(6);
                        Assert.Equal(0, connection.sent.Count, "nor does one of her own");
                    });
                }
                finally
                {
                    world.players.Remove(peer);
                }
            });
        }

        // Another player's weapon is drawn from the held models by its kind's code and grade; the
        // kinds past 7 by the first kind's.
        public static void ARemotePlayersWeaponFindsItsHeldModel()
        {
            var cases = new[]
            {
                new { Weapon = (Weapon)new Pistol { Grade = 1 }, Path = "Weapons/Held/PT01" },
                new { Weapon = (Weapon)new RocketLauncher { Grade = 3 }, Path = "Weapons/Held/RL03" },
                new { Weapon = (Weapon)new LaserCannon { Grade = 1 }, Path = "Weapons/Held/SM01" },
            };
            foreach (var c in cases)
            {
                Assert.Equal(c.Path, c.Weapon.BuildModelPathFromKind(), c.Weapon.GetType().Name);
                Assert.True(Resources.Load(c.Path) is GameObject, c.Path + " is a held model");
            }
        }

        // The fire clips of the owner's animated body (a rig without a named model child is its
        // own): shot duration over the interval, never below 1; the second only for the local owner.
        public static void TheFireClipsSpeedUpToTheShotOnTheOwnersBody()
        {
            InRange(range =>
            {
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 0f));
                Animation clips = range.hero.gameObject.AddComponent<Animation>();
                string first = GameLiterals.Weapons.GunPrefix + GameLiterals.Weapons.FireSuffix;
                string second = GameLiterals.Weapons.GunPrefix + GameLiterals.Weapons.SecondFireSuffix;
                clips.AddClip(clip, first);
                clips.AddClip(clip, second);
                var gun = new Pistol { Owner = range.hero, FireInterval = 0.25f, RemoteFireInterval = 2f };
                gun.SetFireAnimationSpeed(1f);
                Assert.Equal("4 4", clips[first].speed + " " + clips[second].speed, "local: 1 s over 0.25 s");
                gun.SetFireAnimationSpeed(0.1f);
                Assert.Equal("1 1", clips[first].speed + " " + clips[second].speed, "never below 1");
                var remote = new Player();
                remote.Bind(range.hero.gameObject);
                gun.Owner = remote;
                gun.SetFireAnimationSpeed(8f);
                Assert.Equal("4 1", clips[first].speed + " " + clips[second].speed, "remote: its own interval, the second clip left");
            });
        }

        public static void AReloadTimeOfZeroOrLessPlaysTheReloadAtSpeedOne()
        {
            var cases = new[] {
                new { w = (Weapon)new SMG { ReloadTime = 0f }, expected = 1f },
                new { w = (Weapon)new Pistol { ReloadTime = -2f }, expected = 1f },
                new { w = (Weapon)new ShotGun { ReloadTime = 0f }, expected = 1f },
                new { w = (Weapon)new RocketLauncher { ReloadTime = 0f }, expected = 1f },
                new { w = (Weapon)new Sniper { ReloadTime = 2.37f, ReloadSpeed = 2f }, expected = 2f },
                new { w = (Weapon)new ShotGun { ReloadTime = 1.3f }, expected = 2f },
            };
            foreach (var c in cases)
                Assert.Near(c.expected, c.w.GetReloadAnimationSpeed(), 1e-5f, c.w.GetType().Name + " at " + c.w.ReloadTime);
        }

        public static void ARecordOfThreeToFourteenStatsReadsTheRestAsZero()
        {
            var gun = new Pistol();
            gun.ApplyRecord(Record(20f, 90f));
            Assert.Exactly(0f, gun.Damage, "two stats keep the defaults");
            gun.ApplyRecord(Record(20f, 90f, 0.3f, 2f, 10f));
            Assert.Equal("20 90 0.3 2 10 0 0 0", gun.Damage + " " + gun.Accuracy + " " + gun.FireInterval + " " + gun.ReloadTime + " "
                         + gun.ClipSize + " " + gun.Recoil + " " + gun.ZoomPercent + " " + gun.CriticalMultiplier + (gun.Stats == null ? " no stats" : ""),
                         "five stats: the rest read as 0");
        }
    }
}
