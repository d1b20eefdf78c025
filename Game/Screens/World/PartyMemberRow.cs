using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One member of the party under the journal's selected quest: name, level, class and slot.
    public class PartyMemberRow : MonoBehaviour
    {
        public UiLabel nameLabel;
        public UiLabel levelLabel;
        public GameObject classIcon;
        public GameObject slotIcon;
        public int unitId;

        // Classes 1-4 have a portrait; any other class none.
        public static string ClassIconName(int classId)
        {
            string[] portraits = GameLiterals.Portraits;
            return classId >= 1 && classId <= portraits.Length ? portraits[classId - 1] : "";
        }

        public void Set(int id, string name, int level, int classId, int slot)
        {
            unitId = id;
            if (!string.IsNullOrEmpty(name) && nameLabel != null)
                nameLabel.text = name;
            if (levelLabel != null)
                levelLabel.text = level.ToString();
            WidgetSprites.Set(classIcon, ClassIconName(classId), false);
            string[] slots = GameConstants.PlayerSlotIconNames;
            if (!GameApp.Instance.netSession.IsVersusMode() && slot >= 0 && slot < slots.Length)
                WidgetSprites.Set(slotIcon, slots[slot], true);
        }
    }
}
