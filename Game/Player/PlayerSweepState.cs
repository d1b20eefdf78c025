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
                if (unit == null || unit.gameObject == null || !unit.CanAct() || hits.Contains(entry.Key))
                    continue;
                Collider[] colliders = unit.gameObject.GetComponentsInChildren<Collider>();
                for (int i = 0; i < colliders.Length; ++i)
                {
                    Collider c = colliders[i];
                    int layer = c.gameObject.layer;
                    if (layer != LayerNumbers.enemyBodyLayer && layer != LayerNumbers.weakPointLayer)
                        continue;
                    Vector3 local = view.InverseTransformPoint(c.transform.position);
                    if (!(local.z > 0f && local.z < 3.5f && local.x > -2f && local.x < 2f && local.y > -0.5f && local.y < 1f))
                        continue;
                    RaycastHit hit;
                    bool struck;
                    if (!InSight(view.position, c.transform.position, EnemyMask, LayerNumbers.enemyBodyLayer, LayerNumbers.weakPointLayer,
                                 out hit, out struck))
                        continue;
                    PlayHitSound(struck ? hit.point : c.transform.position);
                    // The hit itself reaches the enemy once the hit record is built.
                    hits.Add(entry.Key);
                    break;
                }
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
                Collider[] colliders = other.gameObject.GetComponentsInChildren<Collider>();
                for (int i = 0; i < colliders.Length; ++i)
                {
                    Collider c = colliders[i];
                    if (c.gameObject.layer != LayerNumbers.remotePlayerLayer)
                        continue;
                    Vector3 local = view.InverseTransformPoint(c.transform.position);
                    if (!(local.z > 0f && local.z < 3.2f && local.x > -1.2f && local.x < 1.2f && local.y > -2f && local.y < 0.5f))
                        continue;
                    RaycastHit hit;
                    bool struck;
                    if (!InSight(view.position, c.transform.position, PlayerMask, LayerNumbers.remotePlayerLayer, LayerNumbers.remotePlayerLayer,
                                 out hit, out struck))
                        continue;
                    PlayHitSound(struck ? hit.point : c.transform.position);
                    // The hit message is sent once the hit record is built.
                    hits.Add(key);
                    break;
                }
            }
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

        static void PlayHitSound(Vector3 at)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayAtDefault(GameLiterals.PlayerClips.SweepHitSound, at);
        }
    }
}
