using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The veteran's skills as the summons, versus and rescue legs learn them (and place the
    // summons), by taps and thumbs only. In the skill tree: the Buy button and its box's Yes for each point bought, a tap
    // on a locked third place the plan wants buys it, then each place and its option (the first
    // tap on the option chooses it, each further one plans a point), Confirm and Close. In play:
    // the look finger turns her onto a point and a tap on a HUD button places the summon 3 m ahead.
    public sealed class SummonTreeTaps
    {
        const int kFinger = 0;

        // One place of the plan: the panel's child names of the place and its option, the points
        // planned, the skill the table puts there, whether the place is bought first and whether
        // the leg needs it (the others are told when missing).
        public struct Step
        {
            public string place, option;
            public int points;
            public short skill;
            public bool buy, needed;

            public Step(string place, string option, int points, short skill, bool buy = false, bool needed = true)
            {
                this.place = place;
                this.option = option;
                this.points = points;
                this.skill = skill;
                this.buy = buy;
                this.needed = needed;
            }
        }

        // The summons leg: tier 1 opens once tier 0 holds 5 points and tier 2 once tiers 0 and 1 hold
        // 10: the drone to its fifth level (the higher, the longer it stays), the trap to its third,
        // tier 1's heavy volley and mender and tier 2's trap burst, on her nine points and three
        // bought. Not the mender's blast: it would wear Area1's foes down before the drone's
        // volleys meet them. Last the raise of the always-on skill in tier 2's first place, whose
        // other option she holds: learned without it, the raise finds nothing to change.
        public static readonly Step[] Summons = {
            new Step("Tree/T0C0", "First/Option0", 5, 1020),
            new Step("Tree/T0C1", "Second/Option0", 3, 1022),
            new Step("Tree/T1C0", "First/Option1", 1, 1046),
            new Step("Tree/T1C1", "Second/Option1", 1, 1023),
            new Step("Tree/T2C0", "First/Option2", 1, 1088, false, false),
            new Step("Tree/T2C1", "Second/Option0", 1, 1109, false, false),
        };

        // Points the summons plan needs beyond the veteran's own.
        public const int SummonsPointsBought = 3;

        // The respawn leg: the summons plan, then in tier 2's bought third place Blast Mend, which
        // heals about each of her grenades' bursts, on one more point bought.
        public static readonly Step[] Respawn = {
            Summons[0], Summons[1], Summons[2], Summons[3], Summons[4], Summons[5],
            new Step("Tree/T2C2", "First/Option2", 1, 1113, true),
        };

        public const int RespawnPointsBought = SummonsPointsBought + 1;

        // The versus leg, after its touches learned the drone and Frost Rounds (tier 0's second
        // place, which the trap would take): the drone to its fifth level opens tier 1, then the
        // mender and, in the bought third place, its blast; Frost Rounds raised makes ten points
        // in tiers 0 and 1, which opens tier 2, whose bought third place holds the mender's frost,
        // which slows the opponents about it.
        public static readonly Step[] Versus = {
            new Step("Tree/T0C0", "First/Option0", 4, 1020),
            new Step("Tree/T0C1", "Second/Option1", 2, 1060),
            new Step("Tree/T1C1", "Second/Option1", 1, 1023),
            new Step("Tree/T1C2", "First/Option0", 1, 1068, true),
            new Step("Tree/T2C2", "First/Option1", 1, 1063, true, false),
        };

        // Points the versus plan buys beyond the veteran's own.
        public const int VersusPointsBought = 3;

        // The rescue leg: five points on the drone open tier 1, where the bought third place's
        // Field Dressing heals the allies about her too when her armour falls below a quarter,
        // and Last Stand in the first shields her once it breaks, online by the server's answer;
        // Frost Rounds chills the foe she fires at last, and Blast Charge, in tier 0's bought third
        // place, throws a charge at her hit, which online the room hears of. The drone is only
        // placed by a tap, which that leg never makes.
        public static readonly Step[] Rescue = {
            new Step("Tree/T0C0", "First/Option0", 5, 1020),
            new Step("Tree/T0C1", "Second/Option1", 1, 1060),
            new Step("Tree/T0C2", "First/Option2", 1, 1102, true),
            new Step("Tree/T1C0", "First/Option2", 1, 1104),
            new Step("Tree/T1C2", "First/Option2", 1, 1107, true),
        };

        // The home leg: five points on the drone open tier 1, Frost Rounds and the mender make ten
        // in tiers 0 and 1, which opens tier 2, whose second place's third option is Searing Rounds:
        // her hits sear the foe, which glows with the burn.
        public static readonly Step[] Searing = {
            new Step("Tree/T0C0", "First/Option0", 5, 1020),
            new Step("Tree/T0C1", "Second/Option1", 2, 1060),
            new Step("Tree/T1C1", "Second/Option1", 3, 1023),
            new Step("Tree/T2C1", "Second/Option2", 1, 1111),
        };

        // Points the home leg's plan buys beyond the veteran's own.
        public const int SearingPointsBought = 2;

        // The rescue leg's second plan, after a refund: the drone again, and in Frost Rounds'
        // place the trap, which she lays among the foes online; tier 1's heavy volley makes the
        // drone keep to her, regrouping when she leaves it far behind.
        public static readonly Step[] RescueTrap = {
            new Step("Tree/T0C0", "First/Option0", 5, 1020),
            new Step("Tree/T0C1", "Second/Option0", 1, 1022),
            new Step("Tree/T1C0", "First/Option1", 1, 1046),
        };

        // The flow lines' prefix, the leg's; the thumbs that turn her.
        readonly string log;
        readonly StickWalk thumbs;

        public SummonTreeTaps(string log, StickWalk thumbs)
        {
            this.log = log;
            this.thumbs = thumbs;
        }

        // A step that could not be played (its flow line says which): the leg leaves out the rest.
        public bool failed;

        void Fail(string why)
        {
            failed = true;
            FlowLog.Write(log + "failed: " + why);
        }

        public static bool Learned(SkillTree tree, short id)
        {
            if (tree.ultimateSlot.skillId == id)
                return true;
            foreach (SkillTier tier in tree.tiers)
                foreach (SkillSlot slot in tier.slots)
                    if (slot.skillId == id && slot.level > 0)
                        return true;
            return false;
        }

        // --- The skill tree

        // The points given are bought first: the first two cost 100 and 105 Mithril.
        public IEnumerator Learn(Step[] plan, int pointsToBuy, bool refund = false)
        {
            SkillTree tree = GameApp.Instance.playerData.skillTree;
            FlowLog.Write(log + tree.AvailablePoints + " skill points to spend, " + GameApp.Instance.profile.GetValue() + " Mithril");
            var open = (Component)Object.FindObjectOfType(typeof(SkillTreeOpenButton));
            IEnumerator tap = TapControl(open == null ? null : open.gameObject, "the HUD's Skills");
            while (tap.MoveNext())
                yield return tap.Current;
            float since = Time.time;
            while (SkillTreePanel.instance == null || !SkillTreePanel.instance.contentOpen)
            {
                if (Time.time - since > 5f)
                {
                    Fail("the skill tree did not open");
                    yield break;
                }
                yield return null;
            }
            yield return null;
            if (refund)
            {
                tap = TapAndAgree("Refund", "the refund box's Yes");
                while (tap.MoveNext())
                    yield return tap.Current;
                FlowLog.Write(log + "the tree refunded: " + tree.AvailablePoints + " points to spend");
            }
            for (int i = 0; i < pointsToBuy; ++i)
            {
                tap = TapAndAgree("Buy", "the buy box's Yes");
                while (tap.MoveNext())
                    yield return tap.Current;
            }
            FlowLog.Write(log + tree.PointsBought + " points bought: " + tree.AvailablePoints + " to spend, " + GameApp.Instance.profile.GetValue() + " Mithril left");
            foreach (Step step in plan)
            {
                if (step.buy)
                {
                    int before = GameApp.Instance.profile.GetValue();
                    tap = TapPanel(step.place);
                    while (tap.MoveNext())
                        yield return tap.Current;
                    FlowLog.Write(log + step.place + " bought for " + (before - GameApp.Instance.profile.GetValue()) + " Mithril");
                }
                IEnumerator points = PlanPoints(step.place, step.option, step.points);
                while (points.MoveNext())
                    yield return points.Current;
            }
            FlowLog.Write(log + tree.TotalPending() + " points planned, " + tree.pendingPoints[0, 0] + " on the drone");
            tap = TapPanel("Confirm");
            while (tap.MoveNext())
                yield return tap.Current;
            tap = TapPanel("Close");
            while (tap.MoveNext())
                yield return tap.Current;
            while (SkillTreePanel.instance != null)
                yield return null;
            foreach (Step step in plan)
                if (!Learned(tree, step.skill))
                {
                    if (step.needed)
                        Fail("skill " + step.skill + " not learned by the tree's taps");
                    else
                        FlowLog.Write(log + "skill " + step.skill + " not learned");
                }
        }

        // A place tapped, its option shown, then one tap for each point.
        IEnumerator PlanPoints(string place, string option, int points)
        {
            if (points <= 0)
                yield break;
            IEnumerator tap = TapPanel(place);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i <= points; ++i)
            {
                tap = TapPanel(option);
                while (tap.MoveNext())
                    yield return tap.Current;
            }
        }

        IEnumerator TapPanel(string path)
        {
            SkillTreePanel panel = SkillTreePanel.instance;
            Transform part = panel == null ? null : panel.transform.Find(path);
            return TapControl(part == null ? null : part.gameObject, path);
        }

        // A tree button whose box asks first, and the box's Yes.
        IEnumerator TapAndAgree(string path, string yes)
        {
            IEnumerator tap = TapPanel(path);
            while (tap.MoveNext())
                yield return tap.Current;
            tap = TapControl(BoxYes(), yes);
            while (tap.MoveNext())
                yield return tap.Current;
        }

        static GameObject BoxYes()
        {
            MessageBox box = MessageBox.Instance;
            Transform yes = box == null || box.Current == null ? null : box.Current.transform.Find("Yes");
            return yes == null ? null : yes.gameObject;
        }

        // A tap at the control's centre, then a few frames for the screen to answer.
        public IEnumerator TapControl(GameObject control, string what)
        {
            Vector2 at;
            if (!BotScreen.CentreOf(control, out at))
            {
                FlowLog.Write(log + what + " not on the screen");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i < 4; ++i)
                yield return null;
        }

        // --- Placing by the HUD's buttons

        // This device's summon of the kind in play, or null.
        public static T InPlay<T>() where T : SummonAlly
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return null;
            foreach (ControlledUnit unit in context.controlledUnits.Values)
            {
                var summon = unit as T;
                if (summon != null && summon.isLocal && summon.IsInPlay())
                    return summon;
            }
            return null;
        }

        // The look finger turns the view (and with it her heading) onto the point, plus degrees.
        public IEnumerator Face(Vector3 point, float beyond)
        {
            for (int frame = 0; frame < 240; ++frame)
            {
                Vector3 eye;
                HeroCamera view = Fighter.View(GameApp.Instance.levelContext, out eye);
                if (view == null)
                    yield break;
                float pitch;
                float yaw = Fighter.TurnTowards(view.yaw, view.pitch, eye, point, 180f, out pitch) + beyond;
                if (thumbs.Aim(Mathf.DeltaAngle(view.yaw, yaw), 0f))
                    break;
                yield return null;
            }
            thumbs.Stop();
            yield return null;
            yield return null;
        }

        // Game seconds a placing waits for its skill's cooldown.
        const float SkillWaitSeconds = 12f;

        // Turned to the point (and by the degrees given beyond it), a tap on the HUD button; when
        // the place 3 m ahead has no room, turned on by a quarter and tapped again.
        // A leg that can go on without the summon says so instead of failing (required false).
        public IEnumerator Place(GameObject button, string placed, string what, Vector3 towards, float beyond, bool required = true)
        {
            int mark = FlowLog.Written;
            var hud = button == null ? null : button.GetComponent<SkillHudButton>();
            if (hud != null && hud.skill != null && !hud.skill.IsReady())
            {
                FlowLog.Write(log + what + ": its skill still waits " + hud.skill.RemainingSeconds() + " s");
                float until = Time.time + SkillWaitSeconds;
                while (!hud.skill.IsReady() && Time.time < until)
                    yield return null;
            }
            for (int attempt = 0; attempt < 4; ++attempt)
            {
                IEnumerator face = Face(towards, beyond + attempt * 90f);
                while (face.MoveNext())
                    yield return face.Current;
                IEnumerator tap = TapControl(button, "the HUD's button for " + what);
                while (tap.MoveNext())
                    yield return tap.Current;
                if (FlowLog.ContainsSince(mark, placed))
                {
                    WorldState world = GameApp.Instance.worldState;
                    Vector3 at = world == null || world.LocalPlayer == null ? towards : world.LocalPlayer.Position;
                    FlowLog.Write(log + what + " placed by its HUD button, " + StickWalk.Flat(towards - at).magnitude.ToString("0.0") + " m from the foe");
                    yield break;
                }
                FlowLog.Write(log + "no room ahead for " + what + ": turned a quarter on");
            }
            if (required)
                Fail(what + " not placed by its HUD button");
            else
                FlowLog.Write(log + what + " not placed: no room by its HUD button");
        }
    }
}
