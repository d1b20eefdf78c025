using TarneEngine;

namespace TarneGame
{
    // What the four tracer guns share: a remote shot shown as a streak from 2.5 to 100 units in
    // front of the muzzle turned to the owner's aim, the reload animation over ReloadTime, the fire
    // sound and one entry of the element tables. SMG and Pistol show a muzzle flash and space their
    // automatic fire sound; Revolver and Sniper spawn a pooled muzzle effect and sound every shot.
    public abstract class TracerGun : Weapon
    {
        const float kRemoteTracerStart = 2.5f;
        const float kRemoteTracerEnd = 100f;
        const int kRemoteTracerPool = 5;

        // The gun's values; see the table of each kind.
        protected abstract int ElementEntry { get; }
        protected abstract float ReloadClipLength { get; }
        protected abstract float RemoteInterval { get; }
        // The muzzle-effect pool of the semi-automatic guns; -1 for a muzzle flash.
        protected virtual int MuzzlePool { get { return -1; } }

        public override bool IsAutomatic
        {
            get { return MuzzlePool < 0; }
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            RemoteFireInterval = RemoteInterval;
            AttachMuzzle();
            TakeElementEntry(ElementEntry);
        }

        protected abstract void AttachMuzzle();

        // The flash prefab under the muzzle, hidden, with the fire sound spaced by interval.
        protected void AttachFlash(float soundInterval)
        {
            var prefab = Resources.Load(GameLiterals.Weapons.MuzzleFlashPrefab) as GameObject;
            if (Muzzle != null && prefab != null)
            {
                MuzzleFlash = Object.Instantiate(prefab, Muzzle.position, Quaternion.identity) as GameObject;
                Object.DontDestroyOnLoad(Muzzle.gameObject);
                if (MuzzleFlash != null)
                    MuzzleFlash.transform.parent = Muzzle;
            }
            SoundTimer.Start(soundInterval, true);
            OnStopped();
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            if (MuzzlePool >= 0)
            {
                PlayFireSound();
                SpawnMuzzleEffect(Muzzle == null ? Vector3.forward : Muzzle.forward);
            }
            if (Muzzle == null)
                return;
            if (Owner != null && Owner.transform != null)
            {
                Muzzle.rotation = Owner.transform.rotation;
                Muzzle.rotation = Quaternion.AngleAxis(Owner.aimAngle, -Muzzle.right) * Muzzle.rotation;
            }
            Vector3 dir = Muzzle.forward.normalized;
            TracerEffect.SpawnFrom(EffectPool(kRemoteTracerPool), Muzzle.position + kRemoteTracerStart * dir, Muzzle.position + kRemoteTracerEnd * dir);
            if (MuzzlePool < 0 && MuzzleFlash != null && MuzzleFlash.renderer != null)
                MuzzleFlash.renderer.enabled = true;
        }

        public override void OnAimDirection(Vector3 direction)
        {
            if (MuzzlePool >= 0)
                SpawnMuzzleEffect(direction);
        }

        void SpawnMuzzleEffect(Vector3 direction)
        {
            if (Muzzle == null)
                return;
            GameObject effect = SpawnEffect(MuzzlePool, Muzzle.position, direction);
            if (effect != null)
                effect.transform.parent = Muzzle;
        }

        public override void OnDestroying()
        {
            ObjectPool pool = MuzzlePool >= 0 ? EffectPool(MuzzlePool) : null;
            if (pool != null)
                pool.RecycleAll();
        }

        public override void Reload()
        {
            base.Reload();
            PlayAnimationOnce(GameLiterals.Weapons.ReloadClip, WrapMode.Once, GetReloadAnimationSpeed());
            PlayAtOwner(GameLiterals.Weapons.ReloadSound);
            ElementCharges = WeaponElementTables.ElementCharges[ElementEntry];
        }

        // The automatic guns only when SoundTimer is ready; the others every shot.
        public override void PlayFireSound()
        {
            if (MuzzlePool < 0)
            {
                if (!SoundTimer.IsReady())
                    return;
                SoundTimer.Restart();
            }
            ++FireSoundsPlayed;
            PlayAtOwner(GameLiterals.Weapons.FireSound);
        }

        // Fire sounds this gun has played; what its sound spacing lets through.
        public int FireSoundsPlayed;

        public override float GetReloadAnimationSpeed()
        {
            return ReloadSpeedFor(ReloadClipLength);
        }

        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.GunPrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.GunPrefix; }

        public override void OnStopped()
        {
            if (MuzzleFlash != null && MuzzleFlash.renderer != null)
                MuzzleFlash.renderer.enabled = false;
        }

        public override void Shoot(float deltaTime)
        {
            base.Shoot(deltaTime);
            if (MuzzlePool >= 0)
                PlayFireSound();
        }
    }

    public class SMG : TracerGun
    {
        public override int WeaponType { get { return 1; } }
        protected override int ElementEntry { get { return 5; } }
        protected override float ReloadClipLength { get { return 2.37f; } }
        protected override float RemoteInterval { get { return 0.25f; } }
        protected override void AttachMuzzle() { AttachFlash(0.08f); }
    }

    // Made for kinds 2, 8 and 9, and for any kind outside 1-22.
    public class AssaultRifle : TracerGun
    {
        public override int WeaponType { get { return 2; } }
        protected override int ElementEntry { get { return 6; } }
        protected override float ReloadClipLength { get { return 2.37f; } }
        protected override float RemoteInterval { get { return 0.25f; } }
        protected override void AttachMuzzle() { AttachFlash(0.1f); }
        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.RiflePrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.RiflePrefix; }
    }

    public class Pistol : TracerGun
    {
        public override int WeaponType { get { return 3; } }
        protected override int ElementEntry { get { return 2; } }
        protected override float ReloadClipLength { get { return 2.17f; } }
        protected override float RemoteInterval { get { return 0.25f; } }
        protected override void AttachMuzzle() { AttachFlash(0.2f); }
    }

    public class Revolver : TracerGun
    {
        public override int WeaponType { get { return 4; } }
        protected override int ElementEntry { get { return 1; } }
        protected override float ReloadClipLength { get { return 2.5f; } }
        protected override float RemoteInterval { get { return 0.25f; } }
        protected override int MuzzlePool { get { return 7; } }

        protected override void AttachMuzzle()
        {
            SetFireAnimationSpeed(0.5f);
            SoundTimer.Start(FireInterval / 2f, true);
        }

        // The revolver keeps the base's: its muzzle effect is pooled, not a flash.
        public override void OnStopped()
        {
        }
    }

    public class Sniper : TracerGun
    {
        // The sniper's own copy of the zoom fields of view.
        static readonly float[] s_ZoomFovs = { 21.4f, 16.7f, 13f, 10f };

        public override int WeaponType { get { return 6; } }
        protected override int ElementEntry { get { return 4; } }
        protected override float ReloadClipLength { get { return 2.37f; } }
        protected override float RemoteInterval { get { return 0.5f; } }
        protected override int MuzzlePool { get { return 10; } }

        protected override void AttachMuzzle()
        {
            SetFireAnimationSpeed(1f);
            if (Muzzle != null)
                Object.DontDestroyOnLoad(Muzzle.gameObject);
        }

        public override float GetZoomFov()
        {
            return ZoomFovFrom(s_ZoomFovs, ZoomPercent);
        }

        // One hit-count report at the first tick, then at most one per 1.5 s.
        public override void Tick(float deltaTime)
        {
            if (!DeployTimer.IsReady())
                return;
            CountHitAchievement();
            DeployTimer.Restart();
        }

        public override void Shoot(float deltaTime)
        {
            base.Shoot(deltaTime);
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(35, 3).SetAmount(HitCount, 0));
        }
    }
}
