using TarneEngine;

namespace TarneGame
{
    // The first-person view on the main camera: look input turns the view, the camera sits at the
    // hero's eye (viewOffset in the model child's space), the model tilts and turns about the eye,
    // recoil is worked off at 4 degrees a second, and the field of view and offset blend between
    // the normal, aim and haste views. While the hero cannot act the camera rests at his death anchor.
    public class FirstPersonCamera : HeroCamera
    {
        const float kRecoilDecay = 4f;
        const float kDesktopLookScale = 5f;
        const float kViewModeLookScale = 0.3f;

        public LocalHero hero;
        public Transform heroTransform;
        // May be null: a figure without a model child carries its bones itself.
        public Transform modelChild;
        public Transform eyeAnchor;
        public Transform deathAnchor;
        // Scene values.
        public Vector3 viewOffset;
        public Vector3 targetPosition;
        public float normalFov = 60f;
        public float aimFov = 30f;
        public float hasteFov = 70f;
        public Vector3 normalOffset;
        public Vector3 aimOffset;
        public bool lastGuard;
        // Degrees of pitch added by recoil and not yet worked off.
        float recoil;
        // The update runs at most once a frame, whoever drives it.
        int lastUpdatedFrame = -1;

        public FirstPersonCamera()
        {
            pitchMin = -60f;
        }

        public float Recoil { get { return recoil; } set { recoil = value; } }
        public Transform CameraTransform { get { return cameraTransform; } }

        public virtual void OnViewHook(object argument)
        {
        }

        // The recoil not yet worked off goes with the view it kicked.
        public override void ResetView()
        {
            recoil = 0f;
            base.ResetView();
        }

        public virtual void Bind()
        {
            hero = CurrentHero;
            if (hero == null || hero.transform == null)
                return;
            heroTransform = hero.transform;
            modelChild = heroTransform.Find(GameLiterals.Hero.ModelRoot);
            if (modelChild != null)
            {
                modelChild.localRotation = Quaternion.identity;
                modelChild.localPosition = Vector3.zero;
            }
            Transform bones = modelChild != null ? modelChild : heroTransform;
            eyeAnchor = bones.Find(BonePaths.eyeAnchor);
            deathAnchor = bones.Find(BonePaths.deathAnchor);
            FaceHero(heroTransform);
            active = true;
            Camera cam = Cam;
            if (cam != null)
                cam.fieldOfView = normalFov;
            ResetViewEntries();
            SavePitchLimits();
            lastGuard = false;
        }

        // The profile's look options: a 0 byte inverts.
        public bool InvertYaw()
        {
            return GameApp.Instance.profile.rotation3 == 0;
        }

        public bool InvertPitch()
        {
            return GameApp.Instance.profile.rotation5 == 0;
        }

        public override void UpdateView()
        {
            if (Time.frameCount == lastUpdatedFrame)
                return;
            lastUpdatedFrame = Time.frameCount;
            if (!active || heroTransform == null || hero == null)
                return;
            float dt = Time.deltaTime;
            lastDeltaTime = dt;
            float before = recoil;
            recoil = Mathf.Max(recoil - dt * kRecoilDecay, 0f);
            pitch -= before - recoil;

            PlayerInputController controller = hero.controller;
            if (!Handheld && controller != null)
            {
                float s = kDesktopLookScale * (hero.viewMode ? kViewModeLookScale : 1f);
                float dx = Input.GetAxis(GameLiterals.Axes.LookHorizontal) * s, dy = Input.GetAxis(GameLiterals.Axes.LookVertical) * s;
                controller.lookDelta = new Vector2(dx, dy);
                if (dx != 0f || dy != 0f)
                    recoil = 0f;
            }
            Vector2 look = Vector2.zero;
            if (controller != null && controller.lookEnabled && !controller.paused)
            {
                look = controller.lookDelta;
                if (InvertYaw())
                    look.x = -look.x;
                if (InvertPitch())
                    look.y = -look.y;
                // The aim assist's turn is toward its target whatever the player's look options:
                // inverted with them it would turn the view away, into the pitch limit.
                if (hero.aimAssist != null)
                    look += hero.aimAssist.lookOutput;
            }
            Turn(look);

            if (hero.CanAct())
                FollowEye();
            else
                RestAtDeathAnchor();
            if (Handheld)
                lastDeltaTime = 0f;
        }

        void FollowEye()
        {
            bool guard = hero.actionGuard != null && hero.actionGuard.active;
            Transform model = modelChild != null ? modelChild : heroTransform;
            if (guard != lastGuard)
            {
                // The first frame after the guard changes only levels the view and moves the model.
                lastGuard = guard;
                cameraTransform.rotation = Quaternion.Euler(0f, yaw, 0f);
                heroTransform.rotation = Quaternion.Euler(0f, yaw, 0f);
                if (modelChild != null)
                    modelChild.rotation = cameraTransform.rotation;
                if (guard)
                    hero.LowerModel();
                else
                    hero.StandUp();
            }
            else
            {
                cameraTransform.rotation = Quaternion.Euler(-pitch, yaw, 0f);
                heroTransform.rotation = Quaternion.Euler(0f, cameraTransform.eulerAngles.y, 0f);
                if (modelChild != null)
                {
                    // The model turns about the eye.
                    Vector3 eye = eyeAnchor != null ? eyeAnchor.position : modelChild.position;
                    modelChild.rotation = cameraTransform.rotation;
                    if (eyeAnchor != null)
                        modelChild.position += eye - eyeAnchor.position;
                }
            }
            targetPosition = model.TransformPoint(viewOffset);
            FollowTo(targetPosition, Time.deltaTime);
            if (hero.viewKick != null)
                cameraTransform.eulerAngles += hero.viewKick.Offset;
        }

        void RestAtDeathAnchor()
        {
            if (modelChild != null)
                modelChild.rotation = Quaternion.Euler(0f, modelChild.eulerAngles.y, 0f);
            if (deathAnchor != null)
            {
                cameraTransform.position = deathAnchor.position;
                cameraTransform.rotation = deathAnchor.rotation;
            }
        }

        public virtual void BlendToNormalView(float t)
        {
            float k = BlendFactor(t);
            bool haste = hero != null && hero.hasteActive;
            Camera cam = Cam;
            if (cam != null)
                cam.fieldOfView = Mathf.Lerp(cam.fieldOfView, haste ? hasteFov : normalFov, k);
            viewOffset = Vector3.Lerp(viewOffset, haste ? aimOffset : normalOffset, k);
        }

        public virtual void BlendToAimView(float t)
        {
            float k = BlendFactor(t);
            Weapon weapon = hero == null ? null : hero.currentWeapon;
            Camera cam = Cam;
            if (cam != null)
                cam.fieldOfView = Mathf.Lerp(cam.fieldOfView, weapon != null && weapon.viewModeFlag ? weapon.GetZoomFov() : aimFov, k);
            viewOffset = Vector3.Lerp(viewOffset, aimOffset, k);
        }
    }
}
