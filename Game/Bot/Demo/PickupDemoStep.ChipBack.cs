using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // With the chip worn and every backpack slot filled, the bag's Drop, its question answered yes,
    // throws the chip in front of her and she walks over it: the full backpack leaves it only a free chip place, which it may
    // take as no chip of its kind is worn, and the place wears it again.
    public sealed partial class PickupDemoStep
    {
        // Metres a thrown chip must lie from her for a touch that comes anew, and the walk's reach.
        const float kChipClear = 2.5f;
        const float kChipWalkSeconds = 15f;

        static ChipPickup LyingChip(ItemData data)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(ChipPickup)))
                if (((ChipPickup)o).data == data)
                    return (ChipPickup)o;
            return null;
        }

        IEnumerator TapOnBag(GameObject control, string what)
        {
            Vector2 at;
            if (chipFailed)
                yield break;
            if (control == null || !BotScreen.CentreOf(control, out at))
            {
                FailChip(what + " is not on the equipment screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kBagFrames));
        }

        // On the open bag; leaves it closed. Told and skipped unless the chip is worn and the
        // backpack full.
        IEnumerator ThrowAndTakeBack(ItemBag bag, EquipmentScreen screen)
        {
            int worn = WornChipPlace(bag);
            if (worn < 0 || BackpackIndex(bag, e => e == null) >= 0)
            {
                FlowLog.Write("pickup prompt: no chip worn beside a full backpack: the chip is not thrown");
                yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
                yield return StartCoroutine(WaitForScreen(false));
                yield break;
            }
            ItemData chip = bag.places[worn].data;
            yield return StartCoroutine(TapOnBag(PlaceObject(screen, worn), "chip place " + worn));
            Component drop = chipFailed ? null : screen.GetComponentInChildren(typeof(DiscardButton));
            yield return StartCoroutine(TapOnBag(drop != null ? drop.gameObject : null, "the bag's Drop"));
            yield return StartCoroutine(TapOnBag(EquipDemoStep.DiscardYes(), "the yes of Drop's question"));
            if (chipFailed)
                yield break;
            ChipPickup lying = LyingChip(chip);
            if (lying == null || bag.occupied[worn])
            {
                FailChip("Drop left the chip on chip place " + worn);
                yield break;
            }
            FlowLog.Write("pickup prompt: the " + chip.GetDisplayName() + " of chip place " + worn + " thrown by Drop, every backpack slot filled");
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            yield return StartCoroutine(WaitForScreen(false));
            if (chipFailed)
                yield break;
            float start = Time.realtimeSinceStartup;
            while (lying != null && !lying.effectsShown && Time.realtimeSinceStartup - start < kChipWalkSeconds)
                yield return null;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            if (lying != null)
            {
                // Landed within her touch, it is met only by a touch that comes anew: a step back first.
                Vector3 away = StickWalk.Flat(hero.Position - lying.transform.position);
                if (away.magnitude < kChipClear)
                {
                    thumbs.WalkTo(lying.transform.position + (away.magnitude > 0.01f ? away.normalized : Vector3.back) * kChipClear, kOnIt);
                    while (thumbs.Walking && Time.realtimeSinceStartup - start < kChipWalkSeconds)
                        yield return null;
                }
                thumbs.WalkTo(lying.transform.position, kOnIt);
                while (lying != null && Time.realtimeSinceStartup - start < kChipWalkSeconds)
                    yield return null;
                thumbs.LetGo();
            }
            if (lying != null)
            {
                FailChip("the thrown " + chip.GetDisplayName() + " still lies after the walk over it");
                yield break;
            }
            int back = WornChipPlace(bag);
            FlowLog.Write("pickup prompt: walked over with the backpack full, the " + chip.GetDisplayName()
                          + (back >= 0 && bag.places[back].data == chip ? " worn again on chip place " + back : " not worn"));
        }
    }
}
