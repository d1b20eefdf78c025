using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's walk along the World hub's south props (setting demo.props 1): at each prop's stand
    // the look finger turns the view onto the prop and a tap on it uses it, as a player's finger
    // does; the signal lamp is tapped again once it shines, to put it out. The talk page the notice
    // board opens is left by the walk's own tap on it (HubDemoWalk); the video screen the kiosk
    // opens and the world map the map table opens are closed by a tap on their Close, the co-op
    // lobby the co-op board opens is left by its Back. Each use is a flow line.
    public class PropsDemoStep : HubDemoWalk
    {
        // Prop, then its stand, in walking order.
        static readonly string[] kProps = { "VideoKiosk", "NoticeBoard", "SignalLamp", "QuestShrine", "SealedShrine", "MapTable", "CoopBoard" };
        const string kStandSuffix = "Stand";
        const string kLamp = "SignalLamp";
        const string kNotice = "NoticeBoard";
        const string kKiosk = "VideoKiosk";
        // Kiosk taps: the first and second game's trailers, then the video the networks play once
        // both games are offered for the day.
        const int kKioskTaps = 3;
        const string kLampLight = "Light";
        // Metres from a stand at which the hero counts as standing there (the walk ends 2 m short).
        const float kAtStand = 2.5f;
        // Game seconds a use is given before the walk goes on: the lamp's warm-up (3 s) and the
        // shrines' answer (2 s) with room to spare.
        const float kUseSeconds = 5f;
        // Degrees of view below the horizon onto a prop a few metres ahead.
        const float kPitchDown = -12f;
        // Frames a screen is up before a player's tap on it lands.
        const int kScreenFrames = 30;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoProps, "0") == "1"; }
        }

        public const string NoticeShot = "Props-notice.png";
        public const string LampShot = "Props-lamp.png";
        public const string MapShot = "Props-map.png";
        public const string VideoShot = "Props-video.png";
        public const string LobbyShot = "Props-lobby.png";
        public const string InstallShot = "Props-install.png";
        public const string OffersShot = "Props-offers.png";
        public const string KioskShot = "Props-kiosk.png";
        // Seconds of the wall clock the trailer's reward and its prompt are awaited (the screen's
        // 15 s of the local clock, with room to spare).
        const float kTrailerWait = 40f;
        // 0 before the trailer, 1 while it is awaited, 2 once done; again for each opening.
        int trailerState;
        float trailerAt;
        int kioskTaps;
        // The offers popup the HUD's offers button opens once the props are walked: 0 the button
        // to tap, 1-3 its more-games, offer-wall and close buttons to tap, 4 done.
        int offersStep;
        int offersFrames;
        // Set once the popup's block of the props is told, until its end is.
        bool propsBlockTold;
        const string kPortalBeacon = "Portal/Beacon";
        const string kPortalSpark = "Portal/Spark";
        bool beaconTold;
        const string kArrivalGlow = "HeroStart/ArrivalGlow";
        bool glowShownTold;
        bool glowTold;
        const string kKioskScreen = "VideoKiosk/Screen";
        bool screenTold;
        const string kLantern = "Lantern";
        GameObject lantern;
        bool lanternTold;
        const string kGunsmithSign = "GunsmithSign";
        const int kSignKicks = 3;
        int signKicks;
        bool signPlaying;

        int next;
        int noticeFrames;
        int videoFrames;
        int lobbyFrames;
        bool mapSeen;
        float usedAt = -1f;
        bool lampOut;
        int mapFrames;
        bool tapping;

        protected override bool On { get { return Enabled; } }

        protected override GameObject Target()
        {
            return next < kProps.Length ? GameObject.Find(kProps[next] + kStandSuffix) : null;
        }

        protected override string Line
        {
            get { return next < kProps.Length ? "world: walking to the " + kProps[next] : "world: the props walked"; }
        }

        // The stand walked to is a place, not a body.
        protected override float Reach(GameObject target)
        {
            return PlaceReach;
        }

        protected override bool Busy()
        {
            if (next >= kProps.Length || Thumbs.Walking || tapping)
                return tapping;
            // The video screen holds the walk until it is closed.
            if (Object.FindObjectOfType(typeof(CrossPromotionScreen)) != null)
                return true;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            GameObject stand = Target();
            GameObject prop = GameObject.Find(kProps[next]);
            if (hero == null || stand == null || prop == null || StickWalk.Flat(stand.transform.position - hero.Position).magnitude > kAtStand)
                return false;
            if (usedAt >= 0f)
            {
                if (prop.name == kLamp && !lampOut && Lit(prop))
                {
                    lampOut = true;
                    Application.CaptureScreenshot(LampShot);
                    FlowLog.Write("world: the signal lamp tapped again, to put it out");
                    StartCoroutine(TapOn(prop));
                    return true;
                }
                if (Time.time - usedAt < kUseSeconds)
                    return true;
                if (prop.name == kKiosk && ++kioskTaps < kKioskTaps)
                {
                    usedAt = Time.time;
                    FlowLog.Write("world: the video kiosk tapped again");
                    StartCoroutine(TapOn(prop));
                    return true;
                }
                usedAt = -1f;
                if (++next == kProps.Length)
                    FlowLog.Write("world: the props walked");
                return false;
            }
            if (!Facing(Thumbs, prop, hero))
                return true;
            usedAt = Time.time;
            StartCoroutine(TapOn(prop));
            return true;
        }

        static bool Lit(GameObject lamp)
        {
            Transform light = lamp.transform.Find(kLampLight);
            return light != null && light.gameObject.activeSelf;
        }

        // Turns the view onto the prop by the look finger; true once it is there.
        internal static bool Facing(StickWalk thumbs, GameObject prop, LocalHero hero)
        {
            HeroCamera view = (HeroCamera)Object.FindObjectOfType(typeof(HeroCamera));
            if (view == null)
                return true;
            Vector3 heading = StickWalk.Flat(prop.transform.position - hero.Position);
            float yaw = Mathf.Atan2(heading.x, heading.z) * Mathf.Rad2Deg;
            float pitch = Mathf.Clamp(kPitchDown, view.pitchMin, view.pitchMax);
            return thumbs.Aim(Mathf.DeltaAngle(view.yaw, yaw), pitch - view.pitch);
        }

        System.Collections.IEnumerator TapOn(GameObject prop)
        {
            tapping = true;
            // The look finger lifts before the tap, as a player's does.
            yield return null;
            Vector2 at;
            if (BotScreen.CentreOf(prop, out at))
            {
                if (prop.name == kKiosk && kioskTaps == 0)
                {
                    Application.CaptureScreenshot(KioskShot);
                    FlowLog.Write("world: the video kiosk in view, its screen flipping (" + KioskShot + ")");
                }
                FlowLog.Write("world: tapping the " + prop.name);
                yield return StartCoroutine(BotGestures.Tap(at));
            }
            else
                FlowLog.Write("world: the " + prop.name + " is not in view");
            tapping = false;
        }

        // The notice's page is photographed while it shows; the video screen, the co-op lobby and
        // the world map a prop opened are left by a tap once they are up.
        void LateUpdate()
        {
            if (!On)
                return;
            TellBeacon();
            TellGlow();
            TellKioskScreen();
            TellLantern();
            TellSign();
            CrossPromotionScreen video = (CrossPromotionScreen)Object.FindObjectOfType(typeof(CrossPromotionScreen));
            Vector2 close;
            if (video == null)
                trailerState = 0;
            if (video != null && !tapping && WatchTrailer(video))
                return;
            if (next == kProps.Length && !tapping && Offers())
                return;
            if (video != null && !tapping && BotScreen.CentreOf(video.CloseButton, out close) && ++videoFrames >= kScreenFrames)
            {
                videoFrames = 0;
                FlowLog.Write("world: closing the video screen");
                Application.CaptureScreenshot(VideoShot);
                StartCoroutine(TapClose(close));
                return;
            }
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk != null && talk.dialogPanel != null && talk.dialogPanel.activeInHierarchy && kProps[next] == kNotice && noticeFrames >= 0 &&
                ++noticeFrames == kScreenFrames / 2)
            {
                noticeFrames = -1;
                FlowLog.Write("world: the notice board's page shows");
                Application.CaptureScreenshot(NoticeShot);
            }
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            GameObject leave = lobby == null || lobby.roomList == null ? null : lobby.roomList.backButton;
            if (leave != null && !tapping && !ScreenWait.IsShown && BotScreen.CentreOf(leave, out close) && ++lobbyFrames >= kScreenFrames)
            {
                lobbyFrames = 0;
                FlowLog.Write("world: leaving the co-op lobby");
                Application.CaptureScreenshot(LobbyShot);
                StartCoroutine(TapClose(close));
                return;
            }
            // The map table opens the map's scene directly: the map stone's open flag stays down.
            WorldMapScreen map = (WorldMapScreen)Object.FindObjectOfType(typeof(WorldMapScreen));
            if (map == null && mapSeen)
            {
                mapSeen = false;
                LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
                FlowLog.Write("world: the world map closed, the hero's controls " +
                              (hero != null && hero.controller != null && hero.controller.paused ? "still held" : "free"));
            }
            if (map == null || tapping)
            {
                mapFrames = 0;
                return;
            }
            mapSeen = true;
            Vector2 at;
            if (++mapFrames < kScreenFrames || !BotScreen.CentreOf(map.CloseButton, out at))
                return;
            mapFrames = 0;
            FlowLog.Write("world: closing the world map");
            Application.CaptureScreenshot(MapShot);
            StartCoroutine(TapClose(at));
        }

        // The first time the video screen is up: its first game's trailer is tapped, and once the
        // store-page prompt follows it (the service's ads switched on), its Install is tapped. True
        // while the trailer's turn holds the screen.
        bool WatchTrailer(CrossPromotionScreen video)
        {
            Vector2 at;
            if (trailerState == 0)
            {
                if (++videoFrames < kScreenFrames)
                    return true;
                // A game offered today shows no trailer button.
                bool first = BotScreen.CentreOf(video.FirstTrailerButton, out at);
                if (!first && !BotScreen.CentreOf(video.SecondTrailerButton, out at))
                {
                    trailerState = 2;
                    FlowLog.Write("world: no trailer to watch");
                    return false;
                }
                videoFrames = 0;
                trailerState = 1;
                trailerAt = Time.realtimeSinceStartup;
                FlowLog.Write("world: watching the " + (first ? "first" : "second") + " game's trailer");
                Application.CaptureScreenshot(VideoShot);
                StartCoroutine(TapClose(at));
                return true;
            }
            if (trailerState != 1)
                return false;
            InstallPrompt prompt = video.Prompt;
            if (prompt != null && prompt.gameObject.activeSelf)
            {
                if (++videoFrames < kScreenFrames || !BotScreen.CentreOf(prompt.InstallButton, out at))
                    return true;
                videoFrames = 0;
                trailerState = 2;
                FlowLog.Write("world: the install prompt shows; tapping its Install");
                Application.CaptureScreenshot(InstallShot);
                StartCoroutine(TapClose(at));
                return true;
            }
            if (Time.realtimeSinceStartup - trailerAt < kTrailerWait)
                return true;
            trailerState = 2;
            FlowLog.Write("world: no install prompt after the trailer");
            return false;
        }

        // The HUD's offers button, shown while the service allows ads, then the popup's more-games,
        // offer-wall and close buttons, each once the popup has been up a moment. True while a
        // step waits.
        bool Offers()
        {
            if (offersStep >= 4)
            {
                if (propsBlockTold && OffersPopup.Current == null)
                {
                    propsBlockTold = false;
                    FlowLog.Write("world: the offers popup closed, the hub's props " + PropsState());
                }
                return false;
            }
            Vector2 at;
            if (offersStep == 0)
            {
                var button = (OffersButton)Object.FindObjectOfType(typeof(OffersButton));
                if (button == null || !BotScreen.CentreOf(button.gameObject, out at))
                {
                    offersStep = 4;
                    FlowLog.Write("world: no offers button");
                    return false;
                }
                offersStep = 1;
                offersFrames = 0;
                FlowLog.Write("world: tapping the offers button");
                StartCoroutine(TapClose(at));
                return true;
            }
            var popup = (OffersPopup)Object.FindObjectOfType(typeof(OffersPopup));
            if (popup == null)
            {
                if (++offersFrames > 4 * kScreenFrames)
                {
                    FlowLog.Write("world: no offers popup");
                    offersStep = 4;
                }
                return offersStep < 4;
            }
            if (++offersFrames < kScreenFrames)
                return true;
            GameObject target = offersStep == 1 ? popup.MoreGamesButton : offersStep == 2 ? popup.OfferWallButton : popup.CloseButton;
            if (!BotScreen.CentreOf(target, out at))
            {
                FlowLog.Write("world: the offers popup has no " + (target == null ? "button" : target.name));
                target = popup.CloseButton;
                offersStep = 3;
                if (!BotScreen.CentreOf(target, out at))
                {
                    offersStep = 4;
                    return false;
                }
            }
            if (offersStep == 1)
            {
                Application.CaptureScreenshot(OffersShot);
                propsBlockTold = true;
                FlowLog.Write("world: the offers popup is up, the hub's props " + PropsState());
            }
            FlowLog.Write("world: tapping the offers popup's " + target.name);
            offersFrames = 0;
            ++offersStep;
            StartCoroutine(TapClose(at));
            return true;
        }

        // The Area1 portal's beacon lights a moment after the hub opens; its spark has risen to it.
        void TellBeacon()
        {
            if (beaconTold)
                return;
            GameObject beacon = GameObject.Find(kPortalBeacon);
            GameObject spark = GameObject.Find(kPortalSpark);
            if (beacon == null || spark == null)
                return;
            beaconTold = true;
            float apart = Vector3.Distance(beacon.transform.position, spark.transform.position);
            FlowLog.Write("world: the Area1 portal's beacon lit, its spark " + (apart < 1f ? "risen into it" : apart.ToString("0.0") + " m below it"));
        }

        // The glow under the hero's arrival shows as she arrives, then fades away by itself.
        void TellGlow()
        {
            if (glowTold)
                return;
            GameObject glow = GameObject.Find(kArrivalGlow);
            MaterialFader fader = glow != null ? glow.GetComponent<MaterialFader>() : null;
            if (fader != null && fader.shown && !glowShownTold)
            {
                glowShownTold = true;
                FlowLog.Write("world: the arrival glow shows at the hero's start, at " + fader.value.ToString("0.00"));
            }
            if (fader == null || fader.shown)
                return;
            glowTold = true;
            FlowLog.Write("world: the arrival glow at the hero's start faded out");
        }

        // The video kiosk's screen flips through its pictures by itself.
        void TellKioskScreen()
        {
            if (screenTold)
                return;
            GameObject screen = GameObject.Find(kKioskScreen);
            TextureFlipbook book = screen != null ? screen.GetComponent<TextureFlipbook>() : null;
            if (book == null || book.frames == null || book.index == 0)
                return;
            screenTold = true;
            Texture shown = screen.renderer.material.GetTexture(book.textureProperty);
            FlowLog.Write("world: the video kiosk's screen flips through its " + book.frames.Length + " pictures, now " + (shown != null ? shown.name : "none"));
        }

        // The pond's lantern rises to its end point and goes out there.
        void TellLantern()
        {
            if (lanternTold)
                return;
            if (lantern == null)
            {
                lantern = GameObject.Find(kLantern);
                return;
            }
            if (lantern.activeSelf)
                return;
            lanternTold = true;
            StraightMover mover = lantern.GetComponent<StraightMover>();
            FlowLog.Write("world: the pond's lantern rose " + (mover != null && Vector3.Distance(lantern.transform.position, mover.EndPoint) < 1f ? "to its height" : "short of its height") + " and went out");
        }

        // The gunsmith's sign replays its scatter gun's kick by itself: a few kicks are counted.
        void TellSign()
        {
            if (signKicks >= kSignKicks)
                return;
            GameObject sign = GameObject.Find(kGunsmithSign);
            Animation clips = sign == null ? null : sign.GetComponent<Animation>();
            bool playing = clips != null && clips.IsPlaying(GameLiterals.Weapons.ScatterFireClip);
            if (playing && !signPlaying && ++signKicks == kSignKicks)
                FlowLog.Write("world: the gunsmith's sign kicked " + kSignKicks + " times by itself");
            signPlaying = playing;
        }

        // Whether a tap through a screen could reach the hub's props: the prop their row is, and
        // the collider of the first of them.
        static string PropsState()
        {
            InteractiveProp row = InteractiveProp.Current;
            GameObject first = GameObject.Find(kProps[0]);
            Collider part = first != null ? first.collider : null;
            if (row == null || part == null)
                return "are not the scene's interactive prop";
            return part.enabled ? "take taps (" + row.name + " unblocked)" : "are blocked (" + row.name + "'s colliders off)";
        }

        System.Collections.IEnumerator TapClose(Vector2 at)
        {
            tapping = true;
            yield return StartCoroutine(BotGestures.Tap(at));
            tapping = false;
        }
    }
}
