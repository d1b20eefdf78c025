using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The weapon gallery's show: the hero takes the weapons in turn (any of the 22 kinds) and fires
    // each at the training dummies through the weapon's own calls, every frame as the
    // player's states make them (Tick, LateTick, spread recovery, CanFire and IsReady before Shoot).
    // The main camera stands behind the hero's right shoulder and looks at the target, so that the
    // shot through the crosshair goes to the target's centre.
    public class WeaponGalleryShow
    {
        // Stats 0-14 of each weapon's record: damage, accuracy, interval, reload time, magazine,
        // recoil, -, critical chance and multiplier, -, blast radius, element levels, zoom.
        static readonly float[] s_Pistol = { 15f, 95f, 0.3f, 1.5f, 12f, 5f, 0f, 0f, 1.5f, 0f, 0f, 0f, 0f, 0f, 0f };
        static readonly float[] s_Smg = { 8f, 95f, 0.1f, 2f, 30f, 2f, 0f, 0f, 1.5f, 0f, 0f, 0f, 0f, 0f, 0f };
        static readonly float[] s_ShotGun = { 10f, 98f, 0.8f, 2f, 6f, 4f, 0f, 0f, 1.5f, 0f, 0f, 0f, 0f, 0f, 0f };
        static readonly float[] s_Sword = { 25f, 100f, 0.6f, 0f, 0f, 0f, 0f, 0f, 1.5f, 0f, 0f, 0f, 0f, 0f, 0f };
        static readonly float[] s_Rocket = { 90f, 95f, 1f, 3f, 3f, 5f, 0f, 0f, 1.5f, 0f, 3f, 0f, 0f, 0f, 0f };
        // Every other kind: a steady record with a 3 m blast radius.
        static readonly float[] s_Other = { 20f, 100f, 0.3f, 2f, 30f, 0f, 0f, 0f, 1.5f, 0f, 3f, 0f, 0f, 0f, 0f };
        // Behind the right shoulder, in the hero's space.
        static readonly Vector3 kCameraOffset = new Vector3(0.6f, 1.8f, -2.2f);

        public readonly LocalHero hero;
        public Weapon weapon;

        public WeaponGalleryShow(LocalHero hero)
        {
            this.hero = hero;
        }

        // A weapon of the kind from its record, attached to the hero, loaded and in hand.
        public Weapon Take(int kind)
        {
            return Take(kind, true);
        }

        // The weapon made from a grade-01 item code, or from the kind's value alone with the
        // record's grade.
        public Weapon Take(int kind, bool fromItemCode)
        {
            float[] stats = kind == 3 ? s_Pistol : kind == 1 ? s_Smg : kind == 5 ? s_ShotGun : kind == 17 || kind == 21 ? s_Sword
                          : kind == 7 || kind == 22 ? s_Rocket : s_Other;
            var item = new ItemData { subKind = kind, modelName = DropGenerator.WeaponItemCode(kind, 1) };
            foreach (float v in stats)
                item.stats.Add(new ItemStat(item.stats.Count, v));
            Weapon previous = weapon;
            if (fromItemCode)
                weapon = WeaponFactory.Instance.CreateFromItemCode(kind, item.modelName);
            else
            {
                weapon = WeaponFactory.Instance.Create(kind);
                weapon.Grade = 1;
            }
            weapon.ApplyRecord(item);
            weapon.Attach(hero);
            weapon.AddRounds(weapon.ClipSize);
            hero.EquipWeapon(weapon);
            if (previous != null)
                previous.Destroy();
            return weapon;
        }

        // The hero turned to the target and the camera over his shoulder on it.
        public void Aim(Vector3 target)
        {
            Vector3 flat = target - hero.Position;
            flat.y = 0f;
            hero.transform.rotation = Quaternion.LookRotation(flat);
            Transform camera = Camera.main.transform;
            camera.position = hero.transform.TransformPoint(kCameraOffset);
            camera.rotation = Quaternion.LookRotation(target - camera.position);
        }

        // One frame of the firing control; true when it shot.
        public bool Step()
        {
            float dt = Time.deltaTime;
            weapon.Tick(dt);
            weapon.LateTick();
            weapon.RecoverSpread(dt);
            if (!weapon.CanFire() || !weapon.IsReady())
                return false;
            weapon.Shoot(dt);
            if (weapon.IsAutomatic)
                weapon.PlayFireSound();
            else
                // As the attack state: the fire clip once a shot, which the bows and the fan
                // launcher release at.
                hero.PlayAnimationOnce(GameLiterals.PlayerClips.Attack, WrapMode.ClampForever, 1f);
            return true;
        }

        // Shots at the target, each after the spread has settled for settle seconds.
        public IEnumerator Fire(Vector3 target, int shots, float settle)
        {
            Aim(target);
            int fired = 0;
            float next = Time.time + settle;
            while (fired < shots)
            {
                if (Time.time >= next && Step())
                {
                    ++fired;
                    next = Time.time + settle;
                }
                else
                    weapon.RecoverSpread(Time.deltaTime);
                yield return null;
            }
            weapon.OnStopped();
        }

        // Every frame for some seconds: one frame of the firing control, then (unless asked to go
        // on) its release.
        public IEnumerator FireFor(Vector3 target, float seconds, bool stop = true)
        {
            Aim(target);
            // In a state whose frame plays no clip, so that the fire clip the releases wait for runs.
            PlayerState before = hero.state;
            hero.ChangeState(Player.ScreenState);
            float end = Time.time + seconds;
            while (Time.time < end)
            {
                Step();
                yield return null;
            }
            if (stop)
                weapon.OnStopped();
            hero.ChangeState(before);
        }

        // The weapon's ticks alone, as the control's other states run them after firing.
        public IEnumerator TickFor(float seconds)
        {
            float end = Time.time + seconds;
            while (Time.time < end)
            {
                weapon.Tick(Time.deltaTime);
                weapon.LateTick();
                yield return null;
            }
        }

        // One sword swing: the hero's attack clip played and the sword ticked until the swing is over.
        public IEnumerator Swing()
        {
            var sword = (Sword)weapon;
            string clip = GameLiterals.PlayerClips.ComboFirst + sword.GetAnimationPrefixB();
            // The idle state would take the body back to its idle clip: the swing runs in a state
            // whose frame plays none, as the attack states of the player's control will.
            PlayerState before = hero.state;
            hero.ChangeState(Player.ScreenState);
            // At half speed the 0.6 s clip's strike points lie 0.36 s apart, past the sword's 0.3 s.
            hero.PlayAnimationOnce(clip, WrapMode.Once, 0.5f);
            sword.Shoot(Time.deltaTime);
            yield return null;
            for (int i = 0; i < 120 && (sword.SwingState != -1 || hero.IsPlaying(clip)); ++i)
            {
                sword.Tick(Time.deltaTime);
                yield return null;
            }
            hero.ChangeState(before);
        }
    }
}
