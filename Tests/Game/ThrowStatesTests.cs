using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The throw and grenade states: one release per play of the clip, the grenade stock, the worn
    // grenade's values on each thrown one, the aim towards the sky and the launch message only online.
    public static class ThrowStatesTests
    {
        const int kGrenadeStock = 7;

        static int Projectiles()
        {
            int n = 0;
            foreach (Object o in Object.FindObjectsOfType(typeof(GameObject)))
                if (((GameObject)o).name == "HandGrenade(Clone)")
                    ++n;
            return n;
        }

        static GameObject Thrown()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(GameObject)))
                if (((GameObject)o).name == "HandGrenade(Clone)")
                    return (GameObject)o;
            return null;
        }

        static void ClearProjectiles()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(GameObject)))
                if (((GameObject)o).name == "HandGrenade(Clone)")
                    Object.DestroyImmediate(o);
        }

        // The throw clip playing at a share of its length.
        static void ThrowAt(PlayerStage stage, float time)
        {
            if (!stage.Hero.IsPlaying(AnimationNames.throwClip))
                stage.Hero.PlayAnimationNow(AnimationNames.throwClip, WrapMode.ClampForever);
            stage.clips[AnimationNames.throwClip].time = time;
        }

        public static void AThrowReleasesOncePerPlayOfItsClip()
        {
            using (var stage = new PlayerStage())
            {
                RecordingConnection connection = RecordingConnection.Install(false);
                try
                {
                    ClearProjectiles();
                    LocalHero hero = stage.Hero;
                    var skill = new TriggeredSkillKind3 { param1 = 2f, param2 = 5f };
                    skill.Activate(hero);
                    Assert.True(hero.state == Player.AimedSpecialState && skill.lastUseTime == Time.time, "the skill starts the aimed throw");
                    skill.Activate(hero);
                    Assert.True(hero.state == Player.AimedSpecialState, "while it aims, a second use changes nothing");
                    ThrowAt(stage, 0.2f);
                    stage.Frame();
                    Assert.Equal(0, Projectiles(), "not before a third");
                    for (int i = 0; i < 10; ++i)
                    {
                        ThrowAt(stage, 0.4f + i * 0.05f);
                        stage.Frame();
                    }
                    Assert.Equal(1, Projectiles(), "one release however long the clip stays past a third");
                    Assert.Equal(0, connection.sent.Count, "offline: no launch message");
                    ThrowAt(stage, 1f);
                    stage.Frame();
                    Assert.True(hero.state == Player.IdleState, "the clip's end: back on the move");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    ClearProjectiles();
                }
            }
        }

        // The throw's clip stopped before its end by another clip: the hero is back on the move
        // rather than held in the throw, and nothing is released.
        public static void AThrowCutShortEndsTheAimedThrow()
        {
            using (var stage = new PlayerStage())
            {
                ClearProjectiles();
                LocalHero hero = stage.Hero;
                new TriggeredSkillKind3 { param1 = 2f, param2 = 5f }.Activate(hero);
                Assert.True(hero.state == Player.AimedSpecialState, "the skill starts the aimed throw");
                hero.StopClip(AnimationNames.throwClip);
                stage.Frame();
                Assert.True(hero.state == Player.IdleState && Projectiles() == 0, "cut short: idle, nothing thrown");
                ClearProjectiles();
            }
        }

        public static void GrenadesComeFromTheStockAndNoneIsThrownWithoutOne()
        {
            using (var stage = new PlayerStage())
            {
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    ClearProjectiles();
                    LocalHero hero = stage.Hero;
                    short[] stock = hero.data.record.stock;
                    stock[kGrenadeStock] = 0;
                    hero.ChangeState(Player.SpecialWeaponState);
                    for (float t = 0.1f; t < 1f; t += 0.1f)
                    {
                        ThrowAt(stage, t);
                        stage.Frame();
                    }
                    ThrowAt(stage, 1f);
                    stage.Frame();
                    Assert.True(Projectiles() == 0 && stock[kGrenadeStock] == 0 && connection.sent.Count == 0, "no grenade: no throw, stock or message");
                    Assert.True(hero.state == Player.IdleState, "the clip's end: back on the move");
                    stock[kGrenadeStock] = 2;
                    hero.data.record.capacity[kGrenadeStock] = 5;
                    hero.grenadeStats = new GrenadeStats { Damage = 41, BlastRadius = 4f, Element = 3, ElementLevel = 2, ItemAttribute = 2, CriticalChance = 0.1f, CriticalMultiplier = 1.8f };
                    hero.ChangeState(Player.SpecialWeaponState);
                    // Two plays of the clip: each play re-arms below a fifth.
                    for (int play = 0; play < 2; ++play)
                        for (float t = 0.1f; t < 0.9f; t += 0.1f)
                        {
                            ThrowAt(stage, t);
                            stage.Frame();
                        }
                    Assert.True(Projectiles() == 2 && stock[kGrenadeStock] == 0, "two plays, two grenades: " + Projectiles() + ", " + stock[kGrenadeStock]);
                    Assert.True(connection.sent.Count == 2 && connection.sent[0].opcode == 114, "online: one launch message each");
                    TimedExplosive blast = Thrown().GetComponent<TimedExplosive>();
                    Assert.Equal("41 4 3 2 2 0.1 1.8 8 3", blast.Damage + " " + blast.Radius + " " + blast.Element + " " + blast.ElementLevel + " " + blast.Attribute + " " +
                                 blast.CriticalChance + " " + blast.CriticalMultiplier + " " + blast.WeaponKind + " " + blast.FuseTime, "the worn grenade's values, kind 8, a 3 s fuse");
                    ThrownBody body = Thrown().GetComponent<ThrownBody>();
                    Assert.True(body.LifeSpan == 3f && Mathf.Abs(body.LaunchDirection.magnitude - 1f) > 0.01f, "thrown for 3 s, lifted off the aim's unit line");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    ClearProjectiles();
                }
            }
        }

        public static void AimingAtTheSkyLaunchesTowardsAPointAThousandAhead()
        {
            // The host's cameras draw into its 16 x 16 surface: the crosshair at (8, 8) is the centre.
            ScreenFixture.Install(16, 16);
            using (var rig = new CameraRig())
            {
                Camera cam = rig.camera.GetComponent<Camera>();
                rig.camera.transform.position = new Vector3(0f, 1.7f, 0f);
                rig.camera.transform.rotation = Quaternion.Euler(-30f, 20f, 0f);
                Vector3 target = ProjectileRelease.AimTarget(rig.hero, cam, new Vector2(8f, 8f));
                Assert.Near(rig.camera.transform.TransformPoint(new Vector3(0f, 0f, 1000f)), target, 0.01f, "1000 in front of the camera");
                rig.Box("Wall", new Vector3(0f, 1.7f, 20f), new Vector3(10f, 10f, 1f), LayerNumbers.obstacleLayer);
                rig.camera.transform.rotation = Quaternion.identity;
                rig.hero.Position = new Vector3(0f, 1.7f, 0f);
                // A frame lets the physics scene take the new wall.
                HostClock.Frames(1, 0.02f);
                target = ProjectileRelease.AimTarget(rig.hero, cam, new Vector2(8f, 8f));
                Assert.Near(19.5f, target.z, 0.05f, "a wall ahead: its face");
            }
            ScreenFixture.Remove();
        }
    }
}
