using TarneEngine;

namespace TarneGame
{
    // The continuous beam: while firing, one beam stretches from the muzzle to the first wall or
    // surface on the aim and a gauge drains; an empty gauge stops the beam until it is full again,
    // and a restart within a second of a stop is refused. The beam's trigger does the damage.
    public class LaserCannon : Weapon
    {
        const int kAimMask = 1 << EnemyBodyLayer | 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer | 1 << RemotePlayerLayer;
        const int kBeamMask = 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer;
        const float kLockout = 1f;
        const float kDrain = 10f;
        const float kRefill = 20f;
        // The beam prefab's length at a z-scale of 1.
        const float kBeamUnit = 49f;

        public GameObject Beam;
        public GameObject LockoutEffect;
        public Vector3 BeamBaseScale;
        public float StopTime;
        public float Charge = 100f;
        public bool Depleted;
        public float ChargeTime;
        // Impact flashes at the beam's end, from a pool of the cannon's own.
        public ObjectPool ImpactPool;

        public override int WeaponType { get { return 13; } }
        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.LaserPrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.CannonPrefixB; }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            FireInterval = 0.2f;
            MuzzleFlash = AtMuzzle(GameLiterals.Weapons.MuzzleFlashPrefab);
            LockoutEffect = AtMuzzle(GameLiterals.Weapons.LockoutPrefab);
            ImpactPool = new ObjectPool();
            ImpactPool.Create(GameLiterals.Weapons.BoltFlashPoolName, Resources.Load(GameLiterals.Weapons.BoltFlashPrefab), 3, 0.22f);
            OnStopped();
        }

        GameObject AtMuzzle(string path)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (Muzzle == null || prefab == null)
                return null;
            var made = Object.Instantiate(prefab, Muzzle.position, Quaternion.identity) as GameObject;
            if (made != null)
                made.transform.parent = Muzzle;
            return made;
        }

        public override void OnDestroying()
        {
            if (LockoutEffect != null)
                Object.Destroy(LockoutEffect);
            if (Beam != null)
                Object.Destroy(Beam);
            if (ImpactPool != null)
                ImpactPool.DestroyRoot();
            LockoutEffect = Beam = null;
            ImpactPool = null;
        }

        public void SetLockoutEffect(bool on)
        {
            if (LockoutEffect != null)
                LockoutEffect.SetActive(on);
        }

        // The beam's hits keep their own time: the firing control's Shoot of every ready frame
        // would otherwise take each interval before the trigger sees it.
        public float LastHitTime = -1000f;

        public void MarkHitTime()
        {
            LastHitTime = Time.time;
        }

        // Whether the beam may hit again: a fire interval since its last hit, and gauge left.
        public bool HitReady()
        {
            return Time.time - LastHitTime > FireInterval && !Depleted;
        }

        public void Recharge()
        {
            float now = Time.time;
            Charge = Mathf.Clamp(Charge + (now - ChargeTime) * kRefill, 0f, 100f);
            ChargeTime = now;
            if (Depleted && Charge >= 100f)
                Depleted = false;
        }

        // True when a restart is refused: within a second of the last stop.
        bool LockedOut()
        {
            if (Time.time - StopTime >= kLockout)
            {
                SetLockoutEffect(false);
                return false;
            }
            SetLockoutEffect(true);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayIfIdle(GameLiterals.Weapons.RefusedSound);
            Recharge();
            return true;
        }

        void MakeBeam(Vector3 dir, bool local)
        {
            if (Beam != null)
                return;
            var prefab = Resources.Load(GameLiterals.Weapons.BeamPrefab) as GameObject;
            Beam = prefab == null ? null : Object.Instantiate(prefab, Muzzle.position, Quaternion.LookRotation(dir)) as GameObject;
            if (Beam == null)
            {
                Debug.LogError("weapon: no beam " + GameLiterals.Weapons.BeamPrefab);
                return;
            }
            BeamBaseScale = Beam.transform.localScale;
            LaserBeamDamage damage = Beam.GetComponent<LaserBeamDamage>();
            if (damage == null)
                return;
            if (!local)
            {
                damage.IsLocal = false;
                return;
            }
            damage.Direction = dir;
            damage.ForceScale = PushForce;
            damage.Damage = (int)Damage;
            damage.SetWeaponKind(13);
        }

        public override void Shoot(float deltaTime)
        {
            if (LockedOut())
                return;
            if (MuzzleFlash != null)
                MuzzleFlash.SetActive(true);
            TakeCamera();
            if (ViewCamera == null || Muzzle == null)
                return;
            Vector3 c = ViewCameraTransform.position;
            Vector3 d = (CrosshairToWorld(0f, 0f, 50f) - c).normalized;
            RaycastHit hit;
            AimPoint = Physics.Raycast(new Ray(c + 1.8f * d, d), out hit, 1000f, kAimMask) ? hit.point
                : ViewCameraTransform.TransformPoint(0f, 0f, 1000f);
            MakeBeam((AimPoint - Muzzle.position).normalized, true);
            LastFireTime = Time.time;
        }

        void TurnMuzzleToAim()
        {
            if (Owner == null || Owner.transform == null)
                return;
            Muzzle.rotation = Owner.transform.rotation;
            Muzzle.rotation = Quaternion.AngleAxis(Owner.aimAngle, -Muzzle.right) * Muzzle.rotation;
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            if (LockedOut() || Muzzle == null)
                return;
            if (MuzzleFlash != null)
                MuzzleFlash.SetActive(true);
            TurnMuzzleToAim();
            MakeBeam(Muzzle.forward.normalized, false);
        }

        // The energy one frame of the beam costs, its integer part.
        public int FrameEnergyCost(float deltaTime)
        {
            return (int)(5f * EnergyCost * deltaTime);
        }

        public override void Tick(float deltaTime)
        {
            if (Beam == null || Muzzle == null)
                return;
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayIfIdle(GameLiterals.Weapons.BeamHumSound);
            NetSessionState s = GameApp.Instance.netSession;
            float rate = s.IsOnline() && s.IsVersusMode() ? TuningConstants.VersusBeamDrain : kDrain;
            Charge = Mathf.Clamp(Charge - rate * deltaTime, 0f, 100f);
            if (Charge == 0f)
                Depleted = true;
            RaycastHit hit;
            bool struck;
            if (Owner != null && Owner.IsLocalPlayer())
            {
                if (Depleted)
                {
                    OnStopped();
                    return;
                }
                ChargeTime = Time.time;
                SpendEnergy(FrameEnergyCost(deltaTime));
                TakeCamera();
                if (ViewCamera == null)
                    return;
                Vector3 c = ViewCameraTransform.position;
                Vector3 d = (CrosshairToWorld(0f, 0f, 50f) - c).normalized;
                struck = Physics.Raycast(new Ray(c + 1.8f * d, d), out hit, 1000f, kBeamMask);
                AimPoint = struck ? hit.point : ViewCameraTransform.TransformPoint(0f, 0f, 1000f);
            }
            else
            {
                if (Stats != null && Owner != null && Owner.transform != null)
                    Owner.transform.RotateAround(Owner.Position, Vector3.down, Stats.StatA * Mathf.Deg2Rad);
                TurnMuzzleToAim();
                Vector3 dir = Muzzle.forward.normalized;
                struck = Physics.Raycast(new Ray(Muzzle.position, dir), out hit, 1000f, kBeamMask);
                AimPoint = struck ? hit.point : Muzzle.position + 200f * dir;
            }
            PlaceBeam(struck);
        }

        void PlaceBeam(bool struck)
        {
            Vector3 line = AimPoint - Muzzle.position;
            Transform beam = Beam.transform;
            beam.position = Muzzle.position;
            beam.LookAt(AimPoint);
            if (struck)
            {
                Vector3 scale = beam.localScale;
                beam.localScale = new Vector3(scale.x, scale.y, line.magnitude / kBeamUnit);
            }
            if (ImpactPool != null)
                ImpactPool.Spawn(AimPoint - line.normalized, Vector3.one, Quaternion.identity);
        }

        public override void LateTick()
        {
            if (ImpactPool != null)
                ImpactPool.RecycleExpired();
        }

        public override bool IsReady()
        {
            if (Time.time - LastFireTime > FireInterval && !Depleted)
                return true;
            if (Owner != null && Owner.IsLocalPlayer() && Beam == null)
            {
                Recharge();
                Owner.ChangeState(Player.IdleState);
                Owner.StopClip(GameLiterals.Weapons.FireSuffix + GetAnimationPrefixB());
            }
            return false;
        }

        public override void OnStopped()
        {
            if (Beam != null)
            {
                Object.Destroy(Beam);
                Beam = null;
            }
            if (MuzzleFlash != null)
                MuzzleFlash.SetActive(false);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Stop(GameLiterals.Weapons.BeamHumSound);
            if (ImpactPool != null)
                ImpactPool.RecycleAll();
            StopTime = Time.time;
            Recharge();
            SetLockoutEffect(false);
        }
    }

    // On the beam's trigger: an enemy that stays in the beam is hit once per fire interval of the
    // local cannon (a remote beam on its own 0.2 s timer). Players are not damaged by the beam.
    public class LaserBeamDamage : MonoBehaviour
    {
        public CooldownTimer HitTimer = new CooldownTimer();
        public bool IsLocal = true;
        public int WeaponKind;
        public Vector3 Direction;
        public float ForceScale;
        public float Damage;

        public void SetWeaponKind(int kind)
        {
            WeaponKind = kind;
        }

        void Start()
        {
            HitTimer.Start(0.2f, false);
        }

        void OnTriggerStay(Collider other)
        {
            Touch(other);
        }

        // One touch of a collider in the beam.
        public void Touch(Collider other)
        {
            var report = new HitReport();
            report.Force = (Direction + new Vector3(0f, 0.18f, 0f)) * ForceScale;
            report.Amount = (int)Damage;
            report.IsCritical = Random.Range(0, 100) < 60;
            report.FromWeapon = IsLocal;
            report.WeaponKind = WeaponKind;
            if (IsLocal)
            {
                WorldState world = GameApp.Instance.worldState;
                var cannon = world == null || world.LocalPlayer == null ? null : world.LocalPlayer.currentWeapon as LaserCannon;
                if (cannon == null || !cannon.HitReady())
                    return;
                cannon.MarkHitTime();
            }
            else
            {
                if (!HitTimer.IsReady())
                    return;
                HitTimer.Restart();
            }
            Enemy enemy = ProjectileScript.KnownEnemy(other.gameObject);
            if (enemy == null)
                return;
            report.Point = enemy.Position + Vector3.up;
            enemy.TakeHit(report);
        }
    }
}
