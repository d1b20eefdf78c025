using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The focused enemy's or user's frame: an enemy's labels in its level colour with the danger
    // marker, a user's in its team colour with its network marker.
    public class TargetFrame : MonoBehaviour
    {
        public UiLabel levelLabel;
        public UiLabel nameLabel;
        public UiSprite healthFill;
        public UiSprite secondFill;
        public UiWidget secondBack;
        public UiWidget dangerMarker;
        public UiWidget userMarker;
        public GameObject root;

        void Start()
        {
            HudFrameWidgets.Show(root, false);
        }

        void Update()
        {
            HudTarget t = UserStateHUD.Instance.CurrentTarget;
            if (t.Kind == HudTarget.KindNone)
            {
                HudFrameWidgets.Show(root, false);
                return;
            }
            if (root != null && !root.activeSelf)
            {
                HudFrameWidgets.Show(root, true);
                HudFrameWidgets.Show(userMarker, false);
                HudFrameWidgets.Show(dangerMarker, false);
                HudFrameWidgets.Show(secondBack, false);
            }
            HudFrameWidgets.SetText(levelLabel, t.GetName());
            HudFrameWidgets.SetText(nameLabel, t.GetTitle());
            if (t.Kind == HudTarget.KindEnemy)
            {
                Color colour = t.GetTeamColour();
                HudFrameWidgets.SetColour(levelLabel, colour);
                HudFrameWidgets.SetColour(nameLabel, colour);
                HudFrameWidgets.Show(dangerMarker, t.IsHighLevel());
            }
            else if (t.Kind == HudTarget.KindUser)
            {
                Color colour = t.GetTeamColour();
                HudFrameWidgets.SetColour(levelLabel, colour);
                HudFrameWidgets.SetColour(nameLabel, colour);
                HudFrameWidgets.Show(userMarker, t.GetNetworkFlag());
            }
            HudFrameWidgets.SetFill(healthFill, t.GetHealthRatio());
            bool second = t.HasEnergyBar();
            HudFrameWidgets.Show(secondFill, second);
            if (second)
                HudFrameWidgets.SetFill(secondFill, t.GetEnergyRatio());
        }
    }
}
