using TarneEngine;

namespace TarneGame
{
    // Grey to red by how far an enemy's level is above the character's: the HUD target's ladder.
    public static class LevelColours
    {
        public static readonly Color[] colours = HudTarget.LevelColors;

        public static Color GetLevelColour(int difference)
        {
            return colours[HudTarget.LevelColourIndex(difference)];
        }
    }
}
