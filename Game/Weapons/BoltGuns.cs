using TarneEngine;

namespace TarneGame
{
    // What the laser rifle and the machine gun share: a hitscan shot of their own shown as a bolt
    // flying from the muzzle to what was hit, bolts and impact flashes from two pools of the gun's
    // own, hits on enemies only (in versus play other players are only filtered, as allies).
    public abstract class BoltGun : Weapon
    {
        const float kFallback = 80f;
        const int kMask = 1 << EnemyBodyLayer | 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer | 1 << RemotePlayerLayer;

        public ObjectPool BoltPool;
        public ObjectPool ImpactPool;
        // The bolt of the last shot.
        public BoltMover LastBolt;

        protected abstract string BoltPrefab { get; }
        protected abstract string Prefix { get; }
        // The depth of the crosshair point the shot's ray goes through.
        protected abstract float AimDepth { get; }

        protected virtual int BoltCount { get { return 8; } }
        protected virtual bool ShowsImpacts { get { return true; } }

        public override string GetAnimationPrefixA() { return Prefix; }
        public override string GetAnimationPrefixB() { return Prefix; }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            BoltPool = NewPool(GameLiterals.Weapons.BoltPoolName, BoltPrefab, BoltCount, 0.8f);
            if (ShowsImpacts)
                ImpactPool = NewPool(GameLiterals.Weapons.BoltFlashPoolName, GameLiterals.Weapons.BoltFlashPrefab, 3, 0.22f);
            var flash = Resources.Load(GameLiterals.Weapons.MuzzleFlashPrefab) as GameObject;
            if (Muzzle != null && flash != null)
            {
                MuzzleFlash = Object.Instantiate(flash, Muzzle.position, Quaternion.identity) as GameObject;
                if (MuzzleFlash != null)
                    MuzzleFlash.transform.parent = Muzzle;
            }
        }

        static ObjectPool NewPool(string name, string prefab, int count, float lifetime)
        {
            var pool = new ObjectPool();
            pool.Create(name, Resources.Load(prefab), count, lifetime);
            return pool;
        }

        // The pools go with the weapon.
        public override void OnDestroying()
        {
            if (BoltPool != null)
                BoltPool.DestroyRoot();
            if (ImpactPool != null)
                ImpactPool.DestroyRoot();
            BoltPool = ImpactPool = null;
        }

        public override void LateTick()
        {
            if (BoltPool != null)
                BoltPool.RecycleExpired();
            if (ImpactPool != null)
                ImpactPool.RecycleExpired();
        }

        protected void StopEffects()
        {
            if (MuzzleFlash != null && MuzzleFlash.renderer != null)
                MuzzleFlash.renderer.enabled = false;
            if (BoltPool != null)
                BoltPool.RecycleAll();
            if (ImpactPool != null)
                ImpactPool.RecycleAll();
        }

        protected void ShowFlash()
        {
            if (Muzzle != null && MuzzleFlash != null && MuzzleFlash.renderer != null)
                MuzzleFlash.renderer.enabled = true;
        }

        // A bolt from a point along a direction to an end; none when the pool is spent.
        protected void SpawnBolt(Vector3 at, Vector3 direction, Vector3 end)
        {
            GameObject bolt = BoltPool == null ? null : BoltPool.Spawn(at, direction, Quaternion.identity);
            BoltMover mover = bolt == null ? null : bolt.GetComponent<BoltMover>();
            LastBolt = mover;
            if (bolt == null)
                return;
            bolt.transform.Rotate(180f, 0f, 0f);
            if (mover == null)
                return;
            mover.transform.Rotate(90f, 0f, 0f);
            mover.StartPoint = Muzzle.position;
            mover.EndPoint = end;
        }

        // The remote owner's shot: a bolt from the muzzle turned to the owner's aim.
        protected void ShowRemoteBolt()
        {
            if (Muzzle == null)
                return;
            if (Owner != null && Owner.transform != null)
            {
                Muzzle.rotation = Owner.transform.rotation;
                Muzzle.rotation = Quaternion.AngleAxis(Owner.aimAngle, -Muzzle.right) * Muzzle.rotation;
            }
            Vector3 dir = Muzzle.forward.normalized;
            SpawnBolt(Muzzle.position + 2f * dir, dir, Muzzle.position + 100f * dir);
            ShowFlash();
        }

        // The shot's ray through the crosshair with its fallback 80 units ahead; false without a
        // camera or muzzle.
        protected bool CastBoltRay(out Ray ray, out Vector3 fallback, out RaycastHit[] hits)
        {
            ray = new Ray();
            fallback = Vector3.zero;
            hits = null;
            TakeCamera();
            if (ViewCamera == null || Muzzle == null)
                return false;
            Vector3 c = ViewCameraTransform.position;
            Vector3 d = (CrosshairToWorld(0f, 0f, AimDepth) - c).normalized;
            ray = new Ray(c + 1.8f * d, d);
            fallback = c + kFallback * d;
            hits = Physics.RaycastAll(ray, 1000f, kMask);
            return true;
        }

        // In online team play a hit on a player who is unknown or an ally is passed over.
        protected bool SkipsAlly(RaycastHit hit)
        {
            NetSessionState s = GameApp.Instance.netSession;
            if (!s.IsOnline() || !s.IsVersusMode() || !s.IsTeamMode() || hit.collider.gameObject.layer != RemotePlayerLayer)
                return false;
            int id;
            WorldState world = GameApp.Instance.worldState;
            Player target = int.TryParse(hit.collider.gameObject.name, out id) && world != null ? world.FindUnitById(id) : null;
            return target == null || Owner != null && Owner.IsAlly(target);
        }

        // The hit in the muzzle's space: an enemy body by its collider's place, anything else by the
        // point hit.
        protected Vector3 InMuzzleSpace(RaycastHit hit)
        {
            Vector3 at = hit.collider.gameObject.layer == EnemyBodyLayer ? hit.collider.transform.position : hit.point;
            return Muzzle.InverseTransformPoint(at);
        }

        // Of the hits that pass a filter, the one nearest the muzzle (the first of equal ones).
        protected bool NearestHit(RaycastHit[] hits, System.Predicate<RaycastHit> eligible, out RaycastHit chosen)
        {
            float best = 1000000f;
            bool chose = false;
            chosen = new RaycastHit();
            foreach (RaycastHit hit in hits)
            {
                if (SkipsAlly(hit) || !eligible(hit))
                    continue;
                float s = (hit.point - Muzzle.position).sqrMagnitude;
                if (s < best)
                {
                    best = s;
                    chosen = hit;
                    chose = true;
                }
            }
            return chose;
        }

        // The impact flash, and the blow when the hit is a targetable enemy.
        protected void Strike(Ray ray, RaycastHit hit)
        {
            if (ImpactPool != null)
                ImpactPool.Spawn(hit.point, Vector3.one, Quaternion.identity);
            Blow(ray.direction * 2f, hit, 40);
        }

        // A blow of the weapon's damage on the enemy hit, critical at a percent chance.
        protected void Blow(Vector3 force, RaycastHit hit, int criticalPercent)
        {
            Enemy enemy = ProjectileScript.KnownEnemy(hit.collider.gameObject);
            if (enemy == null || !enemy.IsTargetable())
                return;
            var report = new HitReport();
            report.Force = force;
            report.Amount = (int)Damage;
            report.IsCritical = Random.Range(0, 100) < criticalPercent;
            report.Point = hit.point;
            report.FromWeapon = true;
            report.WeaponKind = WeaponType;
            ++HitCount;
            enemy.TakeHit(report);
        }
    }

    // Pierces: every enemy on the line up to the first wall, within 2 units of the muzzle's side.
    public class LaserRifle : BoltGun
    {
        public override int WeaponType { get { return 11; } }
        protected override string BoltPrefab { get { return GameLiterals.Weapons.LaserBoltPrefab; } }
        protected override string Prefix { get { return GameLiterals.Weapons.LaserPrefix; } }
        protected override float AimDepth { get { return 50f; } }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            SoundTimer.Start(FireInterval / 2f, true);
            OnStopped();
        }

        public override void PlayFireSound()
        {
            if (!SoundTimer.IsReady())
                return;
            PlayAtOwner(GameLiterals.Weapons.LaserFireSound);
            SoundTimer.Restart();
        }

        public override void OnStopped()
        {
            StopEffects();
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            ShowRemoteBolt();
        }

        public override void Shoot(float deltaTime)
        {
            HitCount = 0;
            SpendEnergy(EnergyCost);
            ShowFlash();
            Ray ray;
            Vector3 fallback;
            RaycastHit[] hits;
            if (CastBoltRay(out ray, out fallback, out hits))
            {
                AimPoint = hits.Length == 0 ? fallback : hits[hits.Length - 1].point;
                Vector3 dir = (AimPoint - Muzzle.position).normalized;
                SpawnBolt(Muzzle.position + 2f * dir, dir, AimPoint);
                float limit = 1000f;
                foreach (RaycastHit hit in hits)
                {
                    int layer = hit.collider.gameObject.layer;
                    if ((layer == SolidLayerA || layer == SolidLayerB) && hit.distance < limit)
                        limit = hit.distance;
                }
                foreach (RaycastHit hit in hits)
                    if (hit.distance <= limit && !SkipsAlly(hit) && InMuzzleSpace(hit).x < 2f)
                        Strike(ray, hit);
            }
            IsBusy = false;
            LastFireTime = Time.time;
        }
    }

    // Hits the nearest eligible target, scatters its bolts around the muzzle, and spins up for a
    // second after every stop before it fires.
    public class MachineGun : BoltGun
    {
        const float kSpinUp = 1f;

        public float StopTime;
        // Shots the spin-up held back.
        public int SpinUpShots;
        // The last shot's scatter draw.
        public int LastScatter;

        public override int WeaponType { get { return 16; } }
        protected override string BoltPrefab { get { return GameLiterals.Weapons.GunBoltPrefab; } }
        protected override string Prefix { get { return GameLiterals.Weapons.MachineGunPrefix; } }
        protected override float AimDepth { get { return 0.1f; } }

        string SoundOf(string suffix)
        {
            return GameLiterals.Weapons.GunSoundFolder + ItemCode + suffix;
        }

        public override void Hide()
        {
            base.Hide();
            if (Owner != null)
                Owner.SetWeaponAnimationLayer(GetAnimationPrefixB(), -1);
        }

        public override void Show()
        {
            base.Show();
            if (Owner != null)
                Owner.SetWeaponAnimationLayer(GetAnimationPrefixB(), 0);
        }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            OnStopped();
        }

        public override void OnStopped()
        {
            StopEffects();
            StopTime = Time.time;
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
            {
                sounds.Stop(SoundOf(GameLiterals.Weapons.SpinUpSuffix));
                sounds.Stop(SoundOf(GameLiterals.Weapons.GunFireSuffix));
            }
            Animation clips = gameObject == null ? null : gameObject.GetComponent<Animation>();
            if (clips != null && Time.time > 1f)
                clips.Stop();
        }

        // The spin clip loops while the trigger is held; true while the barrel still spins up.
        bool SpinningUp()
        {
            Animation clips = gameObject == null ? null : gameObject.GetComponent<Animation>();
            AnimationState spin = clips == null ? null : clips[GameLiterals.Weapons.SpinClip];
            if (spin != null)
            {
                spin.wrapMode = WrapMode.Loop;
                clips.Play(GameLiterals.Weapons.SpinClip);
            }
            if (Time.time - StopTime >= kSpinUp)
                return false;
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayIfIdle(SoundOf(GameLiterals.Weapons.SpinUpSuffix));
            return true;
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            if (!SpinningUp())
                ShowRemoteBolt();
        }

        public override void Shoot(float deltaTime)
        {
            HitCount = 0;
            if (SpinningUp())
            {
                ++SpinUpShots;
                return;
            }
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
            {
                sounds.Stop(SoundOf(GameLiterals.Weapons.SpinUpSuffix));
                sounds.PlayIfIdle(SoundOf(GameLiterals.Weapons.GunFireSuffix));
            }
            SpendEnergy(EnergyCost);
            ShowFlash();
            Ray ray;
            Vector3 fallback;
            RaycastHit[] hits;
            if (CastBoltRay(out ray, out fallback, out hits))
            {
                RaycastHit chosen;
                bool chose = NearestHit(hits, h => InMuzzleSpace(h).y < 3f, out chosen);
                AimPoint = chose ? chosen.point : fallback;
                Vector3 dir = (AimPoint - Muzzle.position).normalized;
                int r = Random.Range(-6, 6);
                LastScatter = r;
                Vector3 o = BoltStart(r);
                SpawnBolt(o + (Mathf.Abs(r) + 2) * dir, dir, AimPoint);
                if (LastBolt != null)
                    LastBolt.Speed = 150f;
                if (chose)
                    Strike(ray, chosen);
            }
            IsBusy = false;
            LastFireTime = Time.time;
        }

        // Where a scatter draw puts the bolt's start beside the muzzle: an even one along its left,
        // an odd one along its up.
        public Vector3 BoltStart(int r)
        {
            return r % 2 == 0 ? Muzzle.TransformPoint(new Vector3(-1f, 0f, 0f) * (r * 0.05f))
                              : Muzzle.TransformPoint(new Vector3(0f, 1f, 0f) * (r * 0.2f));
        }
    }
}
