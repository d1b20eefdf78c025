using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The HUD section of the two sticks: shows or hides them and, at its start, tells the shared
    // stick state where the sticks are on the screen in pixels and how large the first one is. It
    // moves the second stick for two families of devices.
    public class StickLayout : MonoBehaviour
    {
        const string kLog = "stick layout: ";
        // Device generations whose second stick sits 50 units left or 25 units right.
        static readonly int[] kLeftGenerations = { 13, 14 };
        static readonly int[] kRightGenerations = { 10, 12, 16 };

        public VirtualStick FirstStick;
        public VirtualStick SecondStick;
        [System.NonSerialized] public UiRoot UiRoot;
        // (screen width in pixels, 0, 0), set at start: a constructor runs before the screen is
        // known.
        [System.NonSerialized] public Vector3 Offset;

        void Start()
        {
            UiRoot = WidgetTools.FindInParents<UiRoot>(gameObject);
            Offset = new Vector3(Screen.width, 0f, 0f);
            TouchStickState state = UserStateHUD.Instance.StickState;
            state.StickCenter = GetStickCenter();
            state.StickBase = GetStickBase(iPhone.generation);
            state.StickRadius = GetStickRadius();
            // A finger lifted while the last level unloaded leaves its pressed and dragging flags
            // set: each HUD starts clean ones, at the places the controls already use.
            HudStickLayout old = HudStickLayout.Current;
            var layout = new HudStickLayout {
                stickCentre = old.stickCentre, attackCentre = old.attackCentre, radius = old.radius,
                fixedStick = old.fixedStick, floatingAreaFraction = old.floatingAreaFraction,
            };
            HudStickLayout.Current = layout;
        }

        // The attack zone's stick looks as locked as the HUD's locked buttons while the hero's
        // attack is held off (the first tutorial steps): a drag on it then neither fires nor
        // turns the view.
        readonly ControlDimmer mAttackDimmer = new ControlDimmer();

        void LateUpdate()
        {
            if (SecondStick != null)
                mAttackDimmer.Set(SecondStick.gameObject, !AttackAllowed());
        }

        // The hero's controller takes the attack zone's touches; true with no hero to ask.
        public static bool AttackAllowed()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            return hero == null || hero.controller == null || hero.controller.attackEnabled;
        }

        // The first stick follows visible only while the stick is disabled for touches.
        public void Show(bool visible)
        {
            if (FirstStick != null)
                WidgetTools.SetActiveState(FirstStick.gameObject, UserStateHUD.Instance.StickState.StickDisabled && visible);
            if (SecondStick != null)
                WidgetTools.SetActiveState(SecondStick.gameObject, visible);
        }

        float ActiveHeight
        {
            get { return UiRoot != null ? UiRoot.activeHeight : UiRoot.CanvasHeight; }
        }

        float UnitsToPixels { get { return Screen.height / ActiveHeight; } }

        public Vector2 GetStickCenter()
        {
            Vector3 p = FirstStick.transform.localPosition + Offset;
            return new Vector2(p.x, p.y);
        }

        // The correction of the second stick's place for a device generation, UI units.
        public static Vector3 GenerationCorrection(int generation)
        {
            if (System.Array.IndexOf(kLeftGenerations, generation) >= 0)
                return new Vector3(-50f, 0f, 0f);
            if (System.Array.IndexOf(kRightGenerations, generation) >= 0)
                return new Vector3(25f, 0f, 0f);
            return Vector3.zero;
        }

        // Moves the second stick by the generation's correction once.
        public Vector2 GetStickBase(int generation)
        {
            Transform stick = SecondStick.transform;
            Vector3 p = stick.localPosition;
            for (Transform t = stick.parent; t != null && t.GetComponent<UiRoot>() == null; t = t.parent)
                p += t.localPosition;
            Vector3 correction = GenerationCorrection(generation);
            p += correction;
            stick.localPosition += correction;
            p *= UnitsToPixels;
            Debug.Log(kLog + "generation " + generation);
            Debug.Log(kLog + "base " + p);
            Vector3 at = p + Offset;
            return new Vector2(at.x, at.y);
        }

        public float GetStickRadius()
        {
            return FirstStick.Radius * UnitsToPixels;
        }

        public float GetSecondStickRadius()
        {
            return SecondStick.Radius * UnitsToPixels;
        }
    }
}
