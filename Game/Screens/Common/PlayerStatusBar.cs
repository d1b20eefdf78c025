using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The shared status bar over an open element: portrait, level, name, the three counters and
    // the experience towards the next level, with two buttons into the shop.
    public class PlayerStatusBar : TouchHandlerBase, IMessageBoxHandler
    {
        public static PlayerStatusBar Instance;

        public GameObject Content;
        public UiLabel LevelLabel;
        public UiLabel NameLabel;
        public UiLabel MithrilLabel;
        public UiLabel BalanceLabel;
        public UiLabel CounterLabel;
        public GameObject ShopButtonFirst;
        public GameObject ShopButtonSecond;
        public UiSprite ExperienceBar;
        public UiLabel ExperienceLabel;
        public UiSprite Portrait;
        public GameObject HiddenButton;
        public bool ClicksDisabled;
        public float RefreshStartTime;

        void Start()
        {
            Instance = this;
            // Content that names its parts instead of referring to them.
            if (Content == null)
                Content = PrefabParts.Child(gameObject, "Content");
            if (ShopButtonFirst == null)
                ShopButtonFirst = PrefabParts.Child(gameObject, "ShopButtonFirst");
            if (ShopButtonSecond == null)
                ShopButtonSecond = PrefabParts.Child(gameObject, "ShopButtonSecond");
            if (HiddenButton == null)
                HiddenButton = PrefabParts.Child(gameObject, "HiddenButton");
            AddListeners(ShopButtonFirst);
            AddListeners(ShopButtonSecond);
            if (HiddenButton != null)
                HiddenButton.SetActive(false);
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public void Hide()
        {
            WidgetTools.SetActiveState(Content, false);
        }

        public void Show()
        {
            WidgetTools.SetActiveState(Content, true);
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        static void SetText(UiLabel label, string text)
        {
            if (label != null && label.text != text)
                label.text = text;
        }

        void Update()
        {
            if (Content == null || !Content.activeSelf || Time.time - RefreshStartTime <= 0.2f)
                return;
            GameApp app = GameApp.Instance;
            PlayerData data = app.PlayerData;
            if (data == null)
                return;
            int level = data.record.level;
            if (Portrait != null)
            {
                string sprite = UserStateHUD.Instance.GetPortraitSprite();
                if (Portrait.spriteName != sprite)
                {
                    Portrait.spriteName = sprite;
                    Portrait.MakePixelPerfect();
                }
            }
            SetText(LevelLabel, Text(GameLiterals.TextKeys.LevelPrefix) + level);
            SetText(NameLabel, data.record.name);
            SetText(BalanceLabel, data.GetGold().ToString());
            SetText(MithrilLabel, app.Profile != null ? app.Profile.GetValue().ToString() : "0");
            SetText(CounterLabel, data.ProtectedCounter.ToString());
            float fill;
            string label;
            ExperienceText(data.GetExperience(), level, Text(GameLiterals.TextKeys.ExperienceSeparator), out fill, out label);
            if (ExperienceBar != null)
                ExperienceBar.fillAmount = fill;
            SetText(ExperienceLabel, label);
        }

        // The bar's fill and label for an experience at a level. A level outside the table (0,
        // or past its end, from a damaged save) or a level whose thresholds are equal shows a full
        // bar and the experience alone, instead of failing every frame or dividing by zero.
        public static void ExperienceText(int current, int level, string separator, out float fill, out string label)
        {
            int[] table = ExperienceTable.entries;
            if (level < 1 || level >= table.Length || table[level] == table[level - 1])
            {
                fill = 1f;
                label = current.ToString();
                return;
            }
            int low = table[level - 1], high = table[level];
            fill = (float)(current - low) / (high - low);
            fill = fill < 0f ? 0f : fill > 1f ? 1f : fill;
            label = current + separator + high;
        }

        public override void OnButtonClick(GameObject button)
        {
            if (ClicksDisabled || GameScreenManager.Instance.InputLocked)
                return;
            if (button == ShopButtonFirst)
                ShopPanel.Refresh(0);
            else if (button == ShopButtonSecond)
                ShopPanel.Refresh(1);
        }

        // An invitation came while a screen was open, so nobody could be asked.
        public void ShowNotice()
        {
            MessageBox.Instance.Show(this, Text(InvitationHandler.NoticeText), InvitationHandler.NoticeButtons, InvitationHandler.NoticeBox);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (value == 0 && panel.MessageId == MessageId.StatusNotice)
                MessageBox.Instance.Hide();
        }
    }
}
