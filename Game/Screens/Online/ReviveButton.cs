using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Pays the revive on offer during the death countdown: shows the price, greys out once the
    // balance is short, and on a paid tap brings the player back and tells the server.
    public class ReviveButton : MonoBehaviour
    {
        const int kReviveAchievement = 4;
        const short kReviveNotice = -1;

        public UiLabel CostLabel;
        public UiSprite Icon;
        public string DisabledSprite = "";
        [System.NonSerialized] public PlayerProfile Profile;
        [System.NonSerialized] public int Cost;

        public void Start()
        {
            Profile = GameApp.Instance.profile;
            UserStateHUD state = UserStateHUD.Instance;
            Cost = state.ReviveCost;
            if (!state.CanRevive)
                gameObject.SetActive(false);
        }

        public void Update()
        {
            if (Profile == null)
                return;
            if (CostLabel != null)
                CostLabel.text = Cost.ToString();
            if (Profile.GetValue() >= Cost)
                return;
            Collider own = GetComponent<Collider>();
            if (own != null)
                own.enabled = false;
            if (Icon != null && Icon.spriteName != DisabledSprite)
            {
                Icon.spriteName = DisabledSprite;
                Icon.MakePixelPerfect();
            }
        }

        public void OnClick()
        {
            OnClicked();
        }

        public void OnClicked()
        {
            if (Cost < 0 || Profile == null || !Profile.TrySpend(Cost))
                return;
            AchievementProgress progress = AchievementProgress.CreateDefault(kReviveAchievement);
            progress.amount = 1;
            progress.subject = 1;
            AchievementManager.Instance.AddProgress(progress);
            GameApp app = GameApp.Instance;
            LocalHero hero = app.worldState != null ? app.worldState.LocalPlayer : null;
            if (hero != null)
                hero.InitForLevel();
            UserStateHUD.Instance.ClearDeathState();
            CountdownOverlay.Close();
            if (app.netClient != null)
                app.netClient.Send(new ReviveMessage(kReviveNotice));
        }
    }
}
