using TarneEngine;

namespace TarneGame
{
    // Fires a rocket that flies straight and bursts on contact; all launchers share one magazine.
    public class RocketLauncher : Weapon
    {
        const int kEntry = 3;
        const float kLifeTime = 12f;

        public static int SharedClip;

        // The model's flash at each launch, when the model has one.
        public MaterialFlash ModelEffect;
        // Units per second.
        public float ProjectileSpeed = 20f;

        public RocketLauncher()
        {
            CurrentElement = 5;
        }

        public override int WeaponType { get { return 7; } }
        public override bool IsAutomatic { get { return false; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            PlayFireSound();
        }

        public override void Reload()
        {
            base.Reload();
            PlayAnimationOnce(GameLiterals.Weapons.ReloadClip, WrapMode.Once, GetReloadAnimationSpeed());
            PlayAtOwner(GameLiterals.Weapons.ReloadSound);
            ElementCharges = WeaponElementTables.ElementCharges[kEntry];
        }

        public override void PlayFireSound()
        {
            PlayAtOwner(FireSoundName);
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            RemoteFireInterval = 0.5f;
            SetFireAnimationSpeed(1f);
            ModelEffect = gameObject == null ? null : gameObject.GetComponent<MaterialFlash>();
            FireSoundName = GameLiterals.Weapons.FireSound;
            ExplosionSoundName = GameLiterals.Weapons.ExplosionSound;
            TakeElementEntry(kEntry);
        }

        public override float GetReloadAnimationSpeed()
        {
            return ReloadSpeedFor(3.53f);
        }

        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.GunPrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.GunPrefix; }

        // The rocket of the last launch, until the next.
        public ProjectileScript LastRocket;

        public override void Shoot(float deltaTime)
        {
            ConsumeRound(1);
            LastFireTime = Time.time;
            PlayFireSound();
            AlertEnemiesOfShot();
            SpendEnergy(EnergyCost);
            if (ModelEffect != null)
                ModelEffect.Play();
            Vector3 dir;
            if (!AimLaunch(out dir))
                return;
            Vector3 from = LaunchOrigin();
            dir = (AimPoint - from).normalized;
            ProjectileScript p = Launch(GameLiterals.Weapons.RocketPrefab, from, Quaternion.LookRotation(dir));
            LastRocket = p;
            if (p != null)
            {
                p.Direction = dir;
                p.Speed = ProjectileSpeed;
                p.ExplosionRadius = ValueE;
                p.PushForce = PushForce;
                p.LifeTime = kLifeTime;
                p.Damage = (int)Damage;
                p.SetWeaponKind(7);
                p.TargetPoint = AimPoint;
                p.Piercing = false;
                p.SourceWeapon = this;
                ChooseElement();
                p.Element = CurrentElement;
                p.ItemAttribute = ItemAttribute;
            }
            SendEffectSpawn(7, from, dir, CurrentElement);
            AddRecoil();
        }
    }
}
