using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The sweep skill: while its clip plays, every frame the targets inside a box in front of the
    // main camera that the camera can see are hit, each at most once per use. The hit lists are
    // kept per sweeping player, and only the local hero's sweep hits: other devices' sweeps show
    // their clip, as their shots do.
    public sealed class PlayerSweepState : PlayerState
    {
        const int kSweepKind = 9;
        // The boxes in front of the camera, in its space (metres, all limits strict): enemies, and
        // other players in versus.
        public static readonly Vector3 EnemyBoxMin = new Vector3(-2f, -0.5f, 0f), EnemyBoxMax = new Vector3(2f, 1f, 3.5f);
        public static readonly Vector3 PlayerBoxMin = new Vector3(-1.2f, -2f, 0f), PlayerBoxMax = new Vector3(1.2f, 0.5f, 3.2f);
        const float kPush = 2f;

        // The unit-table keys each player's current use has hit, by player.
        readonly Dictionary<Player, List<string>> hitUnits = new Dictionary<Player, List<string>>();

        public override void Execute(Player player, float dt)
        {
            WeaponTick(player, dt);
            LocalDrive(player, dt);
            string clip = GameLiterals.PlayerClips.Sweep;
            if (!player.IsPlaying(clip))
                return;
            if (player.IsLocalPlayer())
            {
                NetSessionState session = GameApp.Instance.netSession;
                if (session.IsOnline() && session.IsVersusMode())
                    SweepPlayers(player);
                else
                    SweepEnemies(player);
            }
            if (!Finished(player, clip))
                return;
            if (player.IsLocalPlayer())
                ClearHits(player);
            player.SetMarkerVisible();
            player.PlayAnimationLooped(player.GetWeaponClipPrefix() + GameLiterals.PlayerClips.Idle, WrapMode.Loop);
            player.ChangeState(Player.IdleState);
        }

        // The player's hit list of the current use; made once per player.
        public List<string> HitsOf(Player player)
        {
            List<string> hits;
            if (!hitUnits.TryGetValue(player, out hits))
            {
                hits = new List<string>();
                hitUnits.Add(player, hits);
            }
            return hits;
        }

        public void ClearHits(Player player)
        {
            HitsOf(player).Clear();
        }

        // Forgets a player that leaves, with his list.
        public void Forget(Player player)
        {
            hitUnits.Remove(player);
        }

        static int EnemyMask
        {
            get
            {
                return 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.enemyBodyLayer |
                       1 << LayerNumbers.weakPointLayer;
            }
        }

        static int PlayerMask
        {
            get { return 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.remotePlayerLayer; }
        }

        public void SweepEnemies(Player player)
        {
            Camera cam = Camera.main;
            LevelContext context = GameApp.Instance.levelContext;
            if (cam == null || context == null)
                return;
            List<string> hits = HitsOf(player);
            Transform view = cam.transform;
            foreach (KeyValuePair<string, Enemy> entry in context.enemies)
            {
                Enemy unit = entry.Value;
                if (unit == null || unit.gameObject == null || !unit.IsTargetable() || hits.Contains(entry.Key))
                    continue;
                RaycastHit hit;
                bool struck;
                Vector3 at;
                if (!FirstInSight(view, unit.gameObject, LayerNumbers.enemyBodyLayer, LayerNumbers.weakPointLayer, EnemyBoxMin, EnemyBoxMax,
                                  EnemyMask, out hit, out struck, out at))
                    continue;
                Vector3 point = struck ? hit.point : at;
                PlayHitSound(point);
                bool critical = struck && hit.collider.gameObject.layer == LayerNumbers.weakPointLayer || RollCritical(player);
                unit.TakeHit(MakeHit(player, view.position, at, point, critical));
                hits.Add(entry.Key);
            }
        }

        public void SweepPlayers(Player player)
        {
            Camera cam = Camera.main;
            WorldState world = GameApp.Instance.worldState;
            if (cam == null || world == null)
                return;
            List<string> hits = HitsOf(player);
            Transform view = cam.transform;
            foreach (Player other in world.players)
            {
                if (other == null || other == player || other.gameObject == null || !other.CanAct() || player.IsAlly(other))
                    continue;
                string key = other.playerId.ToString();
                if (hits.Contains(key))
                    continue;
                RaycastHit hit;
                bool struck;
                Vector3 at;
                if (!FirstInSight(view, other.gameObject, LayerNumbers.remotePlayerLayer, LayerNumbers.remotePlayerLayer, PlayerBoxMin, PlayerBoxMax,
                                  PlayerMask, out hit, out struck, out at))
                    continue;
                Vector3 point = struck ? hit.point : at;
                PlayHitSound(point);
                // Reported, not applied: the server's answer applies it. The 16-bit damage is held
                // at its top: a strong critical hit would wrap to a negative one.
                HitReport report = MakeHit(player, view.position, at, point, struck && RollCritical(player));
                NetworkConnection connection = GameApp.Instance.netClient;
                if (connection != null)
                    connection.Send(new DamageRequest((short)Mathf.Min(report.Amount, short.MaxValue), player.playerId, other.playerId, false, (byte)report.Element,
                                                      report.IsCritical, (byte)report.WeaponKind, 0, report.ElementApplied,
                                                      report.EffectStrength, (short)report.EffectValue));
                hits.Add(key);
            }
        }

        // The unit's first collider on one of the two layers inside the camera-space box (all limits
        // strict) that the camera sees; at is its position.
        static bool FirstInSight(Transform view, GameObject unit, int layerA, int layerB, Vector3 min, Vector3 max, int mask,
                                 out RaycastHit hit, out bool struck, out Vector3 at)
        {
            Collider[] colliders = unit.GetComponentsInChildren<Collider>();
            for (int i = 0; i < colliders.Length; ++i)
            {
                int layer = colliders[i].gameObject.layer;
                if (layer != layerA && layer != layerB)
                    continue;
                at = colliders[i].transform.position;
                Vector3 local = view.InverseTransformPoint(at);
                if (!(local.x > min.x && local.x < max.x && local.y > min.y && local.y < max.y && local.z > min.z && local.z < max.z))
                    continue;
                if (InSight(view.position, at, mask, layerA, layerB, out hit, out struck))
                    return true;
            }
            hit = new RaycastHit();
            struck = false;
            at = Vector3.zero;
            return false;
        }

        // Visible when the ray from the camera reaches nothing, or reaches a target layer first.
        static bool InSight(Vector3 from, Vector3 to, int mask, int layerA, int layerB, out RaycastHit hit, out bool struck)
        {
            Vector3 d = to - from;
            struck = Physics.Raycast(from, d, out hit, d.magnitude, mask);
            if (!struck)
                return true;
            int layer = hit.collider.gameObject.layer;
            return layer == layerA || layer == layerB;
        }

        static bool RollCritical(Player player)
        {
            Weapon weapon = player.currentWeapon;
            return weapon != null && Random.Range(0f, 1f) < weapon.CriticalChance;
        }

        // The sweep's hit: pushed along the sight line, the hero's attack value (times the
        // weapon's critical multiplier when critical), kind 9.
        static HitReport MakeHit(Player player, Vector3 from, Vector3 to, Vector3 point, bool critical)
        {
            var report = new HitReport();
            report.Force = (to - from).normalized * kPush;
            int damage = player.stat3;
            Weapon weapon = player.currentWeapon;
            if (critical && weapon != null)
                damage = (int)(damage * weapon.CriticalMultiplier);
            report.Amount = damage;
            report.IsCritical = critical;
            report.Point = point;
            report.FromWeapon = true;
            report.ElementApplied = false;
            report.WeaponKind = kSweepKind;
            report.AttackerValue = Weapon.AttackerValueOf();
            report.attackerLevelB = report.AttackerValue;
            return report;
        }

        static void PlayHitSound(Vector3 at)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayAtDefault(GameLiterals.PlayerClips.SweepHitSound, at);
        }
    }
}
