using TarneEngine;

namespace TarneGame
{
    // A camera held at a fixed offset in the hero's space that turns the hero with the view.
    public class FollowCamera : MonoBehaviour
    {
        const float kFollowRate = 100f;
        const float kCullDistance = 100f;
        const int kLayerCount = 32;
        const float kDesktopSensitivity = 20f;
        const float kPhoneSensitivity = 0.4f;
        const int kPhoneScreenWidth = 960;

        public Transform target;
        public ViewEntry[] viewEntries = new ViewEntry[5];
        public Shader shaderA;
        public Shader shaderB;
        public Transform cameraTransform;
        // Degrees.
        public float yaw;
        public float pitch;
        public float lastDeltaTime;
        // Scene values.
        public Vector3 baseOffset;
        public float lookSensitivity = 1f;
        public float pitchMin = -30f;
        public float pitchMax = 60f;
        public float pitchOverride;
        public bool pitchOverrideActive;
        public Vector3 targetPosition;
        public Vector3 viewOffset;
        public bool active;
        public float nearFov = 22f;
        public float normalFov = 38f;
        public float pitchBias;
        public float yawBias;
        Vector2 screenCentre;

        public FollowCamera()
        {
            for (int i = 0; i < viewEntries.Length; ++i)
                viewEntries[i] = new ViewEntry();
        }

        public Vector2 ScreenCentre { get { return screenCentre; } set { screenCentre = value; } }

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

        public void CacheCameraTransform()
        {
            Camera main = Camera.main;
            cameraTransform = main == null ? transform : main.transform;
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
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.transform == null)
                return;
            if (cameraTransform == null)
                CacheCameraTransform();
            target = hero.transform;
            yaw = target.eulerAngles.y;
            viewOffset = baseOffset;
            cameraTransform.position = target.TransformPoint(viewOffset);
            cameraTransform.rotation = Quaternion.Euler(-pitch, yaw, 0f);
            Screen.lockCursor = true;
            Screen.showCursor = true;
            screenCentre = new Vector2(Screen.width / 2, Screen.height / 2);
            lookSensitivity = SensitivityFor(lookSensitivity, Application.platform, Screen.width);
            Camera cam = cameraTransform.GetComponent<Camera>();
            if (cam != null)
            {
                var distances = new float[kLayerCount];
                for (int i = 0; i < kLayerCount; ++i)
                    distances[i] = kCullDistance;
                cam.layerCullDistances = distances;
                cam.fieldOfView = normalFov;
            }
            active = true;
        }

        void LateUpdate()
        {
            UpdateView();
        }

        public void UpdateView()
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
                WorldState world = GameApp.Instance.worldState;
                LocalHero hero = world == null ? null : world.LocalPlayer;
                if (hero != null && hero.controller != null && hero.controller.lookEnabled && !hero.controller.paused)
                    look = hero.controller.lookDelta;
            }
            if (Time.timeScale != 0f)
            {
                yaw += look.x * lookSensitivity;
                pitch += look.y * lookSensitivity;
            }
            if (pitchOverrideActive)
                pitch = pitchOverride;
            pitch = Mathf.Clamp(pitch, pitchMin, pitchMax);
            cameraTransform.rotation = Quaternion.Euler(-(pitch + pitchBias), yaw + yawBias, 0f);
            target.rotation = Quaternion.Euler(0f, yaw, 0f);
            targetPosition = target.TransformPoint(viewOffset);
            cameraTransform.position = Vector3.Lerp(cameraTransform.position, targetPosition, kFollowRate * dt);
            if (Application.platform == RuntimePlatform.IPhonePlayer)
                lastDeltaTime = 0f;
        }
    }
}
