using System;
using TarneEngine;

namespace TarneGame
{
    // The maker's other games with their trailers (world panel 35). A trailer watched counts an
    // offer and pays 15 once 15 seconds have passed since the tap, however early the movie was
    // closed; the store-page prompt follows while ads are enabled.
    public class CrossPromotionScreen : InteractiveElement
    {
        public const int Screen = 35;
        public const int TrailerReward = 15;
        const double kTrailerSeconds = 15.0;

        public GameObject CloseButton;
        public GameObject FirstTrailerButton;
        public GameObject SecondTrailerButton;
        public InstallPrompt Prompt;
        public GameObject[] Buttons = new GameObject[0];
        public DateTime TrailerStart;
        public bool TrailerRunning;
        public VarnelGame TrailerGame;

        // The local clock; tests replace it.
        public Func<DateTime> Now = () => DateTime.Now;

        public static int ReturnScreen = WorldSceneController.MainScreen;

        public static void Show()
        {
            ReturnScreen = WorldSceneController.MainScreen;
            GameScreenManager.RequestScene(Screen, false, false, true);
        }

        public static void Hide()
        {
            GameScreenManager.RequestScene(ReturnScreen, false, false, true);
        }

        protected override void Open()
        {
            base.Open();
            // The flow destroys the panel when it leaves it, whichever button led away: the screen
            // closes with it (the game resumes, the decorations go).
            AutoClose = true;
            AddListeners(CloseButton);
            AddListeners(FirstTrailerButton);
            AddListeners(SecondTrailerButton);
            AdsManager ads = AdsManager.Instance;
            foreach (VarnelGame game in new[] { VarnelGame.First, VarnelGame.Second })
            {
                GameObject button = TrailerButton(game);
                if (button != null && (!ads.CanOfferGame(game) || ads.IsGameVisited(game)))
                    button.SetActive(false);
            }
        }

        GameObject TrailerButton(VarnelGame game)
        {
            return game == VarnelGame.First ? FirstTrailerButton : SecondTrailerButton;
        }

        public override void RequestClose()
        {
            base.RequestClose();
            Hide();
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == CloseButton)
            {
                Hide();
                return;
            }
            foreach (VarnelGame game in new[] { VarnelGame.First, VarnelGame.Second })
            {
                if (button != TrailerButton(game))
                    continue;
                Handheld.PlayFullScreenMovie(GameLiterals.Offers.Trailers[(int)game], Color.black, FullScreenMovieControlMode.Hidden);
                AdsManager.Instance.CountGameOffer(game);
                TrailerGame = game;
                TrailerStart = Now();
                TrailerRunning = true;
                button.SetActive(false);
            }
        }

        void Update()
        {
            if (TrailerRunning && (Now() - TrailerStart).TotalSeconds > kTrailerSeconds)
            {
                TrailerRunning = false;
                if (AdsManager.Instance.IsAdsEnabled() && Prompt != null)
                    Prompt.Show(TrailerGame);
                GameApp.Instance.profile.AddCapped(TrailerReward);
                GameApp.Instance.SaveAll();
                SetButtonsShown(false);
            }
            else if (!TrailerRunning && (Prompt == null || !Prompt.IsShown()))
            {
                SetButtonsShown(true);
            }
        }

        void SetButtonsShown(bool shown)
        {
            foreach (GameObject button in Buttons)
                if (button != null)
                    button.SetActive(shown);
        }
    }
}
