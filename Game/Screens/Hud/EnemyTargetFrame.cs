using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The focused enemy's frame: its level and name coloured by how far above the character it is,
    // the danger marker more than two levels above, its health and its second gauge.
    public class EnemyTargetFrame : MonoBehaviour
    {
        public UiLabel levelLabel;
        public UiLabel nameLabel;
        public UiSprite healthFill;
        public UiSprite secondFill;
        public UiWidget secondBack;
        public UiWidget dangerMarker;
        public GameObject root;

        void Start()
        {
            HudFrameWidgets.Show(root, false);
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            HudTarget t = state.CurrentTarget;
            if (t.Kind != HudTarget.KindEnemy)
            {
                HudFrameWidgets.Show(root, false);
                return;
            }
            HudFrameWidgets.Show(root, true);
            int d = t.GetLevel() - state.GetCharacterLevel();
            Color colour = LevelColours.GetLevelColour(d);
            HudFrameWidgets.SetText(levelLabel, t.GetName());
            HudFrameWidgets.SetColour(levelLabel, colour);
            HudFrameWidgets.SetText(nameLabel, t.GetTitle());
            HudFrameWidgets.SetColour(nameLabel, colour);
            HudFrameWidgets.Show(dangerMarker, d > 2);
            HudFrameWidgets.SetFill(healthFill, t.GetHealthRatio());
            bool second = t.HasEnergyBar();
            HudFrameWidgets.Show(secondFill, second);
            HudFrameWidgets.Show(secondBack, second);
            if (second)
                HudFrameWidgets.SetFill(secondFill, t.GetEnergyRatio());
        }
    }
}
