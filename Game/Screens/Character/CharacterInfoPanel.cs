using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The selected slot's details: name, balance, quest and a preview model for a filled slot,
    // the empty group otherwise.
    public class CharacterInfoPanel : MonoBehaviour
    {
        public UiLabel NameLabel;
        public UiLabel BalanceLabel;
        public UiLabel QuestLabel;
        public GameObject ModelParent;
        public GameObject FilledGroup;
        public GameObject EmptyGroup;
        // Null while no model is shown (or none could be built).
        public GameObject Model;

        public void ShowCharacter(CharacterSlot slot)
        {
            DestroyModel();
            CharacterSelectScreen.SetShown(FilledGroup, true);
            CharacterSelectScreen.SetShown(EmptyGroup, false);
            SetText(NameLabel, slot.GetName());
            SetText(BalanceLabel, slot.GetBalance().ToString());
            SetText(QuestLabel, slot.GetQuestTitle());
            Model = CharacterModelBuilder.SpawnPreview(slot.GetRecord(), ModelParent, GameLiterals.Layers.Preview, true);
        }

        public void ShowEmpty()
        {
            DestroyModel();
            CharacterSelectScreen.SetShown(FilledGroup, false);
            CharacterSelectScreen.SetShown(EmptyGroup, true);
        }

        void DestroyModel()
        {
            if (Model != null)
                Destroy(Model);
            Model = null;
        }

        static void SetText(UiLabel label, string text)
        {
            if (label != null)
                label.text = text;
        }
    }
}
