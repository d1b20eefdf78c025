using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // An equipment place of the screen: takes only items of its bag section, at or below the
    // hero's level, and for chips none whose prefix another chip place already has. A locked
    // place takes nothing and offers its unlock instead.
    public class EquipmentPlaceSlot : ItemSlot, IMessageBoxHandler
    {
        // 1 places 0-3, 2 place 4, 3 place 5, 4 places 6-9.
        public int section;
        // The place is unlocked; set by the screen.
        public bool active;

        const string kLog = "equipment place: ";
        const byte kNoticeBox = 2;
        const int kChipSection = 4;
        const int kLastLoadoutSection = 3;
        const int kFirstChipPlace = 6;
        const int kPrefixModulo = 100;
        readonly List<SlotEntry> mChips = new List<SlotEntry>(4);

        public override SlotEntry ObservedEntry()
        {
            return entry;
        }

        public bool SetEntry(SlotEntry e)
        {
            if (!active)
                return false;
            entry = e;
            dirty = true;
            return true;
        }

        static int SectionOf(SlotEntry e)
        {
            return e.data == null ? 0 : e.data.bagSection;
        }

        void Refuse(string key)
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.ShowSimple(this, LocalizationManager.Instance.GetText(key), kNoticeBox);
        }

        public override SlotEntry Replace(SlotEntry n)
        {
            if (!active)
            {
                if (n != null && SectionOf(n) != section)
                    return n;
                if (EquipmentScreen.current != null)
                    EquipmentScreen.current.OnPlaceTapped(gameObject);
                return n;
            }
            SlotEntry result = entry != null ? new SlotEntry(0, entry.data) : null;
            if (n != null)
            {
                if (SectionOf(n) != section || n == entry)
                {
                    Refuse(GameLiterals.ItemScreens.WrongPlace);
                    return n;
                }
                if (n.data != null && GameApp.Instance.playerData.record.level < n.data.level)
                {
                    Refuse(GameLiterals.ItemScreens.LevelTooLow);
                    return n;
                }
                if (section == kChipSection && HasDuplicatePrefix(n))
                {
                    Refuse(GameLiterals.ItemScreens.DuplicateChip);
                    Debug.Log(kLog + "a chip of the same prefix is worn");
                    return n;
                }
            }
            entry = n;
            dirty = true;
            CopyToBag();
            // Places 0-5 are what the hero's loadout is built from (the hand's weapons, the special
            // weapon, the armour), so a change there remakes it and the hand shows it at once.
            LocalHero hero = Hero;
            if (hero != null && section >= 1 && section <= kLastLoadoutSection)
            {
                // The hand's last weapon lifted: the check tells the player, the hand keeps it, and
                // the drop puts it back unless it swaps it for other gear.
                if (!(section == 1 && entry == null && !hero.HasWeaponChoice(this)))
                    hero.OnWeaponEquipped();
            }
            return result;
        }

        static int FirstPrefix(SlotEntry e)
        {
            return e.data == null || e.data.prefixIds.Count == 0 ? -1 : e.data.prefixIds[0] % kPrefixModulo;
        }

        // The widget's place among 6-9 is the last digit of its name (1-4).
        public bool HasDuplicatePrefix(SlotEntry n)
        {
            ItemBag bag = Bag;
            mChips.Clear();
            for (int place = kFirstChipPlace; place < ItemBag.kPlaces; ++place)
                mChips.Add(bag.places[place]);
            string name = gameObject.name;
            int own = name.Length == 0 ? -1 : name[name.Length - 1] - '1';
            Debug.Log(kLog + "own chip place " + (own + 1));
            if (own >= 0 && own < mChips.Count)
                mChips.RemoveAt(own);
            int prefix = FirstPrefix(n);
            if (prefix < 0)
                return false;
            foreach (SlotEntry chip in mChips)
                if (chip != null && FirstPrefix(chip) == prefix)
                    return true;
            return false;
        }

        protected override void ShowWidgets(bool on)
        {
            if (icon != null)
                icon.enabled = on;
            if (frame != null)
                frame.enabled = on;
        }

        public override void ShowInfo()
        {
            if (active)
                base.ShowInfo();
            else if (EquipmentScreen.current != null)
                EquipmentScreen.current.OnPlaceTapped(gameObject);
        }

        // Asked before the base throws: a weapon the hand keeps must leave no pickup behind.
        public override void Discard()
        {
            LocalHero hero = Hero;
            if (section == 1 && entry != null && hero != null && !hero.HasWeaponChoice(this))
                return;
            base.Discard();
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (value == 0 && MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }
    }
}
