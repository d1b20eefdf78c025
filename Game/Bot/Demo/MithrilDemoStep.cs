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
    // (each pays once), the promoted game's store page, and its close. The shop's offers are dealt
    // afresh by their Refresh, paid in Mithril, and an offer sold for Mithril shows its Mithril price
    // (MithrilDemoStep.Offers.cs). Then the Mithril machine's
    // prop: a reshuffle and a play paid in Mithril, the light stopped on its pick, the award
    // collected, reshuffles until only what the board needs is left, and its Close back to World.
    // Last the prize board: a new board dealt for 5 Mithril and its rounds played up the stages, from
    // those paid from the balance to those paid in Mithril, until one is refused. Then the video
    // kiosk: the trailer of the other promoted game watched, its store page opened, and videos played
    // until the rewarded video network's is counted and its award credited. Each step is a flow line.
    public partial class MithrilDemoStep : LotteryDemoStep
    {
        const string kStand = "MithrilLotteryStand";
        const string kProp = "MithrilLotteryProp";
        const string kOffers = "offers: ";

        public const string OffersShot = "Offers-popup.png";
        public const string MithrilOpenShot = "Mithril-open.png";
        public const string MithrilAwardShot = "Mithril-award.png";
        public const string BoardDealtShot = "PrizeBoard-dealt.png";
        public const string PromotionShot = "Kiosk-promotion.png";
        const string kKiosk = "VideoKiosk";
        const string kKioskStand = "VideoKioskStand";
        const string kKioskLog = "kiosk: ";
        // Kiosk taps at most before the rewarded video network's turn (an even pick each), and the
        // frames its video (2 s) and the award's check (every 2 s) take after a tap.
        const int kMostVideoTaps = 12;
        const int kVideoFrames = 330;
        // Rounds of the board dealt anew at most: stages 1 and 2 are paid from the balance, the later
        // ones in Mithril until too little is left (one more at most, with the reserve below kept).
        const int kBoardRounds = 8;
        // Reshuffles after the play at most (some twenty for the Mithril the leg starts with).
        const int kMaxReshuffles = 60;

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
                yield return StartCoroutine(PlayOffersPage());
            if (!Failed)
                yield return StartCoroutine(PlayMachine());
            if (!Failed)
                yield return StartCoroutine(PlayBoard(true, kBoardRounds, BoardDealtShot));
            if (!Failed)
                yield return StartCoroutine(PlayKiosk());
            if (!Failed)
                FlowLog.Write(kLog + "the offers, the Mithril machine, the dealt board and the video kiosk played, frame " + Time.frameCount);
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

        // The kiosk's first tap offers the trailer of the game the popup did not promote: watched, it
        // pays and its store prompt's Install marks that game visited too; the screens' close-all X
        // over it leads back. With no game left to promote, each further tap plays a video of one of
        // the two video networks, the advertising state's weighted pick; the kiosk is tapped until
        // the rewarded video network's has played and been counted, and its award credited.
        IEnumerator PlayKiosk()
        {
            yield return StartCoroutine(WalkTo(kKioskStand));
            if (Failed)
                yield break;
            yield return StartCoroutine(TapProp(kKiosk));
            CrossPromotionScreen promo = null;
            yield return StartCoroutine(Until(() => (promo = Promotion()) != null, "the cross-promotion screen"));
            if (Failed)
                yield break;
            yield return StartCoroutine(Settle());
            Application.CaptureScreenshot(PromotionShot);
            GameObject trailer = Shown(promo.FirstTrailerButton) ?? Shown(promo.SecondTrailerButton);
            if (trailer != null)
            {
                int before = Mithril;
                FlowLog.Write(kKioskLog + trailer.name + " tapped");
                yield return StartCoroutine(TapControl(trailer, "the screen's " + trailer.name));
                yield return StartCoroutine(Until(() => !promo.TrailerRunning && promo.Prompt != null && promo.Prompt.IsShown(), "the trailer's end and the store prompt"));
                if (Failed)
                    yield break;
                VarnelGame game = promo.TrailerGame;
                FlowLog.Write(kKioskLog + "the trailer of game " + (int)game + " paid: " + before + " -> " + Mithril + " Mithril; its store prompt's Install tapped");
                yield return StartCoroutine(Settle());
                yield return StartCoroutine(TapControl(promo.Prompt.InstallButton, "the store prompt's Install"));
                yield return StartCoroutine(Until(() => !promo.Prompt.IsShown(), "the store prompt closed"));
                if (Failed)
                    yield break;
                FlowLog.Write(kKioskLog + "game " + (int)game + " visited: " + (AdsManager.Instance.IsGameVisited(game) ? "yes" : "no") + ", page " + WebPage.LastOpened);
            }
            // The screens' close-all X over it closes it as its own Close does.
            GameObject cross = CloseAllButton.Instance != null ? CloseAllButton.Instance.Button : null;
            bool byCross = cross != null && cross.activeInHierarchy;
            FlowLog.Write(kKioskLog + (byCross ? "the close-all X tapped" : "Close tapped"));
            yield return StartCoroutine(TapControl(byCross ? cross : promo.CloseButton, byCross ? "the close-all X" : "the screen's Close"));
            yield return StartCoroutine(Until(() => Promotion() == null && InTheHub(), "World after the cross-promotion screen"));
            if (Failed)
                yield break;

            OtherAdsStatus videos = AdsManager.Instance.VideoStatus[InGameVideoAds.AdcolonyVideo];
            int views = videos.ViewsToday, balance = Mithril;
            for (int tap = 0; tap < kMostVideoTaps && !Failed && videos.ViewsToday == views; ++tap)
            {
                yield return StartCoroutine(TapProp(kKiosk));
                for (int frame = 0; frame < kVideoFrames && videos.ViewsToday == views; ++frame)
                    yield return null;
            }
            if (videos.ViewsToday == views)
            {
                Fail("no rewarded video was counted in " + kMostVideoTaps + " taps");
                yield break;
            }
            yield return StartCoroutine(Until(() => Mithril != balance, "the video's award credited"));
            if (!Failed)
                FlowLog.Write(kKioskLog + "the rewarded video counted: " + videos.ViewsToday + " today; " + balance + " -> " + Mithril + " Mithril");
        }

        static GameObject Shown(GameObject button)
        {
            return button != null && button.activeInHierarchy ? button : null;
        }

        static CrossPromotionScreen Promotion()
        {
            var screen = (CrossPromotionScreen)Object.FindObjectOfType(typeof(CrossPromotionScreen));
            return screen != null && screen.gameObject.activeInHierarchy ? screen : null;
        }

        // The thumbs walk the hero to the stand of that name.
        IEnumerator WalkTo(string standName)
        {
            GameObject stand = GameObject.Find(standName);
            LocalHero hero = Hero;
            if (stand == null || hero == null)
            {
                Fail("no " + standName);
                yield break;
            }
            FlowLog.Write("world: walking to the " + standName);
            Thumbs.WalkAlong(Way(hero.Position, stand.transform.position), PlaceReach);
            yield return StartCoroutine(Until(() => !Thumbs.Walking, "the walk to the " + standName));
            if (!Failed && !Thumbs.Arrived)
                Fail("the walk to the " + standName + " stuck");
        }

        // The board's deal and its stages 3 and 4, in Mithril.
        static int BoardReserve
        {
            get
            {
                int level = GameApp.Instance.playerData.record.level;
                return PrizeBoardScreen.kNewBoardPrice + PrizeBoardPricing.MithrilCostAt(3, level) + PrizeBoardPricing.MithrilCostAt(4, level);
            }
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
                // The first question declined spends nothing; asked again, its Yes pays.
                int before = Mithril;
                yield return StartCoroutine(TapControl(screen.RerollButton, "the lottery's Reshuffle"));
                yield return StartCoroutine(Answer(LotteryIdleState.kReshuffleBox, 1));
                FlowLog.Write(kLog + "Reshuffle asked, No: " + before + " -> " + Mithril + " Mithril");
                yield return StartCoroutine(Reshuffle(screen));
                yield return StartCoroutine(Frames(kSettleFrames));
                FlowLog.Write(kLog + "Reshuffle asked, Yes: " + before + " -> " + Mithril + " Mithril");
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
                yield return StartCoroutine(BackToIdle(screen));
                if (Failed)
                    yield break;
            }
            else
                FlowLog.Write(kLog + "too little Mithril for a play");
            // Reshuffles spend what the board's deal and its first two Mithril stages do not need, so
            // that a later stage finds too little.
            int reserve = BoardReserve, reshuffles = 0;
            while (!Failed && Mithril - reroll >= reserve && reshuffles < kMaxReshuffles)
            {
                yield return StartCoroutine(Reshuffle(screen));
                ++reshuffles;
            }
            if (Failed)
                yield break;
            FlowLog.Write(kLog + reshuffles + " reshuffles leave " + Mithril + " Mithril, the board's " + reserve + " kept");
            FlowLog.Write(kLog + "Close tapped");
            yield return StartCoroutine(TapControl(screen.CloseButton, "the lottery's Close"));
            yield return StartCoroutine(Until(() => !LotteryScreen.IsOpen && InTheHub(), "World after the Mithril lottery"));
        }

        // The Reshuffle tapped and its question answered Yes.
        IEnumerator Reshuffle(LotteryScreen screen)
        {
            yield return StartCoroutine(TapControl(screen.RerollButton, "the lottery's Reshuffle"));
            yield return StartCoroutine(Answer(LotteryIdleState.kReshuffleBox, 0));
        }
    }
}
