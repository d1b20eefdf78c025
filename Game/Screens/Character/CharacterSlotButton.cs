using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Draws one slot button as filled (the level) or empty, only on a change. A row reloaded with
    // another character in the slot redraws the button although the slot stayed filled.
    public class CharacterSlotButton : MonoBehaviour
    {
        public static readonly byte StateUnknown = 0;
        public static readonly byte StateFilled;
        public static readonly byte StateEmpty;

        public UiLabel LevelLabel;
        public GameObject EmptyLook;
        public GameObject FilledLook;
        public CharacterSlot ShownSlot;
        public int SlotIndex;
        public byte ShownState;

        static CharacterSlotButton()
        {
            StateFilled = 1;
            StateEmpty = 2;
        }

        void Start()
        {
            ShownState = StateUnknown;
        }

        void Update()
        {
            CharacterSlot slot = CharacterSlotList.Instance.GetSlot(SlotIndex);
            if (ShownSlot != null && ShownSlot != slot)
                ShownState = StateUnknown;
            if (slot.IsUsed())
            {
                if (ShownState == StateFilled)
                    return;
                ShownState = StateFilled;
                if (LevelLabel != null)
                    LevelLabel.text = GameLiterals.SlotLevelPrefix + slot.GetLevel();
                CharacterSelectScreen.SetShown(EmptyLook, false);
                CharacterSelectScreen.SetShown(FilledLook, true);
                ShownSlot = slot;
            }
            else if (ShownState != StateEmpty)
            {
                ShownState = StateEmpty;
                CharacterSelectScreen.SetShown(EmptyLook, true);
                CharacterSelectScreen.SetShown(FilledLook, false);
            }
        }
    }
}
