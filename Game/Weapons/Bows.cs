using TarneEngine;

namespace TarneGame
{
    // The bows release one projectile a pull; their models are parts shown and hidden one by one.
    public abstract class Bow : ReleasingWeapon
    {
        // The model's first children that are its parts.
        protected abstract int Parts { get; }
        protected abstract string Projectile { get; }
        protected abstract float BlastRadius { get; }

        public ProjectileScript LastProjectile;

        public override void Show()
        {
            SetPartsVisible(true);
        }

        public override void Hide()
        {
            if (transform != null)
                SetPartsVisible(false);
            OnStopped();
        }

        void SetPartsVisible(bool on)
        {
            Transform t = transform;
            for (int i = 0; t != null && i < Parts && i < t.childCount; ++i)
            {
                Renderer r = t.GetChild(i).GetComponent<Renderer>();
                if (r != null)
                    r.enabled = on;
            }
        }

        protected override void Release(Vector3 dir)
        {
            LastProjectile = LaunchOne(Projectile, Quaternion.LookRotation(dir), BlastRadius);
            SendEffectSpawn(WeaponType, Muzzle.position, dir, 0);
        }
    }

    public class LightBow : Bow
    {
        public static int SharedClip;

        public override int WeaponType { get { return 14; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        protected override int Parts { get { return 3; } }
        protected override string Projectile { get { return GameLiterals.Weapons.ArrowPrefab; } }
        protected override float BlastRadius { get { return ValueE; } }
        protected override string MountName { get { return GameLiterals.Weapons.BowMount; } }
        protected override string Prefix { get { return GameLiterals.Weapons.BowPrefix; } }
        protected override string ReleaseSound { get { return GameLiterals.Weapons.BowSound; } }
    }

    // Its bolts burst over ValueD, which the kind table gives when the record has none.
    public class Crossbow : Bow
    {
        const float kDefaultRadius = 3f;

        public static int SharedClip;

        public override int WeaponType { get { return 15; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            ValueD = WeaponKindConstants.Fill(ValueD, WeaponType, WeaponKindConstants.ValueD, kDefaultRadius);
        }

        protected override int Parts { get { return 2; } }
        protected override string Projectile { get { return GameLiterals.Weapons.CrossbowBoltPrefab; } }
        protected override float BlastRadius { get { return ValueD; } }
        protected override string MountName { get { return BonePaths.weaponMount; } }
        protected override string Prefix { get { return GameLiterals.Weapons.CrossbowPrefix; } }
        protected override string ReleaseSound { get { return GameLiterals.Weapons.BowSound; } }
    }
}
