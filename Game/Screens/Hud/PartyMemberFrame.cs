using System.Collections.Generic;
using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // The frame of one party slot: the member at slotIndex in the party's order, with its class,
    // name, health and energy; a fall shows the down marker and posts one notice per fall.
    public class PartyMemberFrame : MonoBehaviour
    {
        public UiSprite classIcon;
        public UiLabel captionLabel;
        public UiWidget frameBack;
        public UiSprite healthFill;
        public UiWidget emptyBack;
        public UiSprite energyFill;
        public UiWidget downMarker;
        public UiWidget userMarker;
        // 0 for the first party member.
        public int slotIndex;
        public bool shown;

        void Start()
        {
            HideAll();
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            int count = 0;
            foreach (KeyValuePair<string, HudTarget> pair in state.GetPartyTargets())
            {
                if (count++ < slotIndex)
                    continue;
                Draw(state, pair.Value);
                return;
            }
            if (shown)
                HideAll();
        }

        void Draw(UserStateHUD state, HudTarget t)
        {
            if (!shown)
            {
                HudFrameWidgets.Show(classIcon, true);
                HudFrameWidgets.Show(captionLabel, true);
                HudFrameWidgets.Show(frameBack, true);
                HudFrameWidgets.Show(healthFill, true);
                HudFrameWidgets.Show(energyFill, true);
                HudFrameWidgets.Show(emptyBack, false);
                shown = true;
            }
            HudFrameWidgets.Show(userMarker, t.GetNetworkFlag());
            string portrait = t.GetPortraitSprite();
            if (classIcon != null && classIcon.spriteName != portrait)
                classIcon.spriteName = portrait;
            HudFrameWidgets.SetColour(captionLabel, t.GetTeamColour());
            HudFrameWidgets.SetText(captionLabel, t.GetName() + GameLiterals.Hud.CaptionSeparator + t.GetTitle());
            HudFrameWidgets.SetFill(healthFill, t.GetHealthRatio());
            HudFrameWidgets.SetFill(energyFill, t.GetEnergyRatio());
            if (!t.IsAlive())
            {
                if (downMarker != null && !downMarker.gameObject.activeSelf)
                {
                    HudFrameWidgets.Show(downMarker, true);
                    state.MessageQueue.PostText(LocalizationManager.Instance.GetText(GameLiterals.HudWidgets.MemberDownKey));
                }
            }
            else
                HudFrameWidgets.Show(downMarker, false);
        }

        void HideAll()
        {
            HudFrameWidgets.Show(classIcon, false);
            HudFrameWidgets.Show(captionLabel, false);
            HudFrameWidgets.Show(frameBack, false);
            HudFrameWidgets.Show(healthFill, false);
            HudFrameWidgets.Show(emptyBack, false);
            HudFrameWidgets.Show(energyFill, false);
            HudFrameWidgets.Show(downMarker, false);
            HudFrameWidgets.Show(userMarker, false);
            shown = false;
        }
    }
}
