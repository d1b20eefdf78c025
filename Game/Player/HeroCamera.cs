using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // What the hero's cameras share: the main camera they drive, the look angles and their limits,
    // binding to the local hero and the follow towards the goal position.
    public abstract class HeroCamera : MonoBehaviour
    {
        const float kFollowRate = 100f;
        const int kLayerCount = 32;

        public ViewEntry[] viewEntries = new ViewEntry[5];
        public Transform cameraTransform;
        // Degrees.
        public float yaw;
        public float pitch;
        public float lastDeltaTime;
        // Scene values.
        public float lookSensitivity = 1f;
        public float pitchMin = -30f;
        public float pitchMax = 60f;
        public float pitchOverride;
        public bool pitchOverrideActive;
        public bool active;
        public float savedPitchMin;
        public float savedPitchMax;
        Vector2 screenCentre;

        public Vector2 ScreenCentre { get { return screenCentre; } set { screenCentre = value; } }

        protected static LocalHero CurrentHero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        protected static bool Handheld
        {
            get
            {
                RuntimePlatform p = Application.platform;
                return p == RuntimePlatform.IPhonePlayer || p == RuntimePlatform.Android;
            }
        }

        protected Camera Cam
        {
            get { return cameraTransform == null ? null : cameraTransform.GetComponent<Camera>(); }
        }

        public void CacheCameraTransform()
        {
            Camera main = Camera.main;
            cameraTransform = main == null ? transform : main.transform;
        }

        public virtual void RestorePitchLimits()
        {
            pitchMin = savedPitchMin;
            pitchMax = savedPitchMax;
        }

        protected void SavePitchLimits()
        {
            savedPitchMin = pitchMin;
            savedPitchMax = pitchMax;
        }

        // Turns the camera to the hero's heading and takes the cursor.
        protected void FaceHero(Transform hero)
        {
            if (cameraTransform == null)
                CacheCameraTransform();
            yaw = hero.eulerAngles.y;
            cameraTransform.rotation = Quaternion.Euler(-pitch, yaw, 0f);
            Screen.lockCursor = true;
            Screen.showCursor = true;
            screenCentre = new Vector2(Screen.width / 2, Screen.height / 2);
        }

        // Level behind the hero's heading, as when the camera was bound: a hero coming back into
        // play looks ahead, not where he looked when he fell.
        public virtual void ResetView()
        {
            LocalHero hero = CurrentHero;
            if (hero == null || hero.transform == null)
                return;
            pitch = Mathf.Clamp(0f, pitchMin, pitchMax);
            FaceHero(hero.transform);
        }

        protected static void CullLayersBeyond(Camera cam, float distance)
        {
            var distances = new float[kLayerCount];
            for (int i = 0; i < kLayerCount; ++i)
                distances[i] = distance;
            cam.layerCullDistances = distances;
        }

        protected void ResetViewEntries()
        {
            for (int i = 0; i < viewEntries.Length; ++i)
                viewEntries[i] = new ViewEntry();
        }

        // Look input turns the view unless the game is paused; an override pins the pitch.
        protected void Turn(Vector2 look)
        {
            if (Time.timeScale != 0f)
            {
                yaw += look.x * lookSensitivity;
                pitch += look.y * lookSensitivity;
            }
            if (pitchOverrideActive)
                pitch = pitchOverride;
            pitch = Mathf.Clamp(pitch, pitchMin, pitchMax);
        }

        protected void FollowTo(Vector3 goal, float dt)
        {
            cameraTransform.position = Vector3.Lerp(cameraTransform.position, goal, kFollowRate * dt);
        }

        protected static float BlendFactor(float t)
        {
            return t * GameLimits.viewBlendSpeed;
        }

        // Whether the player steers the view with the mouse: the hero is there, his look is on, and
        // no screen, dialogue, pop-up or game menu is open over the play view. The shop counts: it
        // opens over whatever shows and stays when the screen under it closes, and a click of a
        // locked cursor lands on the offer at the screen's centre. So does the match's result board
        // (Board, or the match's end): its Close or Continue wants the cursor.
        public static bool ViewControlled(LocalHero hero)
        {
            PlayerInputController controller = hero == null ? null : hero.controller;
            if (controller == null || !controller.lookEnabled || controller.paused)
                return false;
            return !GameMenuKey.ScreenOrMenuOpen() && !GameMenuKey.MessageShown() && ShopPanel.OpenPanel == null && VersusResultDialog.Open == null;
        }

        // On the desktop the cursor is locked (relative movement, hidden) while the view is steered
        // and free and shown otherwise, so that every screen's widgets can be clicked. The handheld
        // players keep what binding set.
        public static void UpdateCursor(bool viewControlled)
        {
            if (Screen.lockCursor != viewControlled)
                Screen.lockCursor = viewControlled;
            if (Screen.showCursor == viewControlled)
                Screen.showCursor = !viewControlled;
        }

        void LateUpdate()
        {
            UpdateView();
            if (Handheld)
                return;
            // A focused text field takes the keys: what is typed there opens, presses and leaves
            // nothing.
            bool typing = UiInput.KeyboardTaken;
            if (!typing)
                GameMenuKey.Update();
            bool viewControlled = ViewControlled(CurrentHero);
            // Over the play view, as the HUD's Bag, Shop and skill strip are pressed there.
            if (viewControlled && !typing)
            {
                ItemScreenKeys.Update();
                SkillStripKeys.Update();
                ActionKey.Update();
            }
            // Outside the test above: a held button's release is owed even once its press (Hold)
            // took the view off.
            HudButtonKeys.Update(GameHudRoot.Instance != null ? GameHudRoot.Instance.ControlPanel : null, viewControlled);
            UpdateCursor(viewControlled);
        }

        // A level left with the view steered must not leave the cursor locked for the menus.
        void OnDisable()
        {
            if (!Handheld)
                UpdateCursor(false);
        }

        public abstract void UpdateView();
    }
}
