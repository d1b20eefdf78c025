using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // A swing seen before 20 % strikes at 20 % and 50 %; each strike hits what is within 3.5 in front.
    public static class SwordStrikesTests
    {
        public static void StrikesHitOnlyWithinReachInFrontAndCritically()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy front = range.Enemy("Front", new Vector3(0f, 0f, 3.4f));
                    TargetEnemy behind = range.Enemy("Behind", new Vector3(0f, 0f, -3.4f));
                    TargetEnemy far = range.Enemy("Far", new Vector3(0f, 0f, 3.6f));
                    Sword sword = range.Hold(new Sword { Damage = 12f });
                    sword.StrikeCheck(1);
                    Assert.Equal("1 0 0", front.hits.Count + " " + behind.hits.Count + " " + far.hits.Count, "3.4 in front only");
                    Assert.True(front.hits[0].IsCritical && front.hits[0].Amount == 12 && front.hits[0].WeaponKind == 17, "critical, its damage, kind 17");
                    sword.StrikeCheck(2);
                    Assert.Equal(1, front.hits.Count, "a strike within 0.3 s makes no hit test");
                    EngineHost.RunFrame(0.35f);
                    sword.StrikeCheck(2);
                    Assert.Equal(2, front.hits.Count, "later it does");
                }
            });
        }

        // Both swords sit in her hand wherever she stands when they are attached: the wave sword's
        // waves leave toward the crosshair from its muzzle.
        public static void ASwordIsHeldAtTheMountWhereverSheStands()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.hero.transform.position = new Vector3(12f, 0f, -7f);
                    Transform mount = range.hero.transform.Find(BonePaths.weaponMount);
                    foreach (Sword sword in new Sword[] { range.Hold(new Sword()), range.Hold(new WaveSword()) })
                    {
                        string what = sword.GetType().Name;
                        Assert.True(sword.transform != null && sword.Muzzle != null, what + ": a model with its muzzle");
                        Assert.True((sword.transform.position - mount.position).magnitude < 0.01f && sword.transform.parent == mount, what + ": on the mount");
                        Assert.True((sword.Muzzle.position - mount.position).magnitude < 1f, what + ": its muzzle at the blade, "
                                    + sword.Muzzle.position + " for the mount at " + mount.position);
                    }
                }
            });
        }

        // A strike that hits sounds one of the three hit tones; one that misses, its strike's swing tone.
        public static void AStrikeSoundsAHitToneOrItsStrikesSwingTone()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    GameSoundManager sounds = range.camera.AddComponent<GameSoundManager>();
                    EngineHost.RunFrame(0.01f);
                    TargetEnemy front = range.Enemy("Front", new Vector3(0f, 0f, 2f));
                    Sword sword = range.Hold(new Sword { Damage = 12f });
                    sword.StrikeCheck(1);
                    string hit = GameLiterals.Weapons.HitSound;
                    Assert.True(sounds.IsPlaying(hit + 1) || sounds.IsPlaying(hit + 2) || sounds.IsPlaying(hit + 3), "a hit tone 1-3");
                    Assert.True(!sounds.IsPlaying(hit) && sounds.LoadSoundClip(hit + 3) != null, "not the bare stem, and the tones are there");
                    front.transform.position = new Vector3(0f, 0f, -2f);
                    EngineHost.RunFrame(0.35f);
                    sword.StrikeCheck(2);
                    Assert.True(sounds.IsPlaying(GameLiterals.Weapons.SwingSound + 2) && !sounds.IsPlaying(GameLiterals.Weapons.SwingSound + 1), "the second strike's swing tone");
                }
            });
        }

        public static void ASwingStrikesAt20And50PercentOnlyWhenSeenEarly()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy front = range.Enemy("Front", new Vector3(0f, 0f, 2f));
                    var clip = new AnimationClip();
                    clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 0f));
                    Animation clips = range.hero.gameObject.AddComponent<Animation>();
                    string name = GameLiterals.Weapons.AttackClips[0] + GameLiterals.Weapons.SwordPrefix;
                    clips.AddClip(clip, name);
                    Sword sword = range.Hold(new Sword { Damage = 5f });
                    clips.Play(name);
                    AnimationState state = clips[name];
                    var strikes = new int[4];
                    float[] times = { 0.1f, 0.25f, 0.45f, 0.55f };
                    for (int i = 0; i < times.Length; ++i)
                    {
                        EngineHost.RunFrame(0.35f);
                        state.time = times[i];
                        sword.Tick(0f);
                        strikes[i] = front.hits.Count;
                    }
                    Assert.Equal("0 1 1 2", string.Join(" ", System.Array.ConvertAll(strikes, n => n.ToString())), "two strikes per swing");
                    EngineHost.RunFrame(0.35f);
                    clips.Play(name);
                    clips[name].time = 0.3f;
                    sword.Tick(0f);
                    clips[name].time = 0.6f;
                    sword.Tick(0f);
                    Assert.True(front.hits.Count == 2 && sword.SwingState == -1, "a swing first seen past 20 % starts nothing");
                }
            });
        }
    }
}
