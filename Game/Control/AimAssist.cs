using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Helps the local hero keep enemies under the crosshair: each frame one of four modes, chosen
    // by what he does (aiming stance, attacking, touching, nothing), looks for an enemy near the
    // crosshair on screen and gives a small camera turn (lookOutput) that the camera adds to the
    // look input; the touch mode moves the crosshair towards the enemy instead.
    public class AimAssist
    {
        public AimMode current;
        // Taken over when current finishes; null when none.
        public AimMode pending;
        // x turns about the vertical axis, y about the horizontal one.
        public Vector2 lookOutput;

        public static IdleAimMode IdleMode;
        public static StanceAimMode StanceMode;
        public static AttackAimMode AttackMode;
        public static TouchAimMode TouchMode;

        public Vector2 LookOutput { get { return lookOutput; } set { lookOutput = value; } }

        public void Start()
        {
            IdleMode = new IdleAimMode();
            StanceMode = new StanceAimMode();
            AttackMode = new AttackAimMode();
            TouchMode = new TouchAimMode();
            current = IdleMode;
        }

        public bool IsEnabled()
        {
            return GameApp.Instance.profile.aimAssistEnabled;
        }

        public void Update()
        {
            if (!IsEnabled())
            {
                lookOutput = Vector2.zero;
                return;
            }
            if (current == null)
                return;
            current.UpdateMode();
            if (current.finished)
            {
                current = pending ?? (AimMode)IdleMode;
                current.Enter();
                pending = null;
            }
            ChooseMode();
            lookOutput = current.lookOutput;
        }

        public bool SetMode(AimMode mode)
        {
            if (current == mode)
                return false;
            current.SwitchTo(mode);
            pending = mode;
            return true;
        }

        // First match wins; a mode stays until another one is asked for.
        public void ChooseMode()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero != null && hero.viewMode)
                SetMode(StanceMode);
            else if (hero != null && hero.controller != null && hero.controller.command.attackHeld)
                SetMode(AttackMode);
            else if (Input.touchCount > 0 || (Input.GetKey(KeyCode.P) && !UiInput.KeyboardTaken))
                SetMode(TouchMode);
            else
                SetMode(IdleMode);
        }
    }
}
