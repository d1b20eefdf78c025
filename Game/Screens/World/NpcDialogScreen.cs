using TarneEngine;

namespace TarneGame
{
    // The NPC dialog: its offer, log and journal tabs come with the dialog's screens; the level
    // colour of a quest is shared by them.
    public class NpcDialogScreen : MonoBehaviour
    {
        // Grey two or more below the player's level, green one below, yellow level, orange one
        // above, red two or more above.
        public static int LevelColorIndex(int difference)
        {
            if (difference <= -2)
                return 0;
            if (difference >= 2)
                return 4;
            return difference + 2;
        }

        public static Color LevelColor(int questLevel)
        {
            int difference = questLevel - GameApp.Instance.playerData.record.level;
            return GameConstants.LevelDifferenceColours[LevelColorIndex(difference)];
        }
    }
}
