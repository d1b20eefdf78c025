using TarneEngine;

namespace TarneGame
{
    // A camera held at a fixed offset in the hero's space that turns the hero with the view.
    public class FollowCamera : HeroCamera
    {
        const float kCullDistance = 100f;
        const float kDesktopSensitivity = 20f;
        const float kPhoneSensitivity = 0.4f;
        const int kPhoneScreenWidth = 960;

        public Transform target;
        public Shader shaderA;
        public Shader shaderB;
        // Scene values.
        public Vector3 baseOffset;
        public Vector3 targetPosition;
        public Vector3 viewOffset;
        public float nearFov = 22f;
        public float normalFov = 38f;
        public float pitchBias;
        public float yawBias;

        public FollowCamera()
        {
            ResetViewEntries();
        }

        public virtual void OnViewHookA(object argument) { }
        public virtual void OnViewHookB(object argument) { }
        public virtual void OnViewHookC(object argument) { }

        public void ResetOffset()
        {
            viewOffset = baseOffset;
        }

        public void LoadShaders()
        {
            shaderA = Shader.Find(GameLiterals.Cameras.ShaderA);
            shaderB = Shader.Find(GameLiterals.Cameras.ShaderB);
        }

        void Start()
        {
            if (!active)
            {
                LoadShaders();
                Bind();
            }
        }

        // The scene's sensitivity for the platform: 20 times on the desktop player, 0.4 times on a
        // 960-pixel-wide handheld screen.
        public static float SensitivityFor(float sceneValue, RuntimePlatform platform, int screenWidth)
        {
            if (platform == RuntimePlatform.WindowsPlayer)
                return sceneValue * kDesktopSensitivity;
            return screenWidth == kPhoneScreenWidth ? sceneValue * kPhoneSensitivity : sceneValue;
        }

        public virtual void Bind()
        {
            LocalHero hero = CurrentHero;
            if (hero == null || hero.transform == null)
                return;
            target = hero.transform;
            FaceHero(target);
            viewOffset = baseOffset;
            cameraTransform.position = target.TransformPoint(viewOffset);
            lookSensitivity = SensitivityFor(lookSensitivity, Application.platform, Screen.width);
            Camera cam = Cam;
            if (cam != null)
            {
                CullLayersBeyond(cam, kCullDistance);
                cam.fieldOfView = normalFov;
            }
            SavePitchLimits();
            active = true;
        }

        public override void UpdateView()
        {
            if (!active || target == null)
                return;
            float dt = Time.deltaTime;
            lastDeltaTime = dt;
            // The handheld player turns by the touch controls' look delta, as the other cameras do.
            Vector2 look = Vector2.zero;
            if (Application.platform != RuntimePlatform.IPhonePlayer)
                look = new Vector2(Input.GetAxis(GameLiterals.Axes.LookHorizontal), Input.GetAxis(GameLiterals.Axes.LookVertical)) * 30f * dt * 0.03f;
            else
            {
                LocalHero hero = CurrentHero;
                if (hero != null && hero.controller != null && hero.controller.lookEnabled && !hero.controller.paused)
                    look = hero.controller.lookDelta;
            }
            Turn(look);
            cameraTransform.rotation = Quaternion.Euler(-(pitch + pitchBias), yaw + yawBias, 0f);
            target.rotation = Quaternion.Euler(0f, yaw, 0f);
            targetPosition = target.TransformPoint(viewOffset);
            FollowTo(targetPosition, dt);
            if (Application.platform == RuntimePlatform.IPhonePlayer)
                lastDeltaTime = 0f;
        }
    }
}
