using TarneEngine;

namespace TarneGame.Bot
{
    // The chest leg's pickups (setting demo.pickups 1, Area1): once the leg's script has opened the
    // chest and let go of the screen, and a drop the detail popup shows has landed, the move stick
    // walks the hero up to it, stopping inside the HUD's reach of it and short of its touch. The
    // pickup prompt shows with the item's details (Pickup-prompt.png) and a tap on the prompt takes
    // it, after a walk on to a drop beside the first one it showed; the next such drop is taken by a tap on the popup's own Take (Pickup-popup.png). Then she walks over the
    // other drops, which her touch puts into the bag (ChestDrops-taken.png), and in the bag she
    // takes the chip among them off its place and puts it on again (Chip-worn.png); with the backpack
    // full, the chip is thrown by Drop and walked over, and its place takes it back. Each step is
    // told ("pickup prompt: ...").
    public sealed partial class PickupDemoStep : MonoBehaviour
    {
        public const string PromptShot = "Pickup-prompt.png";
        public const string PopupShot = "Pickup-popup.png";
        public const string TakenShot = "ChestDrops-taken.png";
        // Metres from the item the walk ends at: inside the prompt's reach, outside the item's
        // trigger (0.8) and the hero's body.
        const float kStandOff = 1.8f;
        // Metres from the drop beside the first the walk on to it ends at: nearer than the first,
        // still outside its touch (0.8 and the hero's 0.3).
        const float kBesideReach = 1.3f;
        // Metres from a drop the walk over it ends at: on it.
        const float kOnIt = 0.3f;
        // Metres around the hero the drops walked over lie within.
        const float kDropsAround = 15f;
        const int kQuietFrames = 30;
        // Frames the prompt and its popup are shown before the shot, and the shot before the tap.
        const int kShowFrames = 20;
        const float kWaitSeconds = 20f;
        const int kMostSweeps = 6;
        // The takes at the prompt: the first by the prompt, the second by the popup's button.
        const int kPromptTakes = 2;
        const string kPopupTake = "Take";

        enum Phase { Waiting, Approaching, Prompted, Tapped, Sweeping, Done }

        Phase phase = Phase.Waiting;
        StickWalk thumbs;
        ItemPickup target;
        string targetName;
        int quiet;
        int shown;
        int sweeps;
        int taken;
        bool moved;
        float since;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoPickups, "0") == "1"; }
        }

        void Start()
        {
            enabled = Enabled;
            if (enabled)
                thumbs = gameObject.AddComponent<StickWalk>();
        }

        void Go(Phase next, string line)
        {
            phase = next;
            since = Time.time;
            shown = 0;
            FlowLog.Write("pickup prompt: " + line);
        }

        void Fail(string why)
        {
            FlowLog.Write("pickup prompt: failed: " + why);
            thumbs.LetGo();
            phase = Phase.Done;
            enabled = false;
        }

        static PickupPrompt Prompt()
        {
            return (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt));
        }

        // The nearest landed drop within the distance of the point that fits; null when none does.
        static ItemPickup Nearest(Vector3 at, float within, System.Predicate<ItemPickup> fits)
        {
            ItemPickup nearest = null;
            float best = within;
            foreach (Object o in Object.FindObjectsOfType(typeof(ItemPickup)))
            {
                var p = (ItemPickup)o;
                float d = StickWalk.Flat(p.transform.position - at).magnitude;
                if (p.effectsShown && d < best && fits(p))
                {
                    best = d;
                    nearest = p;
                }
            }
            return nearest;
        }

        static int View(ItemPickup p)
        {
            return ItemDetailPopup.ViewForKind(p.data.kind);
        }

        // The drop whose details compare it with what the hero holds (gear, a weapon) that lies
        // farthest from any other the popup shows, so that the prompt is for it where the walk
        // ends; else the nearest the popup shows at all.
        static ItemPickup Preferred(Vector3 at)
        {
            ItemPickup chosen = null;
            float apart = -1f;
            foreach (Object o in Object.FindObjectsOfType(typeof(ItemPickup)))
            {
                var p = (ItemPickup)o;
                int view = View(p);
                if (!p.effectsShown || (view != 1 && view != 2 && view != 4) || StickWalk.Flat(p.transform.position - at).magnitude > kDropsAround)
                    continue;
                ItemPickup other = Nearest(p.transform.position, kDropsAround, q => q != p && View(q) != 0);
                float d = other == null ? kDropsAround : StickWalk.Flat(other.transform.position - p.transform.position).magnitude;
                if (d > apart)
                {
                    apart = d;
                    chosen = p;
                }
            }
            return chosen != null ? chosen : Nearest(at, kDropsAround, p => View(p) != 0);
        }

        // Another drop the popup shows within the prompt's reach of this one; null when none is.
        static ItemPickup Beside(ItemPickup drop)
        {
            return Nearest(drop.transform.position, SoloModeController.kPickupReach, p => p != drop && View(p) != 0);
        }

        // The first take's button is the prompt, the next the Take of the popup's panel.
        GameObject TakeButton()
        {
            if (taken == 0)
            {
                PickupPrompt prompt = Prompt();
                return prompt == null ? null : prompt.gameObject;
            }
            ItemDetailPopup popup = ItemDetailPopup.Instance;
            Transform take = popup == null || popup.currentPanel == null ? null : popup.currentPanel.transform.Find(kPopupTake);
            return take == null ? null : take.gameObject;
        }

        void Update()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null || phase == Phase.Done)
                return;
            if (phase != Phase.Waiting && Time.time - since > kWaitSeconds)
            {
                Fail("still " + phase + " after " + kWaitSeconds + " s at " + hero.Position);
                return;
            }
            switch (phase)
            {
                case Phase.Waiting:
                    quiet = Input.touchCount == 0 ? quiet + 1 : 0;
                    target = quiet >= kQuietFrames ? Preferred(hero.Position) : null;
                    if (target != null)
                    {
                        targetName = target.data.GetDisplayName();
                        Go(Phase.Approaching, "walking up to the " + targetName + " (kind " + target.kind + ")");
                        thumbs.WalkTo(target.transform.position, kStandOff);
                    }
                    break;
                case Phase.Approaching:
                    if (target == null)
                    {
                        Go(Phase.Waiting, "the " + targetName + " walked into the bag on the way");
                        return;
                    }
                    PickupPrompt prompt = Prompt();
                    ItemDetailPopup popup = ItemDetailPopup.Instance;
                    if (thumbs.Walking || prompt == null || popup == null || !popup.IsOpen)
                        return;
                    // Another drop may lie nearer where the walk ended: the prompt is for that one.
                    var near = UserStateHUD.Instance.NearbyObject as ItemPickup;
                    if (near == null || prompt.shownData != near.data)
                        return;
                    target = near;
                    targetName = near.data.GetDisplayName();
                    thumbs.LetGo();
                    // Once, the walk goes on to a drop beside this one, the prompt following it.
                    ItemPickup beside = moved ? null : Beside(near);
                    if (beside != null)
                    {
                        moved = true;
                        target = beside;
                        Go(Phase.Approaching, "the prompt shows the " + targetName + "; on to the " + beside.data.GetDisplayName() + " beside it");
                        targetName = beside.data.GetDisplayName();
                        thumbs.WalkTo(beside.transform.position, kBesideReach);
                        return;
                    }
                    if (++shown < kShowFrames)
                        return;
                    string shot = taken == 0 ? PromptShot : PopupShot;
                    Application.CaptureScreenshot(shot);
                    Go(Phase.Prompted, "the prompt shows the " + targetName + " (kind " + near.kind + "), its details in view "
                        + ItemDetailPopup.ViewForKind(near.data.kind) + " (" + shot + ")");
                    break;
                case Phase.Prompted:
                    if (++shown < kShowFrames)
                        return;
                    GameObject button = TakeButton();
                    Vector2 centre;
                    if (!BotScreen.CentreOf(button, out centre))
                    {
                        Fail("the " + (taken == 0 ? "prompt" : "popup's Take") + " is not on the screen");
                        return;
                    }
                    StartCoroutine(BotGestures.Tap(centre));
                    Go(Phase.Tapped, taken == 0 ? "the prompt tapped" : "the popup's Take tapped");
                    break;
                case Phase.Tapped:
                    if (target != null)
                        return;
                    if (++taken < kPromptTakes && ItemPickup.NearestLying(hero.Position, kDropsAround) != null)
                        Go(Phase.Waiting, "the " + targetName + " taken");
                    else
                        Go(Phase.Sweeping, "the " + targetName + " taken; the other drops walked over");
                    break;
                case Phase.Sweeping:
                    if (thumbs.Walking)
                        return;
                    ItemPickup next = sweeps < kMostSweeps ? Nearest(hero.Position, kDropsAround, p => true) : null;
                    if (next == null)
                    {
                        Application.CaptureScreenshot(TakenShot);
                        Go(Phase.Done, "the drops taken (" + TakenShot + ")");
                        thumbs.LetGo();
                        StartCoroutine(WearChip(hero.data.itemBag));
                        return;
                    }
                    ++sweeps;
                    since = Time.time;
                    thumbs.WalkTo(next.transform.position, kOnIt);
                    break;
            }
        }
    }
}
