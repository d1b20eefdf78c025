using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A flying projectile: moves in steps of at least 0.03 s, ends after LifeTime, and on contact
    // bursts (damaging the enemies in its radius that no wall hides) or, passing through, damages
    // each enemy it touches once. A remote copy shows the burst and damages nobody.
    public class ProjectileScript : MonoBehaviour
    {
        const float kStep = 0.03f;
        // The versus tuning of rockets and burst shots.
        const float kVersusSpeedFactor = 2f;
        const float kVersusPulseFactor = 0.5f;
        const float kBoltRadiusMin = 5f, kBoltRadiusMax = 10f;
        // What a flight step meets: the shot's layers.
        const int kContactMask = Weapon.ShotMask;
        const int kBlastSightMask = 1 << Weapon.SolidLayerA | 1 << Weapon.SolidLayerB | 1 << Weapon.EnemyBodyLayer | 1 << Weapon.EnemyWeakPointLayer;

        public Transform CachedTransform;
        // Null on remote copies.
        public Weapon SourceWeapon;
        // The players this projectile damaged, by id, and the enemies.
        public List<int> HitIds = new List<int>();
        public List<Enemy> HitEnemies = new List<Enemy>();
        public Vector3 TargetPoint;
        public int WeaponKind;
        public Vector3 Direction;
        public float PushForce;
        public float ExplosionRadius;
        public float Speed;
        public float LifeTime = 2f;
        public int Damage;
        public bool IsLocal = true;
        public bool Piercing;
        public bool PassThrough;
        public int Element;
        public float SpawnTime;
        public float MoveTimer;
        public int ItemAttribute;
        public bool Exploded;
        // Enemies the blast damaged; what the achievements count.
        public int BlastCount;

        public void SetWeaponKind(int kind)
        {
            WeaponKind = kind;
        }

        bool Is(WeaponType kind)
        {
            return WeaponKind == (int)kind;
        }

        void Start()
        {
            CachedTransform = transform;
            SpawnTime = Time.time;
            NetSessionState s = GameApp.Instance.netSession;
            if (s.IsOnline() && s.IsVersusMode() && (Is(WeaponType.RocketLauncher) || Is(WeaponType.RocketLauncherB) || Is(WeaponType.BurstLauncher)))
                Speed *= kVersusSpeedFactor;
            // The crossbow's bolt pulses at half its size in versus play.
            PulseScale pulse = Is(WeaponType.Crossbow) && s.IsOnline() && s.IsVersusMode() ? GetComponent<PulseScale>() : null;
            if (pulse != null)
                pulse.MinScale *= kVersusPulseFactor;
        }

        void Update()
        {
            MoveTimer += Time.deltaTime;
            if (MoveTimer < kStep)
                return;
            float step = Speed * MoveTimer;
            Vector3 from = CachedTransform.position;
            CachedTransform.Translate(Direction * step, Space.World);
            MoveTimer = 0f;
            // A step of 0.6 m and more can pass a thin body between two trigger checks: a contact on
            // the step's line counts as the trigger's, at the point it was met.
            RaycastHit hit;
            if (step > 0f && Physics.Raycast(new Ray(from, Direction), out hit, step, kContactMask))
            {
                CachedTransform.position = hit.point;
                OnTriggerEnter(hit.collider);
                if (Exploded)
                    return;
            }
            if (Time.time - SpawnTime > LifeTime)
                Object.Destroy(gameObject);
        }

        static bool IsSurface(int layer)
        {
            return layer == Weapon.SolidLayerA || layer == Weapon.SolidLayerB || layer == Weapon.SurfaceLayer;
        }

        // What a shot passes without a contact: the widgets' colliders, by the world's origin on the
        // UI layer; the local hero's body, to her own shots, which leave from her hands inside it;
        // other shots (a fan's leave together) and the enemies' ordnance.
        void OnTriggerEnter(Collider other)
        {
            int layer = other.gameObject.layer;
            if (Exploded || layer == GameLiterals.Ui.Layer || layer == Ordnance.OrdnanceLayer
                || (IsLocal && layer == LayerNumbers.playerBodyLayer) || other.GetComponent<ProjectileScript>() != null)
                return;
            // A crossbow bolt's blast is its own width, held to 5-10 m, whatever its launch gave it.
            if (Is(WeaponType.Crossbow))
                ExplosionRadius = Mathf.Clamp(transform.localScale.x, kBoltRadiusMin, kBoltRadiusMax);
            Vector3 at = transform.position;
            string[] effects = GameLiterals.Weapons.ExplosionEffects;
            string path = Is(WeaponType.WaveSword) ? effects[4] : Element >= 2 && Element <= 4 ? effects[Element - 2] : effects[3];
            var prefab = Resources.Load(path) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
            if (!PassThrough || IsSurface(other.gameObject.layer))
            {
                Exploded = true;
                Object.Destroy(gameObject);
            }
            if (!IsLocal)
            {
                if (Is(WeaponType.RocketLauncher))
                    PlayAt(GameLiterals.Weapons.ExplosionSound, at);
                return;
            }
            if (PassThrough)
                HitPassing(other);
            else
                Burst(at, other);
            DamageRemotePlayers(at);
        }

        const int kPlayerSightMask = 1 << Weapon.SolidLayerA | 1 << Weapon.SolidLayerB | 1 << Weapon.SurfaceLayer | 1 << Weapon.RemotePlayerLayer;

        // Online in versus play: each other player in the radius whom no wall hides, once per
        // projectile, by a damage message; allies in team play are spared; then their summons.
        void DamageRemotePlayers(Vector3 at)
        {
            NetSessionState session = GameApp.Instance.netSession;
            if (!IsLocal || !session.IsOnline() || !session.IsVersusMode())
                return;
            HitReport report = NewReport();
            SendBlastToPlayers(at, ExplosionRadius, Damage, report, HitIds, (r, player) =>
            {
                if (SourceWeapon != null)
                    SourceWeapon.ApplyElement(r, player, false);
            });
        }

        // Online in versus play: every other player within radius of a blast at `at` whom no wall
        // hides gets a damage message with the blast's fall-off; allies in team play are spared,
        // and a player already in `done` is skipped (then added). `element` rolls the report's
        // element effect against the player first.
        public static void SendBlastToPlayers(Vector3 at, float radius, int damage, HitReport report, List<int> done,
                                              System.Action<HitReport, Player> element)
        {
            NetSessionState session = GameApp.Instance.netSession;
            WorldState world = GameApp.Instance.worldState;
            NetworkConnection link = GameApp.Instance.netClient;
            if (!session.IsOnline() || !session.IsVersusMode() || world == null || link == null || radius <= 0f)
                return;
            LocalHero hero = world.LocalPlayer;
            foreach (Player player in world.players)
            {
                if (player == null || player == hero || player.transform == null || done != null && done.Contains(player.playerId))
                    continue;
                if (session.IsTeamMode() && (world.FindUnitById(player.playerId) == null || hero != null && hero.IsAlly(player)))
                    continue;
                Vector3 aim = player.Position + Vector3.up;
                Vector3 to = aim - at;
                if (to.sqrMagnitude >= radius * radius)
                    continue;
                RaycastHit hit;
                if (!Physics.Raycast(new Ray(at, to.normalized), out hit, radius, kPlayerSightMask) ||
                    hit.collider.gameObject.layer != Weapon.RemotePlayerLayer)
                    continue;
                element(report, player);
                if (done != null)
                    done.Add(player.playerId);
                int amount = BlastDamage(damage, to.magnitude, radius);
                link.Send(new DamageRequest((short)amount, hero == null ? 0 : hero.playerId, player.playerId, report.Piercing,
                    (byte)report.Element, report.IsCritical, (byte)report.WeaponKind, 0, report.ElementApplied, report.EffectStrength,
                    (short)report.EffectValue));
                FlowLog.Write("weapon: a blast of weapon type " + report.WeaponKind + " reaches player " + player.playerId + " "
                              + to.magnitude.ToString("0.0") + " m off for " + amount + ", sent to the server");
            }
            SendBlastToUnits(at, radius, damage, link);
        }

        // The summons' hit boxes share the weak points' layer.
        const int kUnitSightMask = 1 << Weapon.SolidLayerA | 1 << Weapon.SolidLayerB | 1 << Weapon.SurfaceLayer | 1 << Weapon.RemoteUnitLayer
                                   | 1 << LayerNumbers.summonLayer;

        // The other players' summons in play within the radius whom no wall hides take the blast's
        // fall-off through their owners' devices (173), allies' too: the units' own message makes no
        // ally test. Seen means the sight ray's first hit is the summon's own collider, or the burst
        // within its hit box.
        static void SendBlastToUnits(Vector3 at, float radius, int damage, NetworkConnection link)
        {
            WorldState world = GameApp.Instance.worldState;
            foreach (Player player in world.players)
            {
                if (player == null || player == world.LocalPlayer)
                    continue;
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                {
                    var summon = unit as SummonedUnit;
                    if (summon == null || !summon.IsInPlay() || summon.transform == null)
                        continue;
                    Vector3 to = summon.Position + Vector3.up - at;
                    if (to.sqrMagnitude >= radius * radius || !SeesSummon(at, to, radius, summon))
                        continue;
                    int amount = BlastDamage(damage, to.magnitude, radius);
                    link.Send(new DamageMessage((byte)summon.typeCode, summon.summonIndex, amount));
                    FlowLog.Write("weapon: a blast reaches " + summon.Who + " " + to.magnitude.ToString("0.0") + " m off for " + amount + ", sent to the server");
                }
            }
        }

        // Within a skin of the hit box's bounds. A burst there, a grenade by the summon's feet or a
        // rocket on its box, starts its sight ray inside or on the box, which the ray then never
        // meets.
        const float kBoxSkin = 0.05f;

        static bool SeesSummon(Vector3 at, Vector3 to, float radius, SummonedUnit summon)
        {
            Transform box = summon.transform.Find(SummonAlly.kHitBoxChild);
            Collider body = box == null ? null : box.GetComponent<Collider>();
            if (body != null && Weapon.BurstInside(body.bounds, at, kBoxSkin))
                return true;
            RaycastHit hit;
            return Physics.Raycast(new Ray(at, to.normalized), out hit, radius, kUnitSightMask) && SummonedUnit.TrackedSummonOf(hit.collider) == summon;
        }

        HitReport NewReport()
        {
            var report = new HitReport();
            report.Amount = Damage;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            Weapon held = hero == null ? null : hero.currentWeapon;
            report.IsCritical = Random.Range(0f, 1f) < (held == null ? 0f : held.CriticalChance);
            report.FromWeapon = IsLocal;
            report.WeaponKind = WeaponKind;
            report.AttackerValue = Weapon.AttackerValueOf();
            report.Attribute = ItemAttribute;
            return report;
        }

        public static Enemy KnownEnemy(GameObject part)
        {
            LevelContext context = GameApp.Instance.levelContext;
            GameObject root = Enemy.FindRootObject(part);
            if (context == null || root == null || !root.name.StartsWith(GameLiterals.LevelKinds.EnemyNamePrefix, System.StringComparison.Ordinal))
                return null;
            return context.GetOrNull(root.name);
        }

        void HitPassing(Collider other)
        {
            HitReport report = NewReport();
            Enemy enemy = KnownEnemy(other.gameObject);
            if (enemy == null || HitEnemies.Contains(enemy))
                return;
            report.Point = enemy.Position + 2f * Vector3.up;
            if (SourceWeapon != null)
                SourceWeapon.ApplyElement(report, enemy, false);
            enemy.TakeHit(report);
            HitEnemies.Add(enemy);
        }

        // Full damage at the centre, a third at the radius; the enemy it struck takes full damage
        // however its collider lies, and a radius of 0 damages only that one.
        void Burst(Vector3 at, Collider struck)
        {
            if (SourceWeapon != null)
                PlayAt(SourceWeapon.ExplosionSoundName, at);
            HitReport report = NewReport();
            BlastCount = 0;
            Enemy direct = KnownEnemy(struck.gameObject);
            if (direct != null && direct.IsTargetable())
            {
                DamageEnemy(report, direct, 0f);
                HitEnemies.Add(direct);
            }
            if (ExplosionRadius > 0f)
            {
                foreach (Collider c in Physics.OverlapSphere(at, ExplosionRadius, 1 << Weapon.EnemyBodyLayer))
                {
                    Enemy enemy = KnownEnemy(c.gameObject);
                    if (enemy == null || !enemy.IsTargetable() || HitEnemies.Contains(enemy) || !Sees(at, c))
                        continue;
                    float d = Mathf.Min((c.transform.position - at).magnitude, ExplosionRadius);
                    DamageEnemy(report, enemy, d);
                    HitEnemies.Add(enemy);
                }
            }
            AchievementManager achievements = AchievementManager.Instance;
            achievements.AddProgress(AchievementProgress.Create(35, 3).SetAmount(BlastCount, 0));
            if (BlastCount > 0)
                achievements.AddProgress(AchievementProgress.Create(14, 1));
            else if (GameApp.Instance.netSession.ConnectionMode == 1)
            {
                achievements.AddProgress(AchievementProgress.Create(14, 0));
                achievements.AddProgress(AchievementProgress.Create(14, 3).SetAmount(1, 0));
            }
        }

        // No wall between: a collider whose bounds hold the burst counts as seen.
        static bool Sees(Vector3 at, Collider c)
        {
            Bounds b = c.bounds;
            Vector3 lo = b.min, hi = b.max;
            if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y && at.z >= lo.z && at.z <= hi.z)
                return true;
            Vector3 to = c.transform.position - at;
            RaycastHit hit;
            if (!Physics.Raycast(new Ray(at, to.normalized), out hit, to.magnitude, kBlastSightMask))
                return false;
            int layer = hit.collider.gameObject.layer;
            return layer == Weapon.EnemyBodyLayer || layer == Weapon.EnemyWeakPointLayer;
        }

        void DamageEnemy(HitReport shared, Enemy enemy, float d)
        {
            ++BlastCount;
            var report = new HitReport();
            report.Amount = ExplosionRadius > 0f ? BlastDamage(Damage, d, ExplosionRadius) : Damage;
            report.IsCritical = shared.IsCritical;
            report.FromWeapon = shared.FromWeapon;
            report.WeaponKind = shared.WeaponKind;
            report.AttackerValue = shared.AttackerValue;
            report.Attribute = shared.Attribute;
            report.Point = enemy.Position + 2f * Vector3.up;
            if (SourceWeapon != null)
                SourceWeapon.ApplyElement(report, enemy, false);
            enemy.TakeHit(report);
        }

        // ceil(damage x (1 - 2d / 3r)) with d clamped to the radius.
        public static int BlastDamage(int damage, float d, float radius)
        {
            d = Mathf.Min(d, radius);
            return Mathf.CeilToInt(damage * (1f - 2f * d / (3f * radius)));
        }

        static void PlayAt(string sound, Vector3 at)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && sound != null)
                sounds.PlayAtDefault(sound, at);
        }
    }
}
