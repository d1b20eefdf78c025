using TarneEngine;

namespace TarneGame
{
    // What the fan launcher and the bows share: the trigger only arms a release, which comes once
    // the local owner's fire animation has run past its half; one release a pull. Each class
    // keeps one magazine for all its objects.
    public abstract class ReleasingWeapon : Weapon
    {
        protected const float kLifeTime = 8f;

        public float LaunchSpeed = 22f;

        protected ReleasingWeapon()
        {
            SpareCount = 9999;
        }

        public override bool IsAutomatic { get { return false; } }

        protected abstract string MountName { get; }
        protected abstract string Prefix { get; }
        protected abstract string ReleaseSound { get; }
        // The projectiles of one release, along the aim from the muzzle.
        protected abstract void Release(Vector3 direction);

        public override string GetAnimationPrefixA() { return Prefix; }
        public override string GetAnimationPrefixB() { return Prefix; }

        public override void OnStopped() { }

        // Its own mount and no deploy delay or element tables. A weapon whose model path nobody set
        // takes the base's, so that it has a muzzle to release from.
        public override void Attach(Player owner)
        {
            levelContext = GameApp.Instance.levelContext;
            TakeCamera();
            Owner = owner;
            PushForce = 0f;
            Mount = owner == null || owner.transform == null ? null : owner.transform.Find(MountName);
            if (string.IsNullOrEmpty(ModelPath))
                ModelPath = owner != null && owner.IsLocalPlayer() ? BuildModelPathFromItemCode() : BuildModelPathFromKind();
            LoadModel();
            AttachToMount();
            ModelAudio = gameObject == null ? null : gameObject.GetComponent<AudioSource>();
            Hide();
            Muzzle = gameObject == null ? null : WeaponModelUtil.FindMuzzle(gameObject, ModelVariant);
            SetFireAnimationSpeed(1.4f);
        }

        public override void Shoot(float deltaTime)
        {
            LastFireTime = Time.time;
            IsBusy = false;
        }

        // The first fire clip past half, else the second's.
        bool PastHalf()
        {
            string prefix = GetAnimationPrefixB();
            return Owner.GetAnimationProgress(GameLiterals.Weapons.FireSuffix + prefix, 0.5f) ||
                   Owner.GetAnimationProgress(GameLiterals.Weapons.SecondFireSuffix + prefix, 0.5f);
        }

        public override void Tick(float deltaTime)
        {
            if (Owner == null || !Owner.IsLocalPlayer() || IsBusy || !PastHalf())
                return;
            IsBusy = true;
            PlayAtOwner(ReleaseSound);
            SpendEnergy(EnergyCost);
            Vector3 dir;
            if (AimLaunch(out dir))
                Release(dir);
        }

        // One projectile of this weapon's values along a rotation from the muzzle.
        protected ProjectileScript LaunchOne(string prefab, Quaternion rotation, float radius)
        {
            ProjectileScript p = Launch(prefab, Muzzle.position, rotation);
            if (p == null)
                return null;
            p.Direction = rotation * Vector3.forward;
            p.PushForce = PushForce;
            p.ExplosionRadius = radius;
            p.Speed = LaunchSpeed;
            p.LifeTime = kLifeTime;
            p.Damage = (int)Damage;
            p.SetWeaponKind(WeaponType);
            p.TargetPoint = AimPoint;
            p.Piercing = false;
            return p;
        }
    }

    // Throws a fan of three projectiles 5 degrees apart.
    public class FanLauncher : ReleasingWeapon
    {
        public static int SharedClip;

        // The projectiles of the last throw.
        public readonly ProjectileScript[] LastThrow = new ProjectileScript[3];

        public override int WeaponType { get { return 18; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        protected override string MountName { get { return GameLiterals.Weapons.ThrowMount; } }
        protected override string Prefix { get { return GameLiterals.Weapons.LauncherPrefix; } }
        protected override string ReleaseSound { get { return GameLiterals.Weapons.ThrowSound; } }

        protected override void Release(Vector3 dir)
        {
            for (int i = 0; i < 3; ++i)
            {
                Quaternion turn = Quaternion.AngleAxis(5f - 5f * i, Vector3.up) * Quaternion.LookRotation(dir);
                LastThrow[i] = LaunchOne(GameLiterals.Weapons.FanProjectilePrefab, turn, ValueE);
                SendEffectSpawn(18, Muzzle.position, dir, 0);
            }
        }
    }

    // One trigger pull fires three projectiles from three barrels, 0.2 s apart. All burst
    // launchers share one magazine.
    public class BurstLauncher : Weapon
    {
        const float kLifeTime = 8f;
        const float kStep = 0.2f;

        public static int SharedClip;

        // The model's flash at each pull, when the model has one.
        public MaterialFlash ModelEffect;
        public Transform Barrel2;
        public Transform Barrel3;
        public float LaunchSpeed = 16f;
        // 0 idle, 1 first projectile out, 2 second out.
        public int BurstStage;
        public float BurstTime;
        // The last projectile and the barrel it left.
        public ProjectileScript LastProjectile;
        public int LastBarrel;

        public BurstLauncher()
        {
            SpareCount = 9999;
        }

        public override int WeaponType { get { return 19; } }
        public override bool IsAutomatic { get { return false; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.LauncherPrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.LauncherPrefix; }

        public override void Show()
        {
            base.Show();
            SetFireAnimationSpeed(2.4f);
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            Transform t = transform;
            Muzzle = t == null ? null : t.Find(GameLiterals.Weapons.BarrelA);
            Barrel2 = t == null ? null : t.Find(GameLiterals.Weapons.BarrelB);
            Barrel3 = t == null ? null : t.Find(GameLiterals.Weapons.BarrelC);
            ModelEffect = gameObject == null ? null : gameObject.GetComponent<MaterialFlash>();
            FireSoundName = GameLiterals.Weapons.BurstFireSound;
            ExplosionSoundName = GameLiterals.Weapons.ExplosionSound;
        }

        public override void Shoot(float deltaTime)
        {
            LastFireTime = Time.time;
            BurstStage = 1;
            BurstTime = Time.time;
            SpendEnergy(EnergyCost);
            if (ModelEffect != null)
                ModelEffect.Play();
            Fire(1);
        }

        public override void Tick(float deltaTime)
        {
            if (BurstStage == 0 || Time.time - BurstTime <= kStep)
                return;
            Fire(BurstStage + 1);
            BurstStage = BurstStage == 1 ? 2 : 0;
            BurstTime = Time.time;
        }

        // One projectile from barrel 1, 2 or 3, aimed from the muzzle.
        public void Fire(int barrel)
        {
            PlayAtOwner(FireSoundName);
            Vector3 dir;
            if (!AimLaunch(out dir))
                return;
            Transform from = barrel == 2 && Barrel2 != null ? Barrel2 : barrel == 3 && Barrel3 != null ? Barrel3 : Muzzle;
            ProjectileScript p = Launch(GameLiterals.Weapons.BurstProjectilePrefab, from.position, Quaternion.LookRotation(dir));
            LastProjectile = p;
            LastBarrel = barrel;
            if (p != null)
            {
                p.Direction = dir;
                p.PushForce = PushForce;
                p.ExplosionRadius = ValueE;
                p.Speed = LaunchSpeed;
                p.LifeTime = kLifeTime;
                p.Damage = (int)Damage;
                p.SetWeaponKind(19);
                p.TargetPoint = AimPoint;
                p.Piercing = false;
                p.SourceWeapon = this;
            }
            SendEffectSpawn(19, Muzzle.position, dir, 0);
        }
    }

    // A sword whose two strikes a swing each also send a wave, rolled -45 and then +45 degrees.
    public class WaveSword : Sword
    {
        const float kLifeTime = 8f;

        public float WaveSpeed = 30f;
        public int WaveValue = 100;
        public ProjectileScript LastWave;

        public override int WeaponType { get { return 21; } }

        public override void OnStrike()
        {
            var prefab = Resources.Load(GameLiterals.Weapons.BladeEffect) as GameObject;
            if (prefab == null || Muzzle == null)
                return;
            var effect = Object.Instantiate(prefab, Muzzle.position, Quaternion.identity) as GameObject;
            if (effect == null)
                return;
            effect.transform.parent = Muzzle;
            effect.transform.localPosition = Vector3.zero;
            effect.transform.localRotation = Quaternion.identity;
            Object.Destroy(effect, 0.3f);
        }

        public override void OnStrikeResolved(int strike)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayAtDefault(GameLiterals.Weapons.WaveSound, transform.position);
            Vector3 dir;
            if (Owner == null || Owner.transform == null || !AimLaunch(out dir))
                return;
            Quaternion roll = Quaternion.LookRotation(dir) * Quaternion.AngleAxis(strike == 2 ? 45f : -45f, Vector3.forward);
            ProjectileScript p = Launch(GameLiterals.Weapons.WavePrefab, Owner.Position + Vector3.up, roll);
            LastWave = p;
            if (p != null)
            {
                float d = Damage;
                if (IsVersusPlay())
                    d /= TuningConstants.VersusDamageFactor;
                p.Direction = dir;
                p.PushForce = PushForce;
                p.ExplosionRadius = 3f;
                p.Speed = WaveSpeed;
                p.LifeTime = kLifeTime;
                p.Damage = (int)(d * 0.4f);
                p.SetWeaponKind(21);
                p.PassThrough = true;
                p.TargetPoint = AimPoint;
                p.Piercing = false;
                p.SourceWeapon = this;
            }
            SendEffectSpawn(21, Muzzle.position, dir, 0);
        }
    }
}
