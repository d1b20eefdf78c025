using System.Collections;
using TarneEngine;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Bot
{
    // The demo's walk up to the World hub's Mithril lottery (setting demo.mithril), and a player's
    // play of what earns and spends Mithril there, each tap made once what it needs shows. The HUD's
    // Offers (shown once the advertising service has said ads are on) opens the offers popup, whose
    // buttons are tapped in turn: more games, the maker's page, both offer walls, the social pages
    // (each pays once), the promoted game's store page, and its close. Then the Mithril machine's
    // prop: a reshuffle and a play paid in Mithril, the light stopped on its pick, the award
    // collected, and its Close back to World. Each step is a flow line.
    public class MithrilDemoStep : LotteryDemoStep
    {
        const string kStand = "MithrilLotteryStand";
        const string kProp = "MithrilLotteryProp";
        const string kOffers = "offers: ";

        public const string OffersShot = "Offers-popup.png";
        public const string MithrilOpenShot = "Mithril-open.png";
        public const string MithrilAwardShot = "Mithril-award.png";

        public static new bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoMithril, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }
        protected override string Line { get { return "world: walking to the Mithril lottery"; } }
        protected override string Stand { get { return kStand; } }

        protected override IEnumerator Plays()
        {
            yield return StartCoroutine(PlayOffers());
            if (!Failed)
                yield return StartCoroutine(PlayMachine());
            if (!Failed)
                FlowLog.Write(kLog + "the offers and the Mithril machine played, frame " + Time.frameCount);
        }

        static int Mithril
        {
            get { return GameApp.Instance.profile.GetValue(); }
        }

        IEnumerator PlayOffers()
        {
            OffersButton button = null;
            yield return StartCoroutine(Until(() => (button = (OffersButton)Object.FindObjectOfType(typeof(OffersButton))) != null, "the HUD's Offers"));
            if (Failed)
                yield break;
            FlowLog.Write(kOffers + "ads " + (AdsManager.Instance.IsAdsEnabled() ? "on" : "off") + "; the HUD's Offers tapped");
            yield return StartCoroutine(TapControl(button.gameObject, "the HUD's Offers"));
            OffersPopup popup = null;
            yield return StartCoroutine(Until(() => (popup = Popup()) != null, "the offers popup"));
            if (Failed)
                yield break;
            yield return StartCoroutine(Settle());
            Application.CaptureScreenshot(OffersShot);
            FlowLog.Write(kOffers + "the popup promotes game " + popup.PromotedGame + ", " + Mithril + " Mithril");
            yield return StartCoroutine(Press(popup.MoreGamesButton, "More games"));
            yield return StartCoroutine(Press(popup.WebLinkButton, "the maker's page"));
            yield return StartCoroutine(Press(popup.OfferWallButton, "the offer wall"));
            var plugin = SponsorPay.IOSSponsorPayPlugin.Instance;
            int calls = plugin.Calls.Count;
            yield return StartCoroutine(Press(popup.SecondOfferWallButton, "the second offer wall"));
            if (plugin.Calls.Count > calls)
                FlowLog.Write(kOffers + "the offer wall plug-in asked: " + plugin.Calls[plugin.Calls.Count - 1]);
            foreach (GameObject social in new[] { popup.SocialButton1, popup.SocialButton2 })
            {
                if (Failed || social == null || !social.activeInHierarchy)
                    continue;
                int before = Mithril;
                yield return StartCoroutine(Press(social, social.name));
                FlowLog.Write(kOffers + social.name + " paid: " + before + " -> " + Mithril + " Mithril; shown again: " +
                              (social.activeInHierarchy ? "yes" : "no"));
            }
            if (!Failed && popup.InstallButton != null && popup.InstallButton.activeInHierarchy)
            {
                int game = popup.PromotedGame;
                yield return StartCoroutine(Press(popup.InstallButton, "the store page"));
                FlowLog.Write(kOffers + "game " + game + " visited: " +
                              (AdsManager.Instance.IsGameVisited((VarnelGame)game) ? "yes" : "no") + ", page " + WebPage.LastOpened);
            }
            if (Failed)
                yield break;
            yield return StartCoroutine(Press(popup.CloseButton, "Close"));
            yield return StartCoroutine(Until(() => !OffersPopup.IsOpen, "the offers popup closed"));
        }

        IEnumerator Press(GameObject button, string what)
        {
            if (Failed)
                yield break;
            FlowLog.Write(kOffers + what + " tapped");
            yield return StartCoroutine(TapControl(button, "the offers popup's " + what));
            yield return StartCoroutine(Frames(kSettleFrames / 3));
        }

        static OffersPopup Popup()
        {
            GameObject current = OffersPopup.Current;
            OffersLayout layout = current != null ? current.GetComponent<OffersLayout>() : null;
            return layout != null ? layout.popup : null;
        }

        IEnumerator PlayMachine()
        {
            yield return StartCoroutine(TapProp(kProp));
            LotteryScreen screen = null;
            yield return StartCoroutine(Until(() => (screen = Lottery()) != null && screen.State == LotteryScreen.IdleState, "the Mithril lottery's screen"));
            if (Failed)
                yield break;
            yield return StartCoroutine(Settle());
            Application.CaptureScreenshot(MithrilOpenShot);
            int play = MithrilLotteryMachine.PlayPrice(), reroll = MithrilLotteryMachine.kRerollPrice;
            FlowLog.Write(kLog + "the Mithril machine " + screen.MachineIndex + " with " + Mithril + " Mithril; a play costs " + play +
                          ", a reshuffle " + reroll);
            if (Mithril >= play + reroll)
            {
                int before = Mithril;
                yield return StartCoroutine(TapControl(screen.RerollButton, "the lottery's Reshuffle"));
                yield return StartCoroutine(Frames(kSettleFrames));
                FlowLog.Write(kLog + "Reshuffle tapped: " + before + " -> " + Mithril + " Mithril");
            }
            if (Failed)
                yield break;
            if (Mithril >= play)
            {
                int before = Mithril;
                yield return StartCoroutine(PullLever(screen));
                if (Failed)
                    yield break;
                FlowLog.Write(kLog + "the play paid: " + before + " -> " + Mithril + " Mithril");
                yield return StartCoroutine(Until(() => screen.State == LotteryScreen.RevealState || screen.State == LotteryScreen.AwardState, "the light's stop"));
                if (Failed)
                    yield break;
                yield return StartCoroutine(Collect(screen, MithrilAwardShot));
                yield return StartCoroutine(Until(() => screen.State != LotteryScreen.AwardState, "the award collected"));
                if (Failed)
                    yield break;
                if (screen.State == LotteryScreen.LinkPromptState)
                {
                    FlowLog.Write(kLog + "the web page asked for; No tapped");
                    yield return StartCoroutine(Answer(LotteryLinkPromptState.kLinkBox, 1));
                }
                yield return StartCoroutine(Until(() => screen.State == LotteryScreen.IdleState, "the idle machine"));
                if (Failed)
                    yield break;
            }
            else
                FlowLog.Write(kLog + "too little Mithril for a play");
            FlowLog.Write(kLog + "Close tapped");
            yield return StartCoroutine(TapControl(screen.CloseButton, "the lottery's Close"));
            yield return StartCoroutine(Until(() => !LotteryScreen.IsOpen && InTheHub(), "World after the Mithril lottery"));
        }
    }
}
