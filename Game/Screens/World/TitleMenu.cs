using System.Globalization;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The title: a touch-to-start cover that gives way to the main menu (play, options and
    // information lead to scenes 18, 19 and 20; a shop and an achievements button). Once the menu
    // was opened in a process every later showing goes straight to it with its opening animation.
    // While shown it presents the queued reward notices one at a time, at most one a second and
    // only while no other box is open. The first opening greets the player with a welcome box.
    public class TitleMenu : TouchHandlerBase, IMessageBoxHandler
    {
        public const float NoticeSeconds = 1f;
        const byte kNoticeKind = 2;

        public GameObject startCover;
        public GameObject menuGroup;
        public GameObject sceneButton19;
        public GameObject sceneButton18;
        public GameObject sceneButton20;
        public GameObject shopButton;
        public GameObject gameCenterButton;
        public TweenPlayer transition;
        // Time.time of the last notice check.
        public float lastNoticeCheck;

        public static bool menuOpened;
        // Told when the cover gives way to the menu; the demo's visit to the game server listens.
        public static event System.Action Opened;

        void Awake()
        {
            AddListeners(startCover);
            AddListeners(sceneButton20);
            AddListeners(sceneButton18);
            AddListeners(sceneButton19);
            AddListeners(gameCenterButton);
            AddListeners(shopButton);
            transition = GetComponent<TweenPlayer>();
            if (menuGroup != null)
                menuGroup.SetActive(false);
        }

        // The launch shows the same title again when it returns to it: each showing is a start of
        // the title.
        void OnEnable()
        {
            if (startCover != null)
                startCover.SetActive(!menuOpened);
            if (menuGroup != null)
                menuGroup.SetActive(menuOpened);
            if (menuOpened && transition != null)
                transition.PlayForward();
            lastNoticeCheck = Time.time;
        }

        // The title's shop belongs to the title: whatever flow change hides the title closes it.
        void OnDisable()
        {
            if (ShopPanel.OpenPanel != null)
                ShopPanel.CloseShop();
        }

        void Update()
        {
            if (Time.time - lastNoticeCheck <= NoticeSeconds)
                return;
            lastNoticeCheck = Time.time;
            MessageBox box = MessageBox.Instance;
            if (box == null || box.Exists())
                return;
            var notices = AdsManager.Instance.PendingRewardNotices;
            if (notices.Count == 0)
                return;
            RewardNotice notice = notices[0];
            notices.RemoveAt(0);
            string text = NoticeText(notice);
            FlowLog.Write("title: reward notice: " + text);
            box.ShowSimple(this, text, kNoticeKind);
        }

        public static string NoticeText(RewardNotice notice)
        {
            string text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.TitleRewardNotice);
            return text.Replace(GameLiterals.ScreenTexts.RewardAmount, notice.Amount.ToString(CultureInfo.InvariantCulture))
                + GameLiterals.ScreenTexts.RewardSeparator + notice.Source;
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == startCover)
            {
                menuOpened = true;
                startCover.SetActive(false);
                if (menuGroup != null)
                    menuGroup.SetActive(true);
                FlowLog.Write("title: menu opened");
                if (transition != null)
                    transition.Play();
                MessageBox box = MessageBox.Instance;
                if (box != null)
                    box.Show(this, LocalizationManager.Instance.GetText(GameLiterals.TextKeys.TitleWelcome), kNoticeKind, MessageId.Message1);
                if (Opened != null)
                    Opened();
            }
            else if (button == sceneButton18)
                Leave(18);
            else if (button == sceneButton19)
                Leave(19);
            else if (button == sceneButton20)
                Leave(20);
            else if (button == shopButton)
                ShopPanel.OpenShopEx(0, false, true);
            else if (button == gameCenterButton)
            {
                if (GameCenterBinding.isPlayerAuthenticated())
                    GameCenterBinding.showAchievements();
                else
                {
                    GameCenterBinding.authenticateLocalPlayer();
                    // Without a signed-in player no Game Center view can show: the game's own list
                    // does.
                    AchievementScreen.Show();
                }
            }
        }

        // Each tap plays the way out again and requests the scene when that run ends.
        void Leave(int scene)
        {
            FlowLog.Write("title: to scene " + scene);
            if (transition != null)
                transition.PlayReverseThen(() => FlowRequests.Request(scene));
            else
                FlowRequests.Request(scene);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
            FlowLog.Write("title: notice closed");
        }
    }
}
