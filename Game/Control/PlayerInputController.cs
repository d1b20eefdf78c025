using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Turns one frame's raw input into the local hero's control state: where he moves, whether the
    // attack is held, how far the camera turns. On the handheld players up to two touches are read
    // against the stick layout: a movement stick on the left that re-centres under a new touch in
    // the floating area, an attack zone on the right (holding attacks, pulling its knob sideways
    // turns the camera) and free drags that turn the camera. Elsewhere named buttons and axes.
    public class PlayerInputController
    {
        const int kMaxTouches = 2;
        const float kDragYawScale = 0.3f;
        const float kDragPitchScale = 0.16f;
        const float kPullScale = 0.002f;
        const float kRimPullScale = 0.006f;
        const float kBackSpeed = 0.7f;
        const float kSideSpeed = 0.8f;

        public PlayerControl command = new PlayerControl();
        // The copy last sent to the peers; the hero's synchronisation reads and updates it.
        public PlayerControl sentCommand = new PlayerControl();
        public DragTracker dragA = new DragTracker();
        public DragTracker dragB = new DragTracker();
        // The touches processed in the last frame.
        public Touch[] touches = new Touch[kMaxTouches];
        public Player player;
        // The frame's movement before it is stored into the command.
        public Vector3 moveVector;
        public float lookSensitivity = 1f;
        public float altStanceLookFactor = 0.3f;
        // The frame's camera turn; the cameras ignore it while lookEnabled is clear.
        public Vector2 lookDelta;
        public Vector2 stickCentre;
        public Vector2 attackCentre;
        public Vector2 attackKnob;
        // Each component in -1..1.
        public Vector2 stickVector;
        // Pixels, of both the stick circle and the attack zone.
        public float stickRadius;
        // Finger ids; -1 none.
        public int stickFinger = -1;
        public int attackFinger = -1;
        public int dragFingerA = -1;
        public int dragFingerB = -1;
        // A touch inside cancels the frame's camera turn; empty until its owner sizes it.
        public Rect lookBlockRect;
        public bool paused;
        // The view's turn, the controller's second action: the HUD holds it off while its weapon
        // sub-panel is open (the finger sliding to a weapon would turn the view) and while online
        // Hold is held, and the move lesson while the hero learns to walk.
        public bool lookEnabled = true;
        // Set from an invitation's arrival until it is accepted or closed.
        public bool InviteBusy;
        public bool attackEnabled = true;
        // While set the hero is fed no movement; the look and the buttons go on (the tutorial).
        public bool movementLocked;
        public bool stickPressed;
        public bool attackZonePressed;
        public int stickPressFinger = -1;
        public int attackPressFinger = -1;
        // A layout without a radius was reported; cleared once a radius is laid out.
        bool radiusFaultLogged;

        public Vector2 LookDelta { get { return lookDelta; } set { lookDelta = value; } }
        public Vector2 StickCentre { get { return stickCentre; } }
        public Vector2 AttackCentre { get { return attackCentre; } }
        public Vector2 AttackKnob { get { return attackKnob; } }
        public bool Paused { get { return paused; } set { paused = value; } }
        public bool LookEnabled { get { return lookEnabled; } set { lookEnabled = value; } }
        public bool AttackEnabled { get { return attackEnabled; } set { attackEnabled = value; } }
        public bool MovementLocked { get { return movementLocked; } set { movementLocked = value; } }

        static HudStickLayout Layout { get { return HudStickLayout.Current; } }

        static Player LevelPlayer
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        public void Start()
        {
            HudStickLayout layout = Layout;
            // The HUD's sticks once its stick layout has reported them, else their canvas places.
            TouchStickState hud = UserStateHUD.Instance.StickState;
            if (hud.StickRadius > 0f)
            {
                layout.stickCentre = hud.StickCenter;
                layout.attackCentre = hud.StickBase;
                layout.radius = hud.StickRadius;
            }
            stickCentre = layout.stickCentre;
            attackCentre = layout.attackCentre;
            stickRadius = layout.radius;
            Debug.Log(GameLiterals.Control.StartLog + attackCentre);
            touches[0] = new Touch();
            touches[1] = new Touch();
            player = LevelPlayer;
            paused = false;
        }

        public float GetLookSensitivity()
        {
            return GameApp.Instance.profile.lookSensitivity * 1.25f + 0.25f;
        }

        public Vector2 GetStickKnobPosition()
        {
            return stickCentre + stickVector * stickRadius;
        }

        public void Update()
        {
            UpdateFor(Application.platform);
        }

        // The frame on the given platform: the touch path on the handheld players, buttons and
        // axes elsewhere.
        public void UpdateFor(RuntimePlatform platform)
        {
            if (paused)
            {
                lookDelta = Vector2.zero;
                command.stickActive = false;
                command.attackHeld = false;
                moveVector = Vector3.zero;
                command.moveInput = Vector3.zero;
                return;
            }
            bool lookBlocked = false;
            if (platform == RuntimePlatform.IPhonePlayer || platform == RuntimePlatform.Android)
                lookBlocked = UpdateTouches();
            else
                UpdateDesktop();
            FinishMove();
            if (lookBlocked)
                lookDelta = Vector2.zero;
        }

        // The touch path; true when the last processed touch lies in the look-blocking rectangle.
        bool UpdateTouches()
        {
            player = LevelPlayer;
            float lookFactor = player != null && player.viewMode ? altStanceLookFactor : 1f;
            stickVector = Vector2.zero;
            lookDelta = Vector2.zero;
            command.attackHeld = false;
            command.stickActive = false;
            int count = Input.touchCount;
            if (count == 0)
            {
                stickFinger = -1;
                attackFinger = -1;
                attackKnob = attackCentre;
            }
            lookSensitivity = GetLookSensitivity();
            // A layout not yet laid out has no circles: no press registers and motion stays zero.
            float r = stickRadius;
            bool laidOut = r > 0f;
            if (!laidOut && count > 0 && !radiusFaultLogged)
            {
                Debug.LogWarning(GameLiterals.Control.NoRadiusLog + r);
                radiusFaultLogged = true;
            }
            if (laidOut)
                radiusFaultLogged = false;
            HudStickLayout layout = Layout;
            bool lookBlocked = false;
            for (int i = 0; i < count && i < kMaxTouches; ++i)
            {
                Touch t = Input.GetTouch(i);
                Vector2 pos = t.position;
                int id = t.fingerId;
                layout.touchPositions[i] = pos;
                lookBlocked = lookBlockRect.Contains(pos);
                Vector2 d1 = pos - stickCentre;
                bool inStick = laidOut && d1.sqrMagnitude < r * r;
                bool isStickFinger = id == stickFinger;
                Vector2 d2 = pos - attackCentre;
                bool inAttack = laidOut && d2.sqrMagnitude < r * r;
                TouchPhase phase = t.phase;
                if (phase == TouchPhase.Began)
                {
                    if (laidOut && !layout.fixedStick && pos.x < Screen.width * layout.floatingAreaFraction)
                    {
                        stickCentre = pos;
                        layout.stickCentre = pos;
                        d1 = Vector2.zero;
                        inStick = true;
                        isStickFinger = id == stickFinger;
                    }
                    if (inStick || isStickFinger && laidOut)
                    {
                        stickPressed = true;
                        stickPressFinger = id;
                        layout.stickPressed = true;
                    }
                    if (inAttack)
                    {
                        attackZonePressed = true;
                        attackPressFinger = id;
                    }
                }
                else if ((phase == TouchPhase.Stationary || phase == TouchPhase.Moved) && (inStick || isStickFinger) && stickPressed)
                {
                    stickVector = inStick ? d1 / r : SquaredOff(d1 / r);
                    stickFinger = id;
                    command.stickActive = true;
                }
                else if (phase == TouchPhase.Moved)
                {
                    DragCamera(id, pos, lookFactor, layout);
                    AttackZone(id, pos, d2, inAttack, true, lookFactor);
                }
                else if (phase == TouchPhase.Stationary)
                    AttackZone(id, pos, d2, inAttack, false, lookFactor);
                else if (phase == TouchPhase.Ended || phase == TouchPhase.Canceled)
                    Release(id, layout);
                touches[i] = t;
            }
            moveVector = new Vector3(stickVector.x, 0f, stickVector.y);
            return lookBlocked;
        }

        // Outside the circle the deflection lies on the unit square: its larger component is ±1.
        static Vector2 SquaredOff(Vector2 v)
        {
            if (Mathf.Abs(v.y) < Mathf.Abs(v.x))
                return new Vector2(v.x > 0f ? 1f : -1f, v.y / Mathf.Abs(v.x));
            if (v.y != 0f)
                return new Vector2(v.x / Mathf.Abs(v.y), v.y > 0f ? 1f : -1f);
            return v;
        }

        void DragCamera(int id, Vector2 pos, float lookFactor, HudStickLayout layout)
        {
            if (dragA.phase == 1)
            {
                float s = lookSensitivity * lookFactor;
                if (id == dragFingerA)
                    lookDelta = new Vector2((pos.x - dragA.lastPosition.x) * kDragYawScale * s, (pos.y - dragA.lastPosition.y) * kDragPitchScale * s);
                else if (id == dragFingerB)
                    lookDelta = new Vector2((pos.x - dragB.lastPosition.x) * kDragYawScale * s, (pos.y - dragB.lastPosition.y) * kDragPitchScale * s);
                layout.dragging = true;
            }
            if (dragFingerA == -1)
                dragFingerA = id;
            if (dragFingerA != -1 && id != dragFingerA)
                dragFingerB = id;
            if (id == dragFingerA)
            {
                dragA.phase = 1;
                dragA.lastPosition = pos;
            }
            if (id == dragFingerB)
            {
                dragB.phase = 1;
                dragB.lastPosition = pos;
            }
        }

        void AttackZone(int id, Vector2 pos, Vector2 d2, bool inAttack, bool moved, float lookFactor)
        {
            if (!attackZonePressed || !(inAttack || id == attackFinger) || !attackEnabled)
                return;
            command.attackHeld = true;
            if (moved)
            {
                float r = stickRadius, s = lookSensitivity * lookFactor;
                if (inAttack)
                {
                    // Closer than a fifth of the radius nothing turns and the knob stays.
                    if (d2.sqrMagnitude > r * r / 25f)
                    {
                        lookDelta.x += Mathf.Clamp(d2.x, -r, r) * kPullScale * s;
                        attackKnob = pos;
                    }
                }
                else
                {
                    attackKnob = attackCentre + (pos - attackCentre).normalized * r;
                    lookDelta.x += Mathf.Sign(d2.x) * r * kRimPullScale * s;
                }
            }
            attackFinger = id;
        }

        void Release(int id, HudStickLayout layout)
        {
            layout.dragging = false;
            if (id == stickFinger)
                stickFinger = -1;
            if (id == attackFinger)
            {
                attackFinger = -1;
                attackKnob = attackCentre;
            }
            if (id == dragFingerA)
            {
                dragFingerA = -1;
                dragA.phase = 3;
            }
            if (id == dragFingerB)
            {
                dragFingerB = -1;
                dragB.phase = 3;
            }
            if (id == stickPressFinger)
            {
                stickPressFinger = -1;
                stickPressed = false;
                layout.stickPressed = false;
            }
            if (id == attackPressFinger)
            {
                attackPressFinger = -1;
                attackZonePressed = false;
            }
        }

        // The desktop's buttons and axes, in the order the shortcuts are read.
        void UpdateDesktop()
        {
            // The camera writes the look delta from the look axes later in the frame.
            lookDelta = Vector2.zero;
            // A focused text field takes the keys: its typed letters reload, walk or leave nothing.
            if (UiInput.KeyboardTaken)
            {
                command.attackHeld = false;
                command.actionPressed = false;
                moveVector = Vector3.zero;
                return;
            }
            // The left button attacks only while it steers the view: over a screen that leaves the
            // play running (the skill tree) or a pop-up its click is the widgets'.
            command.attackHeld = Input.GetButton(GameLiterals.Buttons.Attack) && attackEnabled && HeroCamera.ViewControlled(player as LocalHero);
            command.actionPressed = Input.GetButtonDown(GameLiterals.Buttons.Action);
            SkillTreePanel skills = SkillTreePanel.instance;
            if (Input.GetButtonUp(GameLiterals.Buttons.Skills) && skills != null)
            {
                if (skills.contentOpen)
                    skills.CloseContent();
                else
                    skills.OpenContent();
            }
            // As the HUD's weapon buttons, not while the hero is out of play: the swap's state
            // would take him out of his fall.
            string[] weapons = GameLiterals.Buttons.Weapons;
            for (int i = 0; i < weapons.Length; ++i)
                if (Input.GetButtonUp(weapons[i]) && player != null && player.CanControl())
                    player.SelectWeapon(i);
            string[] screens = GameLiterals.Buttons.Screens;
            for (int i = 0; i < screens.Length; ++i)
                if (Input.GetButtonDown(screens[i]))
                    GameScreenManager.RequestFromControl(GameLiterals.Buttons.ScreenNumbers[i]);
            UserStateHUD hud = UserStateHUD.Instance;
            if (Input.GetButtonDown(GameLiterals.Buttons.QuickSlot1))
                hud.QuickSlotA.Use();
            if (Input.GetButtonDown(GameLiterals.Buttons.QuickSlot2))
                hud.QuickSlotB.Use();
            if (player != null)
            {
                if (Input.GetButtonDown(GameLiterals.Buttons.Reload))
                    player.Reload();
                if (Input.GetButtonDown(GameLiterals.Buttons.Grenade))
                    player.UseSpecialWeapon();
                if (Input.GetButtonDown(GameLiterals.Buttons.Sweep))
                    player.UseMarker();
                if (Input.GetButtonDown(GameLiterals.Buttons.Stance) && player.state != Player.ReloadState)
                    player.ResetState(!player.viewMode);
            }
            moveVector = new Vector3(Input.GetAxis(GameLiterals.Axes.Horizontal), 0f, Input.GetAxis(GameLiterals.Axes.Vertical));
        }

        // Direction code, unit length, the slower back and side speeds, turned with the camera.
        void FinishMove()
        {
            // No movement has nothing to scale or turn (the turn reads the hero's and the camera's
            // angles from the engine); its direction is the rule's answer for no movement, back.
            if (moveVector.x == 0f && moveVector.y == 0f && moveVector.z == 0f)
            {
                command.moveDirection = MoveDirection.Back;
                moveVector = Vector3.zero;
                command.moveInput = moveVector;
                return;
            }
            int direction;
            if (Mathf.Abs(moveVector.z) < Mathf.Abs(moveVector.x))
                direction = moveVector.x > 0f ? MoveDirection.Right : MoveDirection.Left;
            else
                direction = moveVector.z > 0f ? MoveDirection.Forward : MoveDirection.Back;
            command.moveDirection = direction;
            if (moveVector.magnitude > 0f)
                moveVector = moveVector.normalized;
            if (direction == MoveDirection.Back)
                moveVector *= kBackSpeed;
            else if (direction != MoveDirection.Forward)
                moveVector *= kSideSpeed;
            moveVector = CameraRelative(moveVector);
            if (movementLocked || player != null && (player.state == Player.ProtectedState || player.actionGuard != null && player.actionGuard.active))
                moveVector = Vector3.zero;
            command.moveInput = moveVector;
        }

        // The hero's rotation turned back by the camera's angle about him: the first-person
        // camera's orbit angle is how far the hero's heading is ahead of the view's.
        Vector3 CameraRelative(Vector3 v)
        {
            if (player == null || player.transform == null)
                return v;
            float heroYaw = player.transform.eulerAngles.y;
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            float orbit = view == null ? 0f : heroYaw - view.yaw;
            return player.transform.rotation * (Quaternion.AngleAxis(-orbit, Vector3.up) * v);
        }
    }
}
