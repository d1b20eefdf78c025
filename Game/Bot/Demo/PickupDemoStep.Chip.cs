using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // After the walk over the chest's drops: the chip among them (the chest always holds one) is
    // worn on a chip place or, with one of its kind worn, lies in the backpack. In the bag the
    // finger drags a worn chip off into a free backpack slot and back onto its place, or a
    // backpack chip onto the first chip place, as a player tries one on; each drop onto the place
    // is the place's one-of-a-kind check.
    public sealed partial class PickupDemoStep
    {
        public const string ChipShot = "Chip-worn.png";
        public const string ChipDetailShot = "Chip-detail.png";
        const int kFirstChipPlace = 6;
        const int kLastChipPlace = 9;
        const int kChipSection = 4;
        const int kBagFrames = 40;
        const float kChipDragSeconds = 0.5f;
        const float kBagSeconds = 10f;
        // The lift's height on the screen and the frames each way: a clear drag, not a tap.
        const float kLiftPixels = 60f;
        const int kLiftFrames = 12;
        bool chipFailed;

        void FailChip(string why)
        {
            chipFailed = true;
            Fail(why);
        }

        static bool IsChip(SlotEntry e)
        {
            return e != null && e.data != null && e.data.bagSection == kChipSection;
        }

        static int WornChipPlace(ItemBag bag)
        {
            for (int place = kFirstChipPlace; place <= kLastChipPlace; ++place)
                if (bag.occupied[place] && IsChip(bag.places[place]))
                    return place;
            return -1;
        }

        static int BackpackIndex(ItemBag bag, System.Predicate<SlotEntry> fits)
        {
            for (int i = 0; i < bag.slots.Count; ++i)
                if (fits(bag.slots[i]))
                    return i;
            return -1;
        }

        static GameObject PlaceObject(EquipmentScreen screen, int place)
        {
            EquipmentPlaceSlot widget = screen.Place(place);
            return widget == null ? null : widget.gameObject;
        }

        static string ChipName(SlotEntry e)
        {
            return e == null || e.data == null ? "none" : e.data.GetDisplayName();
        }

        IEnumerator WaitForScreen(bool open)
        {
            // The open screen pauses the game's clock.
            float start = Time.realtimeSinceStartup;
            while ((EquipmentScreen.current != null && EquipmentScreen.current.IsOpen) != open)
            {
                if (Time.realtimeSinceStartup - start > kBagSeconds)
                {
                    FailChip("the equipment screen " + (open ? "not open" : "still open") + " after " + kBagSeconds + " s");
                    yield break;
                }
                yield return null;
            }
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
        }

        // False, told, when either widget is off the screen.
        bool Ends(GameObject from, GameObject to, out Vector2 a, out Vector2 b)
        {
            b = Vector2.zero;
            if (from == null || to == null || !BotScreen.CentreOf(from, out a) || !BotScreen.CentreOf(to, out b))
            {
                a = Vector2.zero;
                FailChip("a chip's slot is not on the equipment screen");
                return false;
            }
            return true;
        }

        IEnumerator DragChip(GameObject from, GameObject to)
        {
            Vector2 a, b;
            if (!Ends(from, to, out a, out b))
                yield break;
            yield return StartCoroutine(BotGestures.Drag(a, b, kChipDragSeconds));
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
        }

        // A drag off the slot and back, released over it: a drag that ends where it began.
        IEnumerator LiftAndSetDown(GameObject place)
        {
            Vector2 at, unused;
            if (!Ends(place, place, out at, out unused))
                yield break;
            Vector2 away = at + new Vector2(0f, -kLiftPixels);
            BotGestures.Down(0, at);
            for (int i = 1; i <= kLiftFrames; ++i)
            {
                yield return null;
                BotGestures.Move(0, Vector2.Lerp(at, away, i / (float)kLiftFrames));
            }
            for (int i = 1; i <= kLiftFrames; ++i)
            {
                yield return null;
                BotGestures.Move(0, Vector2.Lerp(away, at, i / (float)kLiftFrames));
            }
            yield return null;
            BotGestures.Up(0, at);
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
        }

        // A finger held still on the worn chip opens its details, its stat lines in the chip's own
        // panel (Chip-detail.png); a tap on the backdrop beside it closes them.
        IEnumerator HoldForChipDetail(ItemBag bag, EquipmentScreen screen)
        {
            int worn = WornChipPlace(bag);
            if (worn < 0)
            {
                FailChip("no chip worn to show the details of");
                yield break;
            }
            GameObject place = PlaceObject(screen, worn);
            Vector2 at;
            if (place == null || !BotScreen.CentreOf(place, out at))
            {
                FailChip("chip place " + worn + " is not on the equipment screen");
                yield break;
            }
            ItemData chip = bag.places[worn].data;
            yield return StartCoroutine(BotGestures.Hold(at, BagDemoStep.kHoldSeconds));
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
            ItemDetailPopup popup = screen.detailPopup;
            StatTextDetailPanel panel = popup == null || !popup.IsOpen ? null : popup.currentPanel as StatTextDetailPanel;
            if (panel == null)
            {
                FailChip("a finger held on chip place " + worn + " opened " + (popup == null || !popup.IsOpen ? "no details"
                    : "the " + popup.currentPanel.GetType().Name) + ", not the chip's panel");
                yield break;
            }
            int lines = panel.statLabel == null ? 0 : panel.statLabel.text.Split(new[] { '\n' }, System.StringSplitOptions.RemoveEmptyEntries).Length;
            Application.CaptureScreenshot(ChipDetailShot);
            FlowLog.Write("pickup prompt: a finger held on chip place " + worn + " opens the details of the " + chip.GetDisplayName() + ": "
                          + lines + (lines == 1 ? " stat line" : " stat lines") + " (" + ChipDetailShot + ")");
            yield return StartCoroutine(EquipDemoStep.TapCanvas(BagDemoStep.kBesidePopup));
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
            if (popup.IsOpen)
            {
                FailChip("a tap on the backdrop left the chip's details open");
                yield break;
            }
            FlowLog.Write("pickup prompt: a tap beside them closes the chip's details");
        }

        IEnumerator WearChip(ItemBag bag)
        {
            int worn = WornChipPlace(bag);
            int packed = BackpackIndex(bag, IsChip);
            // The chest always holds a chip and the walk over the drops takes it: none in the bag is
            // a walk or a pickup gone wrong.
            if (worn < 0 && packed < 0)
            {
                FailChip("no chip of the chest's drops reached the bag");
                yield break;
            }
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBag));
            yield return StartCoroutine(WaitForScreen(true));
            EquipmentScreen screen = EquipmentScreen.current;
            if (chipFailed || screen == null)
                yield break;
            if (worn >= 0)
            {
                SlotEntry chip = bag.places[worn];
                int free = BackpackIndex(bag, e => e == null);
                if (free < 0)
                {
                    // No slot to put it in: the finger lifts it off and lets go over its own place,
                    // which is no drop, so that it rides the cursor; a tap on the place sets it down.
                    GameObject place = PlaceObject(screen, worn);
                    yield return StartCoroutine(LiftAndSetDown(place));
                    if (chipFailed)
                        yield break;
                    if (ItemSlot.held == null || ItemSlot.held.data != chip.data)
                    {
                        FailChip("the " + ChipName(chip) + " lifted off chip place " + worn + " is not held");
                        yield break;
                    }
                    FlowLog.Write("pickup prompt: the " + ChipName(chip) + " worn on chip place " + worn + ", no backpack slot free: lifted off, let go over its place, it rides the cursor");
                    Vector2 at;
                    if (!BotScreen.CentreOf(place, out at))
                    {
                        FailChip("chip place " + worn + " is not on the equipment screen");
                        yield break;
                    }
                    yield return StartCoroutine(BotGestures.Tap(at));
                    yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
                    SlotEntry back = bag.places[worn];
                    if (ItemSlot.held != null)
                    {
                        FailChip("the tap on chip place " + worn + " left the " + ChipName(chip) + " on the cursor");
                        yield break;
                    }
                    if (back == null || back.data != chip.data)
                    {
                        FailChip("chip place " + worn + " holds the " + ChipName(back) + " after the " + ChipName(chip) + " was set down on it");
                        yield break;
                    }
                    FlowLog.Write("pickup prompt: a tap on chip place " + worn + " sets it down: the place wears the " + ChipName(back) + " again");
                }
                else
                {
                    FlowLog.Write("pickup prompt: the " + ChipName(chip) + " worn on chip place " + worn + ", dragged off into backpack slot " + free);
                    BackpackSlot slot = EquipDemoStep.SlotWidget(screen, free);
                    yield return StartCoroutine(DragChip(PlaceObject(screen, worn), slot == null ? null : slot.gameObject));
                    if (chipFailed)
                        yield break;
                    if (!IsChip(bag.slots[free]) || bag.occupied[worn])
                    {
                        FailChip("the drag left the chip on chip place " + worn);
                        yield break;
                    }
                    packed = free;
                }
            }
            if (packed >= 0)
            {
                int onto = worn >= 0 ? worn : kFirstChipPlace;
                SlotEntry chip = bag.slots[packed];
                FlowLog.Write("pickup prompt: the " + ChipName(chip) + " dragged from backpack slot " + packed + " onto chip place " + onto);
                BackpackSlot slot = EquipDemoStep.SlotWidget(screen, packed);
                yield return StartCoroutine(DragChip(slot == null ? null : slot.gameObject, PlaceObject(screen, onto)));
                if (chipFailed)
                    yield break;
                SlotEntry now = bag.places[onto];
                FlowLog.Write("pickup prompt: chip place " + onto + " " + (now != null && now.data == chip.data ? "wears the " + ChipName(now)
                    : "kept the " + ChipName(now) + ": the chip is refused"));
            }
            Application.CaptureScreenshot(ChipShot);
            FlowLog.Write("pickup prompt: the bag with the chip (" + ChipShot + ")");
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
            yield return StartCoroutine(HoldForChipDetail(bag, screen));
            if (chipFailed)
                yield break;
            yield return StartCoroutine(ThrowAndTakeBack(bag, screen));
            enabled = false;
        }
    }
}
