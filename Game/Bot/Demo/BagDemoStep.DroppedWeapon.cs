using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The bag leg's prompt steps. After the thrown potion, the armour worn on place 5 is dropped by
    // the bag's Drop (Bag-armour-dropped.png); landed, the HUD's pickup prompt shows it in the HUD's
    // weapon panel (the view of its kind; Bag-armour-prompt.png) and a tap on the prompt puts it
    // back. Last, the hand's second weapon is dropped (Bag-weapon-dropped.png): the prompt shows the
    // weapon lying nearest her (the dropped one, or the one put down into the full bag before) in
    // the HUD's gear panel, its figures against the weapon in hand (Bag-weapon-prompt.png), and its
    // tap puts it onto the place left free, the full backpack not needed; the HUD's weapon buttons
    // take it in hand. Told as "bag: ...".
    public sealed partial class BagDemoStep
    {
        public const string WeaponDroppedShot = "Bag-weapon-dropped.png";
        public const string WeaponPromptShot = "Bag-weapon-prompt.png";
        public const string ArmourDroppedShot = "Bag-armour-dropped.png";
        public const string ArmourPromptShot = "Bag-armour-prompt.png";
        const int kSecondWeaponPlace = 1;
        // Metres from the weapon a walk up to it ends at: inside the prompt's reach, outside its
        // trigger (0.8) and her body.
        const float kStandOff = 1.8f;
        // The HUD's first weapon button; the three show the hand's weapons not in hand.
        const int kFirstWeaponButton = 9;
        const int kSwapFrames = 240;
        // The bag section of the hand's weapons.
        const int kWeaponSection = 1;

        // The pickup DropFromPlace threw.
        ItemPickup dropped;
        // The item the prompt showed and took; null when it could not take it.
        ItemData promptTaken;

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
            yield return StartCoroutine(DropFromPlace(place, kSecondWeaponPlace));
            if (failed)
                yield break;
            ItemPickup weapon = dropped;
            yield return StartCoroutine(TakeAtThePrompt(hero, weapon, "dropped weapon", WeaponDroppedShot, WeaponPromptShot));
            if (failed)
                yield break;
            SlotEntry worn = bag.places[kSecondWeaponPlace];
            // What lay nearer (an item put down before) went elsewhere or stayed: her touch puts the
            // dropped weapon back.
            if (worn == null && weapon != null)
            {
                yield return StartCoroutine(LandAndWalkOver(hero, weapon, "dropped weapon", WeaponDroppedShot));
                if (failed)
                    yield break;
                worn = bag.places[kSecondWeaponPlace];
            }
            if (worn == null || worn.data == null || worn.data.bagSection != kWeaponSection)
            {
                Fail("no weapon onto the free place " + kSecondWeaponPlace + " by the prompt or her touch");
                yield break;
            }
            Weapon loaded = hero.items.Count > kSecondWeaponPlace ? hero.items[kSecondWeaponPlace] : null;
            Say((promptTaken != null && worn.data == promptTaken ? "the prompt's tap puts the " : "her touch puts the ") + worn.data.modelName + " onto the free place "
                + kSecondWeaponPlace + (bag.AllSlotsFilled() ? ", though the backpack is full" : "") + "; the loadout holds "
                + (loaded == null ? "nothing" : loaded.ModelPath) + " there");
            if (loaded == null)
            {
                Fail("the weapon worn again is not in the loadout");
                yield break;
            }
            for (int control = kFirstWeaponButton; control < kFirstWeaponButton + 3 && hero.currentWeapon != loaded; ++control)
            {
                yield return StartCoroutine(EquipDemoStep.TapHud(control));
                for (int i = 0; i < kSwapFrames && hero.state == Player.WeaponSwapState || i < kSettleFrames; ++i)
                    yield return null;
            }
            if (hero.currentWeapon != loaded)
            {
                Fail("the HUD's weapon buttons do not take the weapon worn again in hand: holding " + hero.HeldModel);
                yield break;
            }
            Say("the HUD's weapon buttons take it in hand: holding " + hero.HeldModel);
        }

        // The place's worn item, selected on the open bag and thrown by Drop; the bag left.
        IEnumerator DropFromPlace(EquipmentPlaceSlot place, int number)
        {
            ItemData item = place.entry.data;
            yield return StartCoroutine(SelectAndPress(place, typeof(DiscardButton)));
            yield return StartCoroutine(AnswerDiscard());
            if (failed)
                yield break;
            dropped = PickupOf(item);
            if (place.entry != null || dropped == null)
            {
                Fail("Drop left " + item.modelName + " on place " + number);
                yield break;
            }
            Say("the worn " + item.modelName + " of place " + number + " dropped by Drop: it flies as the " + dropped.name);
            yield return StartCoroutine(LeaveBag());
        }

        // Once landed, she stands by the weapon, inside the prompt's reach and outside its touch,
        // and taps the prompt that shows its details.
        IEnumerator TakeAtThePrompt(LocalHero hero, ItemPickup lying, string what, string landedShot, string promptShot)
        {
            yield return StartCoroutine(Landed(lying, what, landedShot));
            if (failed)
                yield break;
            float away = StickWalk.Flat(hero.Position - lying.transform.position).magnitude;
            Say("the " + what + " lies " + away.ToString("0.0") + " m from her (" + landedShot + ")");
            if (away > kStandOff)
            {
                thumbs.WalkTo(lying.transform.position, kStandOff);
                yield return StartCoroutine(WaitFor(() => lying == null || !thumbs.Walking, "the walk up to the " + what));
                thumbs.LetGo();
                if (failed)
                    yield break;
                if (lying == null)
                {
                    Fail("the walk up to the " + what + " walked over it");
                    yield break;
                }
            }
            // The prompt is for the item lying nearest her: the one she put down into the full bag
            // may lie nearer than the weapon dropped.
            PickupPrompt prompt = null;
            ItemDetailPopup popup = null;
            ItemPickup near = null;
            yield return StartCoroutine(WaitFor(() => (prompt = (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt))) != null
                                                      && (near = UserStateHUD.Instance.NearbyObject as ItemPickup) != null && prompt.shownData == near.data
                                                      && (popup = ItemDetailPopup.Instance) != null && popup.IsOpen,
                "no pickup prompt with the details of an item lying by her"));
            if (failed)
                yield break;
            promptTaken = near.data;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            ItemDetailPanel panel = popup.currentPanel;
            if (panel == null)
            {
                Fail("the prompt's popup shows no panel");
                yield break;
            }
            Application.CaptureScreenshot(promptShot);
            var comparing = panel as ComparingDetailPanel;
            Say("the prompt shows the " + near.data.modelName + (near == lying ? " (the " + what + ")" : " put down before, lying nearer") + " in the HUD's " + panel.GetType().Name
                + (comparing != null ? ": " + Texts(comparing) + " against the " + hero.HeldModel + " in hand" : "") + "; "
                + (prompt.canTake ? "it can be taken" : "it cannot be taken") + " (" + promptShot + ")");
            if (!prompt.canTake)
            {
                promptTaken = null;
                yield break;
            }
            Vector2 promptAt;
            if (!BotScreen.CentreOf(prompt.gameObject, out promptAt))
            {
                Fail("the pickup prompt is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(promptAt));
            yield return StartCoroutine(WaitFor(() => near == null, "the prompt's tap left the " + promptTaken.modelName + " lying"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // The comparison labels (and a weapon panel's count), without their colour codes.
        static string Texts(ComparingDetailPanel panel)
        {
            var parts = new System.Collections.Generic.List<string>();
            foreach (TarneKits.Widgets.UiLabel label in panel.compareLabels)
                if (label != null && label.gameObject.activeInHierarchy)
                    parts.Add(TarneKits.Widgets.WidgetTools.StripSymbols(label.text));
            var weapon = panel as WeaponDetailPanel;
            if (weapon != null && weapon.countLabel != null)
                parts.Add("count " + weapon.countLabel.text);
            return string.Join(", ", parts.ToArray());
        }

        // After the thrown potion: the armour worn on place 5 (an item of the weapon panel's view)
        // dropped by Drop and, landed, taken back onto its place by the pickup prompt, whose
        // details are the HUD's weapon panel (Bag-armour-prompt.png).
        IEnumerator ArmourAtThePrompt(LocalHero hero, ItemBag bag)
        {
            yield return StartCoroutine(OpenBag());
            if (failed)
                yield break;
            EquipmentPlaceSlot place = EquipmentScreen.current.Place(kArmourPlace);
            if (place == null || place.entry == null)
            {
                Say("no armour worn on place " + kArmourPlace + ": none dropped");
                yield return StartCoroutine(LeaveBag());
                yield break;
            }
            ItemData armour = place.entry.data;
            yield return StartCoroutine(DropFromPlace(place, kArmourPlace));
            if (failed)
                yield break;
            ItemPickup lying = dropped;
            yield return StartCoroutine(TakeAtThePrompt(hero, lying, "dropped armour", ArmourDroppedShot, ArmourPromptShot));
            if (failed)
                yield break;
            if (promptTaken != armour && lying != null)
            {
                yield return StartCoroutine(LandAndWalkOver(hero, lying, "dropped armour", ArmourDroppedShot));
                if (failed)
                    yield break;
            }
            SlotEntry worn = bag.places[kArmourPlace];
            if (worn == null || worn.data != armour)
            {
                Fail("the prompt took the " + armour.modelName + ", but not back onto place " + kArmourPlace);
                yield break;
            }
            Say((promptTaken == armour ? "the prompt's tap puts the " : "her touch puts the ") + armour.modelName + " back onto place " + kArmourPlace);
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
