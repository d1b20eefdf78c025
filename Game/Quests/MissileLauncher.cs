using TarneEngine;

namespace TarneGame
{
    // One missile every 5 s from the launch point toward the aim point, both named scene objects.
    public class MissileLauncher : MonoBehaviour
    {
        const float kInterval = 5f;

        public readonly CooldownTimer MissileTimer = new CooldownTimer();
        public Transform LaunchPoint;
        public Transform AimPoint;
        public GameObject MissilePrefab;

        void Start()
        {
            MissileTimer.Start(kInterval, false);
            LaunchPoint = SceneEffectParts.Named(this, GameLiterals.SceneEffects.MissileLaunch);
            AimPoint = LaunchPoint == null ? null : SceneEffectParts.Named(this, GameLiterals.SceneEffects.MissileAim);
            MissilePrefab = AimPoint == null ? null : SceneEffectParts.Prefab(this, GameLiterals.SceneEffects.MissilePrefab);
        }

        void Update()
        {
            if (!MissileTimer.IsReady())
                return;
            var missile = (GameObject)Instantiate(MissilePrefab, LaunchPoint.position, Quaternion.identity);
            missile.transform.LookAt(AimPoint);
            var mover = SceneEffectParts.Mover<MissileMover>(missile);
            mover.From = LaunchPoint;
            mover.To = AimPoint;
            MissileTimer.Restart();
        }
    }
}
