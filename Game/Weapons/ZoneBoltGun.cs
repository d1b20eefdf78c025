using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A damage zone a zone bolt left on the ground.
    public class DamageZone
    {
        public Vector3 Point;
        public float CreatedTime;
        public float LastTickTime;
    }

    // Sends a bolt to the nearest thing on the crosshair line, hits the enemy there and leaves a
    // zone that hurts every enemy within 3 units five times a second while it lasts. Spends no
    // rounds. The zone's damage share and life come from the kind table when the record has none.
    public class ZoneBoltGun : BoltGun
    {
        const float kTickGap = 0.2f;
        const float kZoneRadius = 3f;
        const float kEffectLife = 0.3f;
        const float kDefaultShare = 0.2f;
        const float kDefaultDuration = 3f;

        public readonly List<DamageZone> Zones = new List<DamageZone>();

        public override int WeaponType { get { return 12; } }
        protected override string BoltPrefab { get { return GameLiterals.Weapons.ZoneBoltPrefab; } }
        protected override string Prefix { get { return GameLiterals.Weapons.ZonePrefix; } }
        protected override float AimDepth { get { return 0.1f; } }
        protected override int BoltCount { get { return 18; } }
        protected override bool ShowsImpacts { get { return false; } }

        public override void Attach(Player owner)
        {
            base.Attach(owner);
            if (ZoneDamage <= 0f)
                ZoneDamage = (int)(WeaponKindConstants.Get(WeaponType, WeaponKindConstants.ZoneDamageFactor, kDefaultShare) * Damage);
            ZoneDuration = WeaponKindConstants.Fill(ZoneDuration, WeaponType, WeaponKindConstants.ZoneDuration, kDefaultDuration);
            SoundTimer.Start(FireInterval / 2f, true);
            OnStopped();
        }

        public override void PlayFireSound()
        {
            if (!SoundTimer.IsReady())
                return;
            PlayAtOwner(GameLiterals.Weapons.ZoneFireSound);
            SoundTimer.Restart();
        }

        public override void OnStopped()
        {
            StopEffects();
        }

        public override void Tick(float deltaTime)
        {
            float now = Time.time;
            for (int i = Zones.Count - 1; i >= 0; --i)
            {
                DamageZone zone = Zones[i];
                if (now - zone.LastTickTime <= kTickGap)
                    continue;
                var offset = new Vector3(Random.Range(0, 2) - 1, Random.Range(0, 2) - 1, Random.Range(0, 2) - 1);
                ZoneDamageAt(zone.Point + offset, (int)ZoneDamage);
                zone.LastTickTime = now;
                if (now - zone.CreatedTime > ZoneDuration)
                    Zones.RemoveAt(i);
            }
        }

        void AddZone(Vector3 point)
        {
            Zones.Add(new DamageZone { Point = point, CreatedTime = Time.time, LastTickTime = Time.time });
            ZoneDamageAt(point, (int)ZoneDamage);
        }

        // Loaded once: a zone shows it five times a second.
        GameObject m_ZoneEffect;
        bool m_ZoneEffectLoaded;

        void ShowZoneEffect(Vector3 point)
        {
            if (!m_ZoneEffectLoaded)
            {
                m_ZoneEffect = Resources.Load(GameLiterals.Weapons.ZoneEffectPrefab) as GameObject;
                m_ZoneEffectLoaded = true;
            }
            GameObject prefab = m_ZoneEffect;
            var effect = prefab == null ? null : Object.Instantiate(prefab, point, Quaternion.identity) as GameObject;
            if (effect != null)
                Object.Destroy(effect, kEffectLife);
        }

        // One shared report for every enemy collider within 3 units; other players take nothing.
        public void ZoneDamageAt(Vector3 point, int amount)
        {
            ShowZoneEffect(point);
            var report = new HitReport();
            report.Amount = amount;
            report.WeaponKind = 12;
            report.Point = point;
            report.IsCritical = Random.Range(0, 100) < 40;
            report.FromWeapon = Owner != null && Owner.IsLocalPlayer();
            foreach (Collider c in Physics.OverlapSphere(point, kZoneRadius, 1 << EnemyBodyLayer))
            {
                Enemy enemy = ProjectileScript.KnownEnemy(c.gameObject);
                if (enemy != null)
                    enemy.TakeHit(report);
            }
        }

        public override void ShowRemoteShot()
        {
            base.ShowRemoteShot();
            if (Muzzle == null || Owner == null || Owner.transform == null)
                return;
            RaycastHit hit;
            TakeCamera();
            if (Physics.Raycast(new Ray(Muzzle.position, Owner.transform.forward), out hit, 1000f, 1 << SolidLayerA | 1 << SurfaceLayer))
                AimPoint = hit.point;
            else if (ViewCameraTransform != null)
                AimPoint = ViewCameraTransform.TransformPoint(0f, 0f, 1000f);
            AddZone(AimPoint);
            ShowZoneEffect(AimPoint);
            ShowRemoteBolt();
        }

        public override void Shoot(float deltaTime)
        {
            HitCount = 0;
            // The gun's whole cost: it takes no round.
            SpendEnergy(EnergyCost);
            ShowFlash();
            Ray ray;
            Vector3 fallback;
            RaycastHit[] hits;
            if (CastBoltRay(out ray, out fallback, out hits))
            {
                RaycastHit chosen;
                bool chose = NearestHit(hits, h => InMuzzleSpace(h).x < 2f, out chosen);
                AimPoint = chose ? chosen.point : fallback;
                Vector3 dir = (AimPoint - Muzzle.position).normalized;
                if (chose)
                {
                    Blow(Vector3.zero, chosen, 80);
                    AddZone(chosen.point);
                }
                SpawnBolt(Muzzle.position + 2f * dir, dir, AimPoint);
            }
            IsBusy = false;
            LastFireTime = Time.time;
        }
    }
}
