using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The hero's own panel: portrait, level, health, a four-segment energy gauge, experience and the
    // online marker. Only what changed is redrawn; a maximum energy of 0 hides the gauge, and a
    // level outside the experience table shows a full bar rather than reading past it.
    public class PlayerStatusPanel : MonoBehaviour
    {
        // Each segment covers a quarter of 16 energy steps: hidden below, a step a quarter, full past.
        static readonly int[][] kChartTables = { new[] { 1, 1, 1, 1 }, new[] { 5, 1, 1, 1 }, new[] { 9, 1, 1, 1 }, new[] { 13, 1, 1, 1 } };

        public UiLabel levelLabel;
        public UiSprite healthFill;
        public UiSprite experienceFill;
        public UiSprite portrait;
        public UiWidget onlineMarker;
        public UiSprite energySegment1;
        public UiSprite energySegment2;
        public UiSprite energySegment3;
        public UiSprite energySegment4;
        [System.NonSerialized] public ValueBarChart energyChart1, energyChart2, energyChart3, energyChart4;
        [System.NonSerialized] public int shownLevel = -1, shownHealth = -1, shownMaxHealth = -1, shownExperience = -1, shownSpan = -1;

        void Start()
        {
            if (portrait != null)
                portrait.spriteName = "";
            energyChart1 = new ValueBarChart(kChartTables[0]);
            energyChart2 = new ValueBarChart(kChartTables[1]);
            energyChart3 = new ValueBarChart(kChartTables[2]);
            energyChart4 = new ValueBarChart(kChartTables[3]);
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            HudFrameWidgets.Show(onlineMarker, state.GetOnlinePlayerFlag());
            if (portrait != null && portrait.spriteName == "")
                portrait.spriteName = state.GetPortraitSprite();
            int level = state.GetCharacterLevel();
            if (shownLevel != level)
            {
                shownLevel = level;
                HudFrameWidgets.SetText(levelLabel, state.GetLevelText());
            }
            int health = state.GetPlayerHealth();
            int maxHealth = state.GetPlayerMaxHealth();
            if (shownHealth != health || shownMaxHealth != maxHealth)
            {
                shownHealth = health;
                shownMaxHealth = maxHealth;
                HudFrameWidgets.SetFill(healthFill, maxHealth > 0 ? (float)health / maxHealth : 0f);
            }
            int maxEnergy = state.GetPlayerMaxEnergy();
            if (maxEnergy == 0)
            {
                SetSegment(energySegment1, 0, GameLiterals.HudWidgets.EnergySegment);
                SetSegment(energySegment2, 0, GameLiterals.HudWidgets.EnergySegment);
                SetSegment(energySegment3, 0, GameLiterals.HudWidgets.EnergySegment);
                SetSegment(energySegment4, 0, GameLiterals.HudWidgets.EnergySegment);
            }
            else
            {
                int n = EnergySteps(state.GetPlayerEnergy(), maxEnergy);
                SetSegment(energySegment1, energyChart1.IndexForValue(n), GameLiterals.HudWidgets.EnergySegment);
                SetSegment(energySegment2, energyChart2.IndexForValue(n), GameLiterals.HudWidgets.EnergySegment);
                SetSegment(energySegment4, energyChart3.IndexForValue(n), GameLiterals.HudWidgets.EnergySegment);
                SetSegment(energySegment3, energyChart4.IndexForValue(n), GameLiterals.HudWidgets.EnergySegment);
            }
            int[] table = ExperienceTable.entries;
            if (level >= 1 && level < table.Length)
            {
                shownExperience = state.GetExperience() - table[level - 1];
                // The HUD state's entry of the table at the level: the total the next level takes.
                shownSpan = state.GetExperienceForLevel() - table[level - 1];
                HudFrameWidgets.SetFill(experienceFill, shownSpan > 0 ? (float)shownExperience / shownSpan : 1f);
            }
            else
                HudFrameWidgets.SetFill(experienceFill, 1f);
        }

        // Energy in sixteenths of the maximum, rounded down.
        public static int EnergySteps(int energy, int maxEnergy)
        {
            return energy * 16 / maxEnergy;
        }

        // Step 0 hides, 4 and above leave the segment, 1-3 and -1 (past the chart) pick the sprite
        // prefix + (3 - step).
        public static void SetSegment(UiSprite segment, int step, string prefix)
        {
            if (segment == null)
                return;
            if (step == 0)
            {
                HudFrameWidgets.Show(segment, false);
                return;
            }
            if (step >= 4)
                return;
            HudFrameWidgets.Show(segment, true);
            string name = prefix + (3 - step);
            if (segment.spriteName != name)
            {
                segment.spriteName = name;
                segment.MakePixelPerfect();
            }
        }
    }
}
