using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // One release a pull at half of the owner's fire clip (the remaining half when it runs
    // backwards), none for a remote owner; a magazine per class.
    public static class BowsTests
    {
        static AnimationState FireClip(GameObject body)
        {
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 0f));
            Animation clips = body.AddComponent<Animation>();
            string name = GameLiterals.Weapons.FireSuffix + GameLiterals.Weapons.BowPrefix;
            clips.AddClip(clip, name);
            clips.Play(name);
            return clips[name];
        }

        public static void TheBowReleasesOnceAtHalfForTheLocalOwnerOnly()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.Enemy("T", new Vector3(0f, 1.5f, 12f));
                    AnimationState fire = FireClip(range.hero.gameObject);
                    EngineHost.RunFrame(0.02f);
                    LightBow bow = range.Hold(new LightBow { Damage = 41.9f, ValueE = 1.5f });
                    bow.Show();

                    // Clip time and speed of each frame, and whether a release has come by then.
                    float[,] frames = { { 0.45f, 1f, 0f }, { 0.55f, 1f, 1f }, { 0.9f, 1f, 1f } };
                    bow.Shoot(0f);
                    ProjectileScript first = null;
                    for (int i = 0; i < frames.GetLength(0); ++i)
                    {
                        fire.time = frames[i, 0];
                        bow.Tick(0f);
                        Assert.Equal(frames[i, 2] == 1f, bow.LastProjectile != null, "frame " + i);
                        Assert.Equal(frames[i, 2] == 1f ? 95 : 100, range.data.points, "frame " + i + ": the energy cost, 5, at the release only");
                        if (first == null)
                            first = bow.LastProjectile;
                    }
                    Assert.True(bow.LastProjectile == first, "one release a pull");
                    Assert.True(first.Damage == 41 && first.WeaponKind == 14 && first.ExplosionRadius == 1.5f && first.Speed == 22f &&
                                first.TargetPoint == bow.AimPoint && first.SourceWeapon == null, "the arrow's values");

                    // Backwards the release waits for the remaining half.
                    bow.Shoot(0f);
                    fire.speed = -1f;
                    fire.time = 0.6f;
                    bow.Tick(0f);
                    Assert.True(bow.LastProjectile == first, "0.6 of a backwards clip is not yet half");
                    fire.time = 0.45f;
                    bow.Tick(0f);
                    Assert.True(bow.LastProjectile != first, "0.45 is");

                    // A remote owner's bow releases nothing here.
                    GameObject other = range.Make("Remote", new Vector3(5f, 0f, 0f));
                    var remote = new Player();
                    remote.Bind(other);
                    FireClip(other).time = 0.9f;
                    var remoteBow = new LightBow();
                    remoteBow.Attach(remote);
                    remoteBow.Shoot(0f);
                    remoteBow.Tick(0f);
                    Assert.True(remoteBow.LastProjectile == null && range.data.points == 90, "a remote owner releases nothing and spends nothing");
                    remoteBow.Destroy();
                }
            });
        }

        public static void EachClassKeepsOneMagazineAndTheCrossbowItsBlastRadius()
        {
            int bows = LightBow.SharedClip, crossbows = Crossbow.SharedClip;
            try
            {
                new LightBow().Clip = 5;
                new Crossbow().Clip = 2;
                Assert.Equal("5 2", new LightBow().Clip + " " + new Crossbow().Clip, "one count a class");
            }
            finally
            {
                LightBow.SharedClip = bows;
                Crossbow.SharedClip = crossbows;
            }
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    AnimationState fire = FireClip(range.hero.gameObject);
                    EngineHost.RunFrame(0.02f);
                    Crossbow crossbow = range.Hold(new Crossbow { Damage = 30f });
                    crossbow.Shoot(0f);
                    fire.time = 0.6f;
                    crossbow.Tick(0f);
                    ProjectileScript bolt = crossbow.LastProjectile;
                    Assert.True(bolt != null && bolt.WeaponKind == 15 && bolt.GetComponent<PulseScale>() != null, "a pulsing bolt");
                    Assert.Equal(3f, bolt.ExplosionRadius, "no radius in the record: the table's 3 m, not 0");
                }
            });
        }
    }
}
