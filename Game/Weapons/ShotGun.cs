using TarneEngine;

namespace TarneGame
{
    // The spread gun: one pull fires seven pellets through the base's ray test, the first with
    // impact effects, none with a tracer. All shotguns share one magazine.
    public class ShotGun : Weapon
    {
        const int kPellets = 7;
        const int kEntry = 0;
        const int kBlastPool = 9;

        // Outlives every shotgun: a new shotgun keeps the magazine count.
        public static int SharedClip;

        public override int WeaponType { get { return 5; } }
        public override bool IsAutomatic { get { return false; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        public override void SpawnImpactEffect(RaycastHit hit)
        {
            SpawnEffect(3, hit.point, Vector3.zero);
        }

        public override void SpawnSurfaceEffect(RaycastHit hit)
        {
            SpawnEffect(4, hit.point, hit.normal);
        }

        public override void OnDestroying()
        {
            ObjectPool pool = EffectPool(kBlastPool);
            if (pool != null)
                pool.RecycleAll();
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            PlayFireSound();
            if (Muzzle != null)
                SpawnEffect(kBlastPool, Muzzle.position, Muzzle.forward);
        }

        public override void PlayEmptySound()
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayIfIdle(GameLiterals.Weapons.EmptySound);
        }

        // No weapon-model animation.
        public override void Reload()
        {
            PlayAtOwner(GameLiterals.Weapons.ReloadSound);
            ElementCharges = WeaponElementTables.ElementCharges[kEntry];
        }

        public override void PlayFireSound()
        {
            PlayAtOwner(GameLiterals.Weapons.FireSound);
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            RemoteFireInterval = 0.25f;
            SetFireAnimationSpeed(1f);
            if (Muzzle != null)
                Object.DontDestroyOnLoad(Muzzle.gameObject);
            TakeElementEntry(kEntry);
        }

        public override float GetReloadAnimationSpeed()
        {
            return ReloadSpeedFor(2.6f);
        }

        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.GunPrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.GunPrefix; }

        // Rays the last Shoot fired; the pellets bring their own spread.
        public int PelletsFired;

        public override void Shoot(float deltaTime)
        {
            HitCount = 0;
            ConsumeRound(1);
            PlayFireSound();
            AlertEnemiesOfShot();
            TakeCamera();
            if (ViewCameraTransform != null && Muzzle != null)
            {
                AimPoint = ViewCameraTransform.TransformPoint(0f, 0f, 100f);
                Vector3 dir = (AimPoint - Muzzle.position).normalized;
                GameObject blast = SpawnEffect(kBlastPool, Muzzle.position, dir);
                if (blast != null)
                    blast.transform.parent = Muzzle;
            }
            PelletsFired = 0;
            for (int i = 0; i < kPellets; ++i)
            {
                FireRay(false, i == 0);
                ++PelletsFired;
            }
            AddRecoil();
            IsBusy = false;
            LastFireTime = Time.time;
            AchievementManager achievements = AchievementManager.Instance;
            achievements.AddProgress(AchievementProgress.Create(35, 3).SetAmount(HitCount, 0));
            ReportShotAchievements();
        }
    }
}
