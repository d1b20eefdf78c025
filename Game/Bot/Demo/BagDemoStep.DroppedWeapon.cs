using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The bag leg's last step: the hand's second weapon, selected on its place and dropped by the
    // bag's Drop, flies in front of her (Bag-weapon-dropped.png); walked over, it goes back onto the
    // place it left free, the full backpack not needed. Told as "bag: ...".
    public sealed partial class BagDemoStep
    {
        public const string WeaponDroppedShot = "Bag-weapon-dropped.png";
        const int kSecondWeaponPlace = 1;

        IEnumerator DroppedWeapon(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenBag());
            if (failed)
                yield break;
            EquipmentScreen screen = EquipmentScreen.current;
            EquipmentPlaceSlot place = screen.Place(kSecondWeaponPlace);
            if (place == null || place.entry == null || screen.Place(0).entry == null)
            {
                Say("no second weapon beside the first in the hand's places: none dropped");
                yield return StartCoroutine(LeaveBag());
                yield break;
            }
            ItemData weapon = place.entry.data;
            yield return StartCoroutine(SelectAndPress(place, typeof(DiscardButton)));
            if (failed)
                yield break;
            ItemPickup lying = PickupOf(weapon);
            if (place.entry != null || lying == null)
            {
                Fail("Drop left " + weapon.modelName + " on place " + kSecondWeaponPlace);
                yield break;
            }
            Say("the worn " + weapon.modelName + " of place " + kSecondWeaponPlace + " dropped by Drop: it flies as the " + lying.name);
            yield return StartCoroutine(LeaveBag());
            if (failed)
                yield break;
            yield return StartCoroutine(LandAndWalkOver(hero, lying, "dropped weapon", WeaponDroppedShot));
            if (failed)
                yield break;
            SlotEntry worn = bag.places[kSecondWeaponPlace];
            if (worn == null || worn.data != weapon)
            {
                Fail("the dropped weapon went, but not back onto place " + kSecondWeaponPlace);
                yield break;
            }
            Say("walked over, " + weapon.modelName + " goes back onto its free place " + kSecondWeaponPlace
                + (bag.AllSlotsFilled() ? ", though the backpack is full" : ""));
        }

        IEnumerator LeaveBag()
        {
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current == null || !EquipmentScreen.current.IsOpen, "the equipment screen still open"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }
    }
}
