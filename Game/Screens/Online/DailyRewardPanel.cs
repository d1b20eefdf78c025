using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The lobby's daily reward: the amount of the profile's reward day; taking it adds it to the
    // protected balance, clears the lobby's flag and closes. A day outside 0-4 shows the first
    // amount and pays nothing (logged).
    public class DailyRewardPanel : MonoBehaviour
    {
        public UiLabel titleLabel;
        public UiLabel amountLabel;
        public GameObject rewardIcon;
        public UiLabel captionLabel;
        public UiLabel hintLabel;

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        void Awake()
        {
            ScreenParts.FillScreen(GetComponent<Collider>() as BoxCollider);
            if (captionLabel != null)
                captionLabel.text = Text(GameLiterals.TextKeys.LobbyRewardCaption);
            if (hintLabel != null)
                hintLabel.text = Text(GameLiterals.TextKeys.LobbyRewardHint);
        }

        void OnEnable()
        {
            ShowReward();
        }

        static int Day
        {
            get { return GameApp.Instance.profile.RewardDay; }
        }

        public void ShowReward()
        {
            int[] amounts = GameConstants.DailyRewardAmounts;
            int day = Day;
            if (day >= amounts.Length)
            {
                Debug.LogError("lobby: reward day " + day + " is none of the " + amounts.Length);
                day = 0;
            }
            Show(Text(GameLiterals.TextKeys.LobbyRewardTitle), LobbyLayout.RewardSprite, amounts[day]);
        }

        public void Show(string title, string spriteName, int amount)
        {
            UiSprite icon = rewardIcon != null ? rewardIcon.GetComponent<UiSprite>() : null;
            if (icon != null)
            {
                icon.spriteName = spriteName;
                icon.MakePixelPerfect();
            }
            if (amountLabel != null)
                amountLabel.text = Text(GameLiterals.TextKeys.LobbyRewardPrefix) + amount;
            if (titleLabel != null)
                titleLabel.text = title;
        }

        // The panel's own collider takes the tap.
        void OnClick()
        {
            Take();
        }

        public void Take()
        {
            CoopLobbyScreen.ShowExtraPanelOnJoin = false;
            int[] amounts = GameConstants.DailyRewardAmounts;
            int day = Day;
            if (day < amounts.Length)
                GameApp.Instance.profile.AddCapped(amounts[day]);
            else
                Debug.LogError("lobby: reward day " + day + " is none of the " + amounts.Length + "; nothing paid");
            gameObject.SetActive(false);
        }
    }
}
