using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's relic errand in Area1 (setting demo.explore 1): the hero walks up to the level's
    // NPC, whose talk's quest topic and the dialog's Accept (taps on them, as a player's) take the
    // relic quest, and the dialog's journal tab and Close leave it; its spots show, and she walks into the respawning spot, which takes its relic
    // into the bag, then into the one-off spot, which hands over a second and goes for good. Each
    // step is a flow line; the offer and each spot's take are photographed. Before the walk into the
    // spots she looks at them on the level's map (LevelMapTour). Out of the spots' zone she looks at
    // the quest on the quests screen (the HUD's Log) and uses its tab strip (QuestsTabsVisit), lights
    // the waymark by the start with the HUD's Use, then walks back to the NPC and drops the quest
    // in the dialog's log tab: its row, Abandon and the box's yes; the relics it counted leave the
    // bag, and the log's Close ends the talk.
    public class ExploreDemoStep : HubDemoWalk
    {
        public const int RelicQuest = 2;
        const string kNpc = "Area1Npc";
        // The respawning spot, then the one-off spot, in walking order.
        static readonly string[] kSpots = { "ExploreGroup_1/Spot_0", "ExploreGroup_1/Spot_2" };
        // The bundle zone the spots lie in: walked out of to the level's start after them, and left
        // behind for longer than its delay, it gives its bundles back.
        const string kSpotsZone = "BossZone";
        // The stone by the start that the HUD's Use lights, looked at from a few steps off.
        const string kWaymark = "Waymark";
        const float kWaymarkReach = 3f;
        // Frames a screen is up before a player's tap on it lands.
        const int kScreenFrames = 30;

        public const string OfferShot = "Explore-offer.png";
        public const string SpotsShot = "Explore-spots.png";
        public const string TakenShot = "Explore-taken.png";
        public const string GoneShot = "Explore-gone.png";
        public const string QuestsShot = "Explore-quests.png";
        public const string TabsShot = "Explore-tabs.png";
        public const string DroppedShot = "Explore-dropped.png";
        public const string WaymarkShot = "Explore-waymark.png";
        // Explore-map-open.png and Explore-map-legend.png.
        public const string MapShot = "Explore-map";

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoExplore, "0") == "1"; }
        }

        int next;
        int screenFrames;
        bool tapping;
        bool shownSpots;
        // The relics in the bag as the walk into the next spot began; -1 before it.
        int stockBefore = -1;
        short relic;
        // The hero held the spots' zone after the spots; she left it and it let her go.
        bool zoneHeld;
        bool zoneLeft;
        // After the zone: the quests screen seen, then the quest dropped at the NPC and the dialog
        // left.
        bool questsSeen;
        bool waymarkLit;
        bool dropped;
        int relicsBeforeDrop;

        protected override bool On { get { return Enabled; } }

        static QuestLog Log { get { return GameApp.Instance.playerData.questLog; } }

        protected override GameObject Target()
        {
            if (!Log.IsActive(RelicQuest) && !Log.IsCompleted(RelicQuest))
                return GameObject.Find(kNpc);
            if (next < kSpots.Length)
                return GameObject.Find(kSpots[next]);
            if (zoneLeft && questsSeen && !waymarkLit)
                return GameObject.Find(kWaymark);
            return zoneLeft && questsSeen && !dropped ? GameObject.Find(kNpc) : GameObject.FindWithTag(TagNames.heroStart);
        }

        protected override string Line
        {
            get
            {
                if (next >= kSpots.Length && zoneLeft && questsSeen && !waymarkLit)
                    return "explore: walking up to the " + kWaymark;
                if (next >= kSpots.Length)
                    return zoneLeft && questsSeen && !dropped ? "explore: walking back to " + kNpc + " to drop the relic quest"
                         : dropped ? "explore: walking away from " + kNpc : "explore: walking out of " + kSpotsZone + " to the start";
                return Log.IsActive(RelicQuest) ? "explore: walking into " + kSpots[next] : "explore: walking to " + kNpc;
            }
        }

        // A spot's zone opens no talk; the NPC's talk is only wanted for the quest.
        protected override bool TalksWith(GameObject target)
        {
            return target.GetComponent<ExploreItem>() == null;
        }

        // From the NPC, whose zone lies between her and the spots, the way leads south out of the
        // zone and west below it, clear of the one-off spot's zone, as a player walks round; the
        // co-op leg's walk to the spot too.
        static readonly Vector3[] kRoundTheNpc = { new Vector3(-6f, 0f, -15.5f), new Vector3(-14f, 0f, -15.5f) };

        public static Vector3[] RoundTheNpc(Vector3 from, Vector3 to)
        {
            return new[] { new Vector3(from.x, from.y, kRoundTheNpc[0].z), kRoundTheNpc[1], to };
        }

        protected override Vector3[] Way(Vector3 from, Vector3 to)
        {
            if (next != 0 || !Log.IsActive(RelicQuest))
                return base.Way(from, to);
            return RoundTheNpc(from, to);
        }

        // A spot is walked into; the NPC is walked up to.
        protected override float Reach(GameObject target)
        {
            if (target.GetComponent<WorldInteraction>() != null)
                return kWaymarkReach;
            return target.GetComponent<ExploreItem>() != null ? PlaceReach : BodyReach;
        }

        protected override bool Busy()
        {
            if (tapping)
                return true;
            if (next >= kSpots.Length)
            {
                WatchTheZoneLeft();
                if (zoneLeft && !questsSeen)
                {
                    questsSeen = true;
                    StartCoroutine(LookAtTheQuests());
                    return true;
                }
                if (questsSeen && !waymarkLit)
                    return LightTheWaymark();
                return false;
            }
            if (!Log.IsActive(RelicQuest))
                return false;
            if (!shownSpots)
            {
                shownSpots = true;
                FlowLog.Write("explore: relic quest taken, spots shown: " + SpotStates());
                Application.CaptureScreenshot(SpotsShot);
                // Then a look at the level's map, the quest's spots on it, before the walk.
                StartCoroutine(LookAtTheMap());
                return true;
            }
            GameObject spot = GameObject.Find(kSpots[next]);
            ExploreItem item = spot == null ? null : spot.GetComponent<ExploreItem>();
            if (stockBefore < 0)
            {
                if (item == null)
                    return false;
                relic = (short)item.targetIds[0];
                stockBefore = Stock();
            }
            // The respawning spot hides its relic; the one-off spot is destroyed.
            bool taken = item == null || item.content == null || !item.content.activeSelf;
            if (!taken)
                return false;
            FlowLog.Write("explore: " + kSpots[next] + (item == null ? " taken and gone" : " taken") + ": relics in the bag " + stockBefore + " -> " + Stock() +
                          ", quest " + RelicQuest + " " + Counter());
            Application.CaptureScreenshot(item == null ? GoneShot : TakenShot);
            stockBefore = -1;
            if (++next >= kSpots.Length)
                FlowLog.Write("explore: the spots walked");
            return true;
        }

        // Walked up to the waymark and looking at it, the HUD shows its Use: a tap lights it. Busy
        // while the tap lands; lit, the walk goes on to the NPC.
        bool LightTheWaymark()
        {
            GameObject mark = GameObject.Find(kWaymark);
            WorldInteraction point = mark == null ? null : mark.GetComponent<WorldInteraction>();
            if (point == null)
                return false;
            if (point.shownWhenUsed != null && point.shownWhenUsed.activeSelf)
            {
                waymarkLit = true;
                Application.CaptureScreenshot(WaymarkShot);
                FlowLog.Write("explore: the " + kWaymark + " lit by the HUD's Use (" + WaymarkShot + ")");
                return true;
            }
            InteractionButtons buttons = FindObjectOfType(typeof(InteractionButtons)) as InteractionButtons;
            Vector2 at;
            if (buttons == null || buttons.useButton == null || !buttons.useButton.activeInHierarchy || !BotScreen.CentreOf(buttons.useButton, out at))
                return false;
            Thumbs.Stop();
            FlowLog.Write("explore: the HUD's Use shown at the " + kWaymark);
            StartCoroutine(TapAt(at));
            return true;
        }

        // Once the hero, who held the spots' zone at the spots, holds it no more, it let her go.
        void WatchTheZoneLeft()
        {
            if (zoneLeft)
                return;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            GameObject zone = GameObject.Find(kSpotsZone);
            if (hero == null || zone == null)
                return;
            if (hero.HasZone(zone))
            {
                zoneHeld = true;
                return;
            }
            if (!zoneHeld)
                return;
            zoneLeft = true;
            FlowLog.Write("explore: " + kSpotsZone + " left behind past its delay, its bundles given back");
        }

        int Stock()
        {
            return GameApp.Instance.playerData.itemBag.CountItems(relic);
        }

        static string Counter()
        {
            QuestState state = Log.FindActive(RelicQuest);
            if (state == null)
                return "not under way";
            foreach (QuestState.Conter counter in state.counters.Values)
                return "counter " + counter.current + "/" + counter.required;
            return "without counters";
        }

        static string SpotStates()
        {
            var text = new System.Text.StringBuilder();
            foreach (string path in kSpots)
            {
                GameObject spot = GameObject.Find(path);
                ExploreItem item = spot == null ? null : spot.GetComponent<ExploreItem>();
                text.Append(path).Append(item != null && item.content != null && item.content.activeSelf ? " shows; " : " hidden; ");
            }
            return text.ToString();
        }

        // The NPC's talk: the quest topic, then the dialog's Accept, each tapped once it is up.
        void LateUpdate()
        {
            if (!On || tapping)
                return;
            if (questsSeen)
            {
                DropTheQuest();
                return;
            }
            Vector2 at;
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            NpcQuestPanel panel = dialog == null || dialog.OfferPanel == null ? null : dialog.OfferPanel.GetComponent<NpcQuestPanel>();
            if (panel != null && panel.acceptButton != null && !Log.IsActive(RelicQuest) && BotScreen.CentreOf(panel.acceptButton, out at))
            {
                if (++screenFrames == kScreenFrames)
                    Application.CaptureScreenshot(OfferShot);
                if (screenFrames < kScreenFrames + 5)
                    return;
                screenFrames = 0;
                FlowLog.Write("explore: accepting the relic quest");
                StartCoroutine(TapAt(at));
                return;
            }
            // Taken, the dialog may stay up on the character's other offers: she leaves it.
            if (dialog != null && Log.IsActive(RelicQuest))
            {
                if (++screenFrames < kScreenFrames || !OfferTalk.JournalCloseTap(out at))
                    return;
                screenFrames = 0;
                FlowLog.Write("explore: leaving the dialog by its journal");
                StartCoroutine(TapAt(at));
                return;
            }
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk == null || talk.topicMenu == null || !talk.topicMenu.activeInHierarchy || Log.IsActive(RelicQuest))
            {
                if (panel == null)
                    screenFrames = 0;
                return;
            }
            if (++screenFrames < kScreenFrames)
                return;
            if (!OfferTalk.TopicAt(talk, NpcTalkScreen.QuestDialog, out at))
                return;
            screenFrames = 0;
            FlowLog.Write("explore: the talk's quest topic");
            StartCoroutine(TapAt(at));
        }

        System.Collections.IEnumerator LookAtTheQuests()
        {
            tapping = true;
            for (int i = 0; i < kScreenFrames; ++i)
                yield return null;
            yield return StartCoroutine(QuestsScreenLook.Run("explore: ", QuestsShot));
            yield return StartCoroutine(QuestsTabsVisit.Run("explore: ", TabsShot));
            tapping = false;
        }

        // Back at the NPC: the talk's quest topic, the dialog's log tab, the relic quest's row, its
        // Abandon and the box's yes; then the log's Close. Each tap once its screen has settled.
        void DropTheQuest()
        {
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            if (dialog == null && NpcTalkScreen.Current == null)
            {
                screenFrames = 0;
                if (!dropped && !Log.IsActive(RelicQuest))
                    DroppedLine();
                return;
            }
            if (++screenFrames < kScreenFrames)
                return;
            QuestLogPanel log = dialog == null || dialog.QuestLogTab == null ? null : dialog.QuestLogTab.GetComponent<QuestLogPanel>();
            GameObject control = null;
            string what = null;
            if (dropped)
            {
                if (log != null)
                {
                    control = log.CloseButton;
                    what = "the log's Close";
                }
            }
            else if (!Log.IsActive(RelicQuest))
            {
                DroppedLine();
                screenFrames = 0;
                return;
            }
            else if (MessageBox.Instance != null && MessageBox.Instance.Current != null)
            {
                MessageBoxPanel box = MessageBox.Instance.Current;
                if (box.MessageId == MessageId.AbandonQuest)
                {
                    control = DefeatDemoStep.ButtonOf(box, 0);
                    what = "the abandon question's yes";
                    relicsBeforeDrop = Stock();
                }
            }
            else if (log != null && !log.gameObject.activeInHierarchy)
            {
                Transform tab = TarneKits.Widgets.WidgetTools.FindChild(dialog.QuestLogTab.transform.parent, kLogTabName);
                control = tab == null ? null : tab.gameObject;
                what = "the dialog's log tab";
            }
            else if (log != null && QuestLogPanel.CurrentQuest != RelicQuest)
            {
                QuestRow row = log.CurrentTab == 0 ? log.Rows[0].Find(r => r != null && r.QuestKey == RelicQuest) : null;
                bool listed = row != null;
                control = listed ? row.gameObject : log.AcceptedTabButton;
                what = listed ? "the relic quest's row" : "the log's under way tab";
            }
            else if (log != null)
            {
                control = log.AbandonButton;
                what = "the log's Abandon";
            }
            else if (NpcTalkScreen.Current != null)
            {
                Vector2 topic;
                if (OfferTalk.TopicAt(NpcTalkScreen.Current, NpcTalkScreen.QuestDialog, out topic))
                {
                    screenFrames = 0;
                    FlowLog.Write("explore: the talk's quest topic, to drop the quest");
                    StartCoroutine(TapAt(topic));
                }
                return;
            }
            Vector2 at;
            if (control == null || !BotScreen.CentreOf(control, out at))
                return;
            screenFrames = 0;
            FlowLog.Write("explore: tapping " + what);
            StartCoroutine(TapAt(at));
        }

        void DroppedLine()
        {
            dropped = true;
            Application.CaptureScreenshot(DroppedShot);
            FlowLog.Write("explore: the relic quest dropped: relics in the bag " + relicsBeforeDrop + " -> " + Stock() + " (" + DroppedShot + ")");
        }

        // The dialog's tab bar: the offers, the log, the journal.
        const string kLogTabName = "Tab1";

        System.Collections.IEnumerator LookAtTheMap()
        {
            tapping = true;
            for (int i = 0; i < kScreenFrames; ++i)
                yield return null;
            yield return StartCoroutine(LevelMapTour.Run(this, MapShot));
            tapping = false;
        }

        System.Collections.IEnumerator TapAt(Vector2 at)
        {
            tapping = true;
            yield return StartCoroutine(BotGestures.Tap(at));
            tapping = false;
        }
    }
}
