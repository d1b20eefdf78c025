using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The offers popup over whatever is on screen: more games, the maker's page, the two offer
    // walls, the two social pages (each pays once) and the store page of a game not yet visited.
    // One at a time, loaded by a static call and destroyed on closing; a prop of the scene under
    // it is blocked meanwhile.
    public class OffersPopup : TouchHandlerBase
    {
        const string kLog = "offers: ";
        public const int SocialReward = 35;

        public GameObject MoreGamesButton;
        public GameObject WebLinkButton;
        public GameObject OfferWallButton;
        public GameObject SecondOfferWallButton;
        public GameObject CloseButton;
        public GameObject InstallButton;
        public GameObject SocialButton1;
        public GameObject SocialButton2;
        public GameObject FirstGameArt;
        public GameObject SecondGameArt;
        public BoxCollider TouchBlocker;
        public int PromotedGame = -1;

        // Whether the network is reachable; tests replace it.
        public static Func<bool> Reachable = GameApp.IsReachable;

        public static GameObject Current;

        public static bool IsOpen { get { return Current != null; } }

        public static void Open()
        {
            if (Current != null)
                return;
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Offers.Folder, GameLiterals.Offers.Prefab);
            if (prefab == null)
            {
                Debug.LogError(kLog + "no prefab " + GameLiterals.Offers.Folder + "/" + GameLiterals.Offers.Prefab);
                return;
            }
            Current = (GameObject)Instantiate(prefab);
            AssetUnloader.AddRequests(1);
            if (InteractiveProp.Current != null)
                InteractiveProp.Current.SetCollidersEnabled(true);
        }

        public static void Close()
        {
            if (Current == null)
                return;
            SceneUtil.DestroyObject(Current, false);
            Current = null;
            GameApp.Instance.SaveAll();
            AssetUnloader.UnloadIfDue();
            if (InteractiveProp.Current != null)
                InteractiveProp.Current.SetCollidersEnabled(false);
        }

        GameObject[] Buttons
        {
            get
            {
                return new[] { MoreGamesButton, WebLinkButton, OfferWallButton, SecondOfferWallButton, CloseButton, InstallButton,
                               SocialButton1, SocialButton2 };
            }
        }

        void Start()
        {
            foreach (GameObject button in Buttons)
                AddListeners(button);
            PromotedGame = AdsManager.Instance.PickUnrewardedGame();
            if (TouchBlocker != null)
                WidgetTools.SizeBlocker(TouchBlocker, Screen.width, Screen.height);
            if (PromotedGame == -1)
                Hide(InstallButton);
            else if (PromotedGame == 0)
                Hide(SecondGameArt);
            else if (PromotedGame == 1)
                Hide(FirstGameArt);
            PlayerProfile profile = GameApp.Instance.profile;
            if (profile.sharedFlagA)
                Hide(SocialButton1);
            if (profile.sharedFlagB)
                Hide(SocialButton2);
            FlurryScript.MoreGame();
        }

        void OnDestroy()
        {
            if (Current == gameObject)
                Current = null;
        }

        static void Hide(GameObject go)
        {
            if (go != null)
                go.SetActive(false);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == MoreGamesButton)
            {
                FlurryScript.MoreGame();
                Debug.Log(kLog + "more games");
            }
            else if (button == WebLinkButton)
            {
                if (Reachable())
                    WebPage.Open(GameLiterals.Settings.WebUrl);
            }
            else if (button == OfferWallButton)
            {
                FlurryScript.Tapjoy();
            }
            else if (button == SecondOfferWallButton)
            {
                SponsorPay.IOSSponsorPayPlugin.Instance.LaunchOfferWall(GameLiterals.Offers.OfferWallCurrency);
            }
            else if (button == CloseButton)
            {
                Close();
            }
            else if (button == InstallButton)
            {
                Hide(InstallButton);
                AdsManager ads = AdsManager.Instance;
                ads.MarkGameVisited((VarnelGame)PromotedGame);
                GameApp.Instance.SaveAll();
                // A popup with no game to promote has no install button to press.
                if (PromotedGame >= 0)
                    ads.OpenGameStorePage((VarnelGame)PromotedGame);
            }
            else if (button == SocialButton1 || button == SocialButton2)
            {
                OpenSocialPage(button == SocialButton1);
            }
        }

        // Pays once per player: the profile's flag is saved with it, and the button stays hidden.
        void OpenSocialPage(bool first)
        {
            if (!Reachable())
            {
                Debug.Log(kLog + "the network is not reachable");
                return;
            }
            PlayerProfile profile = GameApp.Instance.profile;
            WebPage.Open(first ? GameLiterals.Settings.Social1Url : GameLiterals.Settings.Social2Url);
            bool paid = first ? profile.sharedFlagA : profile.sharedFlagB;
            if (first)
                profile.sharedFlagA = true;
            else
                profile.sharedFlagB = true;
            Hide(first ? SocialButton1 : SocialButton2);
            if (!paid)
                profile.AddCapped(SocialReward);
            GameApp.Instance.SaveAll();
        }
    }
}
