using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The scatter gun: one pull fires eight pellets through random points of a rectangle around the
    // crosshair. Each enemy takes one blow with the sum of its pellets, full up to ValueD metres and
    // falling off beyond; no recoil, element or alert. All scatter guns share one magazine.
    public class ScatterGun : Weapon
    {
        const int kPellets = 8;
        const float kRange = 1000f;
        const float kPelletShare = 0.125f;
        const float kDefaultRange = 8f;
        const int kPelletMask = 1 << EnemyBodyLayer | 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer | 1 << RemotePlayerLayer;
        static readonly int[] s_Widths = { 100, 130, 60, 160, 100 };
        static readonly int[] s_Heights = { 70, 100, 40, 120, 70 };

        // Outlives every scatter gun: a new one keeps the magazine count.
        public static int SharedClip;

        public CooldownTimer ShotTimer = new CooldownTimer();
        public bool ShotActive;
        // Damage lost per metre beyond the full-damage range, as a fraction.
        public float Falloff = 0.08f;
        public int SpreadWidth = 100;
        public int SpreadHeight = 70;
        // The blows of the last shot, in the order the enemies were first hit.
        public readonly List<HitReport> LastBlows = new List<HitReport>();

        public ScatterGun()
        {
            SpareCount = 9999;
        }

        public override int WeaponType { get { return 20; } }
        public override bool IsAutomatic { get { return false; } }

        public override int Clip
        {
            get { return SharedClip; }
            set { SharedClip = value; }
        }

        public override void Hide()
        {
            base.Hide();
            ShotActive = false;
        }

        public override void Show()
        {
            base.Show();
            SetFireAnimationSpeed(1f);
        }

        public override void PlayEmptySound()
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayIfIdle(GameLiterals.Weapons.ScatterEmptySound);
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            PushForce = 20f;
            ValueD = WeaponKindConstants.Fill(ValueD, WeaponType, WeaponKindConstants.ValueD, kDefaultRange);
            Falloff = 50f / ValueD * 0.01f;
            int i = System.Array.IndexOf(GameLiterals.Weapons.ScatterCodes, ItemCode);
            if (i < 0)
            {
                Debug.Log("weapon: the scatter gun's item " + (ItemCode ?? "(none)") + " names no spread, uses 100 x 70");
                i = 0;
            }
            SpreadWidth = s_Widths[i];
            SpreadHeight = s_Heights[i];
        }

        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.ScatterPrefixA; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.ScatterPrefixB; }

        public void PlayFireAnimation()
        {
            Animation clips = gameObject == null ? null : gameObject.GetComponent<Animation>();
            AnimationState fire = clips == null ? null : clips[GameLiterals.Weapons.ScatterFireClip];
            if (fire == null)
                return;
            fire.wrapMode = WrapMode.Once;
            fire.speed = 1f;
            clips.Play(GameLiterals.Weapons.ScatterFireClip);
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            PlayFireAnimation();
            PlayAtOwner(GameLiterals.Weapons.ScatterFireSound);
            SpawnBlast();
        }

        // The muzzle blast replaces the previous one, so that at most one is alive.
        GameObject SpawnBlast()
        {
            if (Muzzle == null)
                return null;
            var prefab = Resources.Load(GameLiterals.Weapons.ScatterBlastPrefab) as GameObject;
            if (prefab == null)
                return null;
            if (MuzzleFlash != null)
                Object.Destroy(MuzzleFlash);
            MuzzleFlash = Object.Instantiate(prefab, Muzzle.position, Quaternion.identity) as GameObject;
            if (MuzzleFlash != null)
                MuzzleFlash.transform.parent = Muzzle;
            return MuzzleFlash;
        }

        public override void Shoot(float deltaTime)
        {
            PlayAtOwner(GameLiterals.Weapons.ScatterFireSound);
            PlayFireAnimation();
            SpendEnergy(EnergyCost);
            GameObject blast = SpawnBlast();
            if (blast != null && Owner != null && Owner.transform != null)
                blast.transform.rotation = Owner.transform.rotation;
            LastFireTime = Time.time;
            ShotActive = true;
            ShotTimer = new CooldownTimer();
            ShotTimer.Start(FireInterval * 0.7f, false);
            TakeCamera();
            s_Pellets.Clear();
            for (int i = 0; i < kPellets && ViewCamera != null; ++i)
                s_Pellets.Add(PelletRay());
            Strike(s_Pellets);
        }

        static readonly List<Ray> s_Pellets = new List<Ray>();

        // A pellet's ray through a random point of the rectangle around the crosshair.
        Ray PelletRay()
        {
            int dx = Random.Range(0, SpreadWidth) - SpreadWidth / 2;
            int dy = Random.Range(0, SpreadHeight) - SpreadHeight / 2;
            Vector3 c = ViewCameraTransform.position;
            Vector3 d = (CrosshairToWorld(dx, dy, 0.1f) - c).normalized;
            return new Ray(c + 1.8f * d, d);
        }

        // The pellets' hits summed per enemy, then one blow each.
        public void Strike(List<Ray> pellets)
        {
            HitCount = 0;
            var sums = new Dictionary<Enemy, int>();
            var order = new List<Enemy>();
            foreach (Ray ray in pellets)
                FirePellet(ray, sums, order);
            LastBlows.Clear();
            foreach (Enemy enemy in order)
            {
                var report = new HitReport();
                report.Force = Vector3.zero;
                report.Amount = sums[enemy];
                report.WeaponKind = WeaponType;
                report.Point = enemy.Position + new Vector3(0f, 1f, 0f);
                // Shown as critical, dealt as it is.
                report.IsCritical = Random.Range(0, 100) < 60;
                report.FromWeapon = true;
                LastBlows.Add(report);
                ++HitCount;
                enemy.TakeHit(report);
            }
        }

        void FirePellet(Ray ray, Dictionary<Enemy, int> sums, List<Enemy> order)
        {
            RaycastHit[] hits = Physics.RaycastAll(ray, kRange, kPelletMask);
            AimPoint = hits.Length == 0 ? Vector3.zero : hits[hits.Length - 1].point;
            float limit = kRange;
            foreach (RaycastHit hit in hits)
            {
                int layer = hit.collider.gameObject.layer;
                if ((layer == SolidLayerA || layer == SolidLayerB) && hit.distance < limit)
                    limit = hit.distance;
            }
            foreach (RaycastHit hit in hits)
            {
                if (hit.distance > limit || hit.collider == null)
                    continue;
                Enemy enemy = ProjectileScript.KnownEnemy(hit.collider.gameObject);
                if (enemy == null || !enemy.IsTargetable())
                    continue;
                int amount = PelletAmount((enemy.Position - OwnerPosition).magnitude);
                if (amount < 1)
                    continue;
                int sum;
                if (sums.TryGetValue(enemy, out sum))
                    sums[enemy] = sum + amount;
                else
                {
                    sums[enemy] = amount;
                    order.Add(enemy);
                }
            }
        }

        Vector3 OwnerPosition
        {
            get { return Owner != null && Owner.transform != null ? Owner.Position : ViewCameraTransform != null ? ViewCameraTransform.position : Vector3.zero; }
        }

        // One pellet's damage at r metres from the owner.
        public int PelletAmount(float r)
        {
            if (r > ValueD)
                return (int)((int)Damage * (1f - (r - ValueD) * Falloff) * kPelletShare);
            return (int)(Damage * kPelletShare);
        }
    }

    // Replays the model's fire clip every half second; it sits on models, nothing creates it.
    public class FireAnimationRepeater : MonoBehaviour
    {
        public CooldownTimer Timer = new CooldownTimer();

        void Start()
        {
            Timer.Start(0.5f, false);
        }

        void Update()
        {
            if (!Timer.IsReady())
                return;
            Animation clips = GetComponent<Animation>();
            AnimationState fire = clips == null ? null : clips[GameLiterals.Weapons.ScatterFireClip];
            if (fire != null)
            {
                fire.wrapMode = WrapMode.Once;
                clips.Play(GameLiterals.Weapons.ScatterFireClip);
            }
            Timer.Restart();
        }
    }
}
