using TarneEngine;

namespace TarneGame
{
    // Throws the hand grenade from the muzzle towards the crosshair's aim point; the grenade's own
    // components fly, fuse and burst it. All grenade launchers share one magazine.
    public class GrenadeLauncher : Weapon
    {
        const int kEntry = 7;

        public static int SharedClip;

        // Units per second of the throw.
        public float ThrowSpeed = 20f;
        public GameObject LastGrenade;

        public override int WeaponType { get { return 10; } }
        public override bool IsAutomatic { get { return false; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        public override void Show()
        {
            base.Show();
            SetFireAnimationSpeed(1f);
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            TakeElementEntry(kEntry);
        }

        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.GrenadePrefixA; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.GrenadePrefixB; }

        public override void Shoot(float deltaTime)
        {
            LastFireTime = Time.time;
            PlayAtOwner(GameLiterals.Weapons.GrenadeLaunchSound);
            SpendEnergy(EnergyCost);
            Vector3 dir;
            if (!AimLaunch(out dir))
                return;
            Vector3 from = LaunchOrigin();
            dir = (AimPoint - from).normalized;
            var prefab = Resources.Load(GameLiterals.Weapons.HandGrenadePrefab) as GameObject;
            LastGrenade = prefab == null ? null : Object.Instantiate(prefab, from, Quaternion.LookRotation(dir)) as GameObject;
            if (LastGrenade == null)
            {
                Debug.LogError("weapon: no grenade " + GameLiterals.Weapons.HandGrenadePrefab);
                return;
            }
            ThrownBody body = LastGrenade.GetComponent<ThrownBody>();
            if (body != null)
            {
                body.LaunchDirection = dir;
                body.Speed = ThrowSpeed;
                body.LifeSpan = 3f;
            }
            TimedExplosive blast = LastGrenade.GetComponent<TimedExplosive>();
            if (blast != null)
            {
                ChooseElement();
                blast.Damage = (int)Damage;
                blast.Radius = ValueE;
                blast.Element = CurrentElement;
                blast.ElementLevel = CurrentElementLevel;
                blast.ElementBaseChance = ElementBaseChance;
                blast.ElementChancePerLevel = ElementChancePerLevel;
                blast.Attribute = ItemAttribute;
                blast.CriticalChance = CriticalChance;
                blast.CriticalMultiplier = CriticalMultiplier;
                blast.SetWeaponKind(10);
                blast.FuseTime = 3f;
            }
            SendEffectSpawn(10, from, dir, CurrentElement);
        }
    }

    // A thrown body: one launch impulse at start, put to sleep once it sinks under the ground,
    // removed after twice its life span.
    public class ThrownBody : MonoBehaviour
    {
        const int kGround = 1 << Weapon.SurfaceLayer;

        public Transform CachedTransform;
        public float LifeSpan = 3f;
        public Vector3 LaunchDirection;
        public float StartTime;
        // The hand's throw; a launcher sets its own.
        public float Speed = 15f;

        Rigidbody m_Body;

        void Start()
        {
            CachedTransform = transform;
            StartTime = Time.time;
            NetSessionState s = GameApp.Instance.netSession;
            float speed = s.IsOnline() && s.IsVersusMode() ? Speed * TuningConstants.VersusThrowFactor : Speed;
            m_Body = GetComponent<Rigidbody>();
            if (m_Body != null)
                m_Body.AddForce(LaunchDirection * speed, ForceMode.Impulse);
        }

        void Update()
        {
            if (m_Body != null && Sunk(CachedTransform.position))
                m_Body.Sleep();
            if (Time.time - StartTime > 2f * LifeSpan)
                Object.Destroy(gameObject);
        }

        // Ground within 5 units above the point and none within 10 below it.
        public static bool Sunk(Vector3 at)
        {
            RaycastHit hit;
            return Physics.Raycast(new Ray(at + 5f * Vector3.up, Vector3.down), out hit, 5f, kGround) &&
                   !Physics.Raycast(new Ray(at, Vector3.down), out hit, 10f, kGround);
        }
    }

    // Bursts after its fuse: the element's explosion, and for a local explosive damage with the
    // fall-off of the burst to every enemy in its radius that no wall hides and, online in versus
    // play, to the other players.
    public class TimedExplosive : MonoBehaviour
    {
        const int kSightMask = 1 << Weapon.SolidLayerA | 1 << Weapon.SolidLayerB | 1 << Weapon.EnemyBodyLayer;

        public Transform CachedTransform;
        public int WeaponKind;
        public float Radius;
        public float FuseTime = 2f;
        public int Damage;
        public bool IsLocal = true;
        public float StartTime;
        public int Element;
        public byte ElementLevel;
        public float ElementBaseChance;
        public float ElementChancePerLevel;
        public int Attribute;
        public float CriticalChance;
        public float CriticalMultiplier = 1.5f;
        public bool Exploded;
        // What the burst showed and the reports it gave the enemies.
        public string ShownEffect;
        public readonly System.Collections.Generic.List<HitReport> Blows = new System.Collections.Generic.List<HitReport>();

        public void SetWeaponKind(int kind)
        {
            WeaponKind = kind;
        }

        void Start()
        {
            CachedTransform = transform;
            StartTime = Time.time;
        }

        void Update()
        {
            if (!Exploded && Time.time - StartTime >= FuseTime)
                Explode();
        }

        public void Explode()
        {
            if (Exploded)
                return;
            Exploded = true;
            Vector3 at = (CachedTransform != null ? CachedTransform : transform).position;
            string[] effects = GameLiterals.Weapons.ExplosionEffects;
            ShownEffect = Element >= 2 && Element <= 4 ? effects[Element - 2] : effects[3];
            var prefab = Resources.Load(ShownEffect) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
            Object.Destroy(gameObject);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayAtDefault(GameLiterals.Weapons.ExplosionSound, at);
            if (!IsLocal)
                return;
            HitReport report = NewReport();
            foreach (Collider c in Physics.OverlapSphere(at, Radius, 1 << Weapon.EnemyBodyLayer))
            {
                float d = (c.transform.position - at).magnitude;
                if (!Sees(at, c, d))
                    continue;
                Enemy enemy = ProjectileScript.KnownEnemy(c.gameObject);
                if (enemy == null)
                    continue;
                // Each enemy its own report: a shared one would carry the last one's values.
                var blow = new HitReport();
                blow.FromWeapon = report.FromWeapon;
                blow.AttackerValue = report.AttackerValue;
                blow.Attribute = report.Attribute;
                blow.WeaponKind = report.WeaponKind;
                blow.IsCritical = report.IsCritical;
                blow.Point = enemy.Position + Vector3.up;
                blow.Amount = ProjectileScript.BlastDamage(Damage, d, Radius);
                blow.Element = Element;
                Weapon.RollElementEffect(ElementLevel, ElementBaseChance, ElementChancePerLevel, Element, blow, enemy);
                Blows.Add(blow);
                enemy.TakeHit(blow);
            }
            // The hero's skills that answer a weapon's attack fire where it burst.
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null && hero.skillSet != null)
                hero.skillSet.FireWeaponAttack(hero, WeaponKind, at);
            NetSessionState session = GameApp.Instance.netSession;
            if (!session.IsOnline() || !session.IsVersusMode())
                return;
            HitReport versus = NewReport();
            versus.Element = Element;
            ProjectileScript.SendBlastToPlayers(at, Radius, Damage, versus, null,
                (r, player) => Weapon.RollElementEffect(ElementLevel, ElementBaseChance, ElementChancePerLevel, Element, r, player));
        }

        // No wall between the burst, half a metre up, and the collider. A collider holding the
        // burst's sight point counts as seen: a ray from inside it would meet nothing.
        static bool Sees(Vector3 at, Collider c, float d)
        {
            Vector3 from = at + 0.5f * Vector3.up;
            if (Weapon.BurstInside(c.bounds, from, 0f))
                return true;
            Vector3 to = c.transform.position - from;
            RaycastHit hit;
            return Physics.Raycast(new Ray(from, to.normalized), out hit, Mathf.Max(d, to.magnitude), kSightMask) &&
                   hit.collider.gameObject.layer == Weapon.EnemyBodyLayer;
        }

        // The critical roll marks the report; the blast's amounts stay those of the plain damage.
        HitReport NewReport()
        {
            var report = new HitReport();
            report.Amount = Damage;
            report.FromWeapon = IsLocal;
            report.Piercing = false;
            report.AttackerValue = Weapon.AttackerValueOf();
            report.Attribute = Attribute;
            if (Random.Range(0f, 1f) < CriticalChance)
            {
                report.IsCritical = true;
                report.Amount = (int)(report.Amount * CriticalMultiplier);
            }
            report.WeaponKind = WeaponKind;
            return report;
        }
    }
}
