using TarneEngine;

namespace TarneGame
{
    // The throw skill: the throw clip releases one projectile at a third of its length towards
    // the point under the crosshair.
    public sealed class PlayerThrowState : PlayerState
    {
        // The throw skill: param1 scales the throw power, param2 is added.
        public TriggeredSkill config;
        public bool released;

        public void Init(TriggeredSkill skill)
        {
            config = skill;
            released = false;
        }

        public override void Execute(Player player, float dt)
        {
            WeaponTick(player, dt);
            LocalDrive(player, dt);
            string clip = GameLiterals.PlayerClips.Throw;
            bool playing = player.IsPlaying(clip);
            if (!released && playing && player.GetAnimationProgress(clip, ProjectileRelease.ReleaseFraction))
            {
                float damage = player.GetThrowPower() * (config == null ? 1f : config.param1) + (config == null ? 0f : config.param2);
                ProjectileRelease.Release(player, (int)damage);
                released = true;
            }
            // A clip cut short (the attack's clips take the body while the fire is held) ends the
            // throw as its end does: waiting on it would keep the hero from firing for good.
            if (!playing || Finished(player, clip))
                player.ChangeState(Player.IdleState);
        }
    }

    // The grenade skill: the same clip and release, one grenade from the stock per play.
    public sealed class PlayerGrenadeState : PlayerState
    {
        const float kRearmFraction = 0.2f;
        const int kGrenadeKind = 8;
        const int kGrenadeAchievement = 20;

        public bool released;

        public override void Execute(Player player, float dt)
        {
            WeaponTick(player, dt);
            LocalDrive(player, dt);
            string clip = GameLiterals.PlayerClips.Throw;
            bool playing = player.IsPlaying(clip);
            // Each new play of the clip re-arms the release.
            if (playing && !player.GetAnimationProgress(clip, kRearmFraction))
                released = false;
            if (!released && playing && player.GetAnimationProgress(clip, ProjectileRelease.ReleaseFraction))
            {
                PlayerData data = player.data;
                if (data != null && data.record.stock[kGrenadeKind - 1] > 0)
                {
                    data.AddItemStock(kGrenadeKind, -1);
                    AchievementManager.Instance.AddProgress(AchievementProgress.Create(kGrenadeAchievement, AchievementProgress.kApply).SetAmount(1));
                    ProjectileRelease.Release(player, player.grenadeStats.Damage);
                    FlowLog.Write("grenade: thrown, " + data.record.stock[kGrenadeKind - 1] + " left");
                }
                released = true;
            }
            if (playing && Finished(player, clip))
                player.ChangeState(Player.IdleState);
        }
    }

    // The release both throw states share: the hand grenade launched from the weapon's launch point
    // towards the point under the crosshair, with the worn grenade's values; announced online.
    public static class ProjectileRelease
    {
        public const float ReleaseFraction = 0.33f;
        const float kScreenDepth = 50f;
        const float kOriginAhead = 1.8f;
        const float kRange = 1000f;
        const byte kThrowEffect = 1;
        // The thrown body's seconds and the fuse's; the lift added to the throw's direction.
        const float kLifeSpan = 3f;
        const float kFuseTime = 3f;
        const float kLift = 0.5f;
        const int kGrenadeKind = 8;
        // The blast radius while no grenade is worn (the throw skill needs none): a grenade's
        // record without a radius would make a throw that hurts nothing.
        const float kDefaultRadius = 3f;

        static int AimMask
        {
            get
            {
                return 1 << LayerNumbers.enemyBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer |
                       1 << LayerNumbers.groundLayer | 1 << LayerNumbers.playerBodyLayer;
            }
        }

        // The point aimed at: the first hit along the crosshair's ray within 1000 units, else the
        // point 1000 units in front of the camera.
        public static Vector3 AimTarget(Player player, Camera cam, Vector2 aim)
        {
            Vector3 world = cam.ScreenToWorldPoint(new Vector3(aim.x, Screen.height - aim.y, kScreenDepth));
            Vector3 d = (world - player.Position).normalized;
            Vector3 origin = player.Position + d * kOriginAhead;
            RaycastHit hit;
            if (Physics.Raycast(origin, d, out hit, kRange, AimMask))
                return hit.point;
            return cam.transform.TransformPoint(new Vector3(0f, 0f, kRange));
        }

        // Nothing without a camera or a body; without the prefab, only the announcement.
        public static void Release(Player player, int damage)
        {
            Camera cam = Camera.main;
            if (cam == null || player.transform == null)
                return;
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            Vector2 aim = view != null ? view.ScreenCentre : new Vector2(Screen.width / 2, Screen.height / 2);
            Vector3 target = AimTarget(player, cam, aim);
            Vector3 launch = player.GetLaunchPoint();
            Vector3 direction = (target - launch).normalized;
            var prefab = Resources.Load(GameLiterals.Weapons.HandGrenadePrefab) as GameObject;
            if (prefab == null)
                Debug.LogWarning("player: no grenade " + GameLiterals.Weapons.HandGrenadePrefab);
            else
            {
                var thrown = (GameObject)Object.Instantiate(prefab, launch, Quaternion.LookRotation(direction));
                ThrownBody body = thrown.GetComponent<ThrownBody>();
                if (body != null)
                {
                    body.LifeSpan = kLifeSpan;
                    body.LaunchDirection = direction + kLift * Vector3.up;
                }
                TimedExplosive blast = thrown.GetComponent<TimedExplosive>();
                if (blast != null)
                    Arm(blast, player.grenadeStats, damage);
            }
            if (!GameApp.Instance.netSession.IsOnline())
                return;
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection != null)
                connection.Send(new EffectSpawnRequest(kThrowEffect, launch, direction, 0));
        }

        static void Arm(TimedExplosive blast, GrenadeStats stats, int damage)
        {
            blast.FuseTime = kFuseTime;
            blast.SetWeaponKind(kGrenadeKind);
            blast.Damage = damage;
            blast.Radius = stats.BlastRadius > 0f ? stats.BlastRadius : kDefaultRadius;
            blast.Element = stats.Element;
            blast.ElementLevel = stats.ElementLevel;
            blast.ElementBaseChance = stats.ElementBaseChance;
            blast.ElementChancePerLevel = stats.ElementChancePerLevel;
            blast.Attribute = stats.ItemAttribute;
            blast.CriticalChance = stats.CriticalChance;
            blast.CriticalMultiplier = stats.CriticalMultiplier;
        }
    }
}
