using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's fighter (setting demo.battle 1, scripts/play's kinds and waves legs): where enemies
    // stand, the hero turns her view towards the nearest one as a drag would, at most TurnRate
    // degrees a second, and walks up to it over the navigation mesh until it is within FightRange
    // with nothing between them; the leg's input holds the fire. Each new foe and each kill is a
    // flow line. A wave battle's reward pop-up is photographed (PopupShot) and left to the leg's
    // touch on its button; its closing and the return to the World are told. On the demo's tour it
    // fights in the Arena only. It outlives the level loads, as the launch's other demo steps do.
    public sealed class BattleDemoStep : MonoBehaviour
    {
        // Degrees a second: a quick drag's turn.
        public const float TurnRate = 150f;
        // Metres to the foe: nearer, with nothing between, she stands and fires; beyond FightRange + 1
        // or behind cover she walks again.
        public const float FightRange = 7f;
        public const string PopupShot = "ArenaWaves-popup.png";
        // Game seconds between routes of the walk after a foe that moves.
        const float kRouteInterval = 0.5f;
        // Game seconds of fire that leave the foe's health as it was, after which she moves: back by
        // kBackOffStep metres from a foe nearer than kBackOffRange (her shots start ahead of the view,
        // past a foe at arm's length), else up to it.
        const float kStallSeconds = 3f;
        const float kBackOffRange = 4f;
        const float kBackOffStep = 6f;
        const string kHub = "World";

        public bool carrier;
        Enemy foe;
        string foeLine;
        bool walking;
        float routedAt;
        int foeHealth;
        float progressAt;
        bool popupShot;
        bool popupSeen;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBattle, "0") == "1"; }
        }

        // The setting is read once: with the fighter off the step costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("BattleDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<BattleDemoStep>().carrier = true;
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || !WorldSceneController.IsReady)
                return;
            GameApp app = GameApp.Instance;
            if (popupSeen && popupShot && WaveRewardPopup.Shown == null)
            {
                FlowLog.Write("battle: the reward pop-up closed");
                popupShot = false;
                DemoTour.BattleDone = true;
            }
            if (popupSeen && WaveRewardPopup.Shown == null && Application.loadedLevelName == kHub)
            {
                FlowLog.Write("battle: back in the " + kHub);
                popupSeen = false;
            }
            if (WaveRewardPopup.Shown != null)
            {
                Popup();
                return;
            }
            if (!DemoTour.BattleTurn)
                return;
            WorldState world = app.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            LevelContext context = app.levelContext;
            Vector3 eye;
            HeroCamera view = View(context, out eye);
            if (hero == null || hero.transform == null || view == null || !hero.CanAct())
                return;
            Enemy nearest = Nearest(context.enemies.Values, hero.Position);
            if (nearest != foe)
            {
                if (foe != null && !foe.IsInPlay())
                    FlowLog.Write("battle: " + foeLine + " is down");
                foe = nearest;
                progressAt = Time.time;
                foeHealth = foe == null ? 0 : foe.Health;
                if (foe != null)
                {
                    foeLine = "the " + (EnemyType)foe.enemyType + " " + foe.unitName;
                    FlowLog.Write("battle: turning to " + foeLine + ", " + Flat(foe.transform.position - hero.Position).magnitude.ToString("0.0") + " m away");
                }
            }
            if (foe == null)
            {
                StopWalking(hero);
                return;
            }
            float pitch;
            view.yaw = TurnTowards(view.yaw, view.pitch, eye, foe.GetEffectAnchorPosition(), TurnRate * Time.deltaTime, out pitch);
            view.pitch = Mathf.Clamp(pitch, view.pitchMin, view.pitchMax);
            float distance = Flat(foe.transform.position - hero.Position).magnitude;
            // Behind cover the shots would only hit the cover: she walks on round it.
            bool inSight = InSight(eye, foe.GetEffectAnchorPosition());
            if (foe.Health < foeHealth)
            {
                foeHealth = foe.Health;
                progressAt = Time.time;
            }
            if (Time.time - progressAt > kStallSeconds)
            {
                if (!walking || Time.time - routedAt > kStallSeconds)
                {
                    walking = true;
                    routedAt = Time.time;
                    Vector3 away = Flat(hero.Position - foe.transform.position);
                    hero.MoveTo(distance < kBackOffRange && away.sqrMagnitude > 0f ? hero.Position + away.normalized * kBackOffStep
                                                                                 : foe.transform.position);
                }
            }
            else if (distance < FightRange && inSight)
                StopWalking(hero);
            else if ((distance > FightRange + 1f || !inSight) && (!walking || Time.time - routedAt > kRouteInterval))
            {
                walking = true;
                routedAt = Time.time;
                hero.MoveTo(foe.transform.position);
            }
        }

        // The level's hero view and the point its crosshair's ray passes through: the first-person
        // view's camera, or the point the third-person view circles.
        static HeroCamera View(LevelContext context, out Vector3 eye)
        {
            eye = Vector3.zero;
            FirstPersonCamera first = context == null ? null : context.cameraController;
            if (first != null && first.active && first.CameraTransform != null)
            {
                eye = first.CameraTransform.position;
                return first;
            }
            Camera main = Camera.main;
            OrbitCamera orbit = main == null ? null : main.GetComponent<OrbitCamera>();
            if (orbit == null || !orbit.active || orbit.target == null)
                return null;
            eye = orbit.target.TransformPoint(orbit.lookOffset);
            return orbit;
        }

        // Nothing of the level's walls, cover or ground between the eye and the point.
        static bool InSight(Vector3 eye, Vector3 point)
        {
            const int blocking = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.groundLayer |
                                 1 << LayerNumbers.worldObjectLayer;
            Vector3 d = point - eye;
            RaycastHit hit;
            return !Physics.Raycast(eye, d, out hit, d.magnitude, blocking);
        }

        void StopWalking(LocalHero hero)
        {
            if (!walking)
                return;
            walking = false;
            hero.StopMoving();
        }

        void Popup()
        {
            if (!popupSeen)
            {
                popupSeen = true;
                popupShot = false;
                foe = null;
                walking = false;
                FlowLog.Write("battle: the reward pop-up shows " + WaveRewardPopup.AmountA + " exp, " + WaveRewardPopup.AmountB + " gold, " + WaveRewardPopup.AmountC + " Mithril");
                return;
            }
            // A frame after its start its labels carry the amounts. It stays until a touch on its
            // button closes it.
            if (!popupShot)
            {
                popupShot = true;
                Application.CaptureScreenshot(PopupShot);
            }
        }

        // The enemy in play nearest the point, over the ground; null when none is.
        public static Enemy Nearest(IEnumerable<Enemy> enemies, Vector3 from)
        {
            Enemy best = null;
            float nearest = float.MaxValue;
            foreach (Enemy e in enemies)
            {
                if (e == null || e.transform == null || !e.IsTargetable())
                    continue;
                float d = Flat(e.transform.position - from).sqrMagnitude;
                if (d < nearest)
                {
                    nearest = d;
                    best = e;
                }
            }
            return best;
        }

        // The view's yaw turned towards the point seen from the eye by at most maxDegrees the
        // shorter way round; the pitch likewise into pitchOut (degrees, up positive).
        public static float TurnTowards(float yaw, float pitch, Vector3 eye, Vector3 point, float maxDegrees, out float pitchOut)
        {
            Vector3 d = point - eye;
            float flat = Flat(d).magnitude;
            float wantYaw = Mathf.Atan2(d.x, d.z) * Mathf.Rad2Deg;
            float wantPitch = Mathf.Atan2(d.y, flat) * Mathf.Rad2Deg;
            pitchOut = pitch + Mathf.Clamp(wantPitch - pitch, -maxDegrees, maxDegrees);
            return yaw + Mathf.Clamp(Mathf.DeltaAngle(yaw, wantYaw), -maxDegrees, maxDegrees);
        }

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }
    }
}
