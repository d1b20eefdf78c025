using TarneEngine;

namespace TarneGame.Bot
{
    // The scout's search errand (setting demo.search 1), in the World hub and Area1: the hero walks
    // up to the scout, whose talk's quest topic, the search quest's row and Accept take it, and the
    // dialog's journal and Close leave the others on offer; the hub's portal takes her to Area1,
    // where she walks up to each spot of the quest, looks at it and taps the HUD's Use, which
    // searches it: the first turns up nothing, the second the relic. The quest met, the scout's
    // cache beside the spots shows the HUD's Take, which she taps for its medal. Back through the level's
    // portal to the hub, the scout's talk, the quest's row and Complete hand it in, and a tap on the
    // reward closes it. Each step is a flow line; the spots and the hand-in are photographed.
    public class SearchDemoStep : HubDemoWalk
    {
        public const int SearchQuestId = 8;
        const string kScout = "WorldScout";
        const string kHubPortal = "Portal";
        const string kLevelPortal = "WorldPortal";
        const string kLog = "search: ";
        static readonly string[] kSpots = { "SearchSpot_0", "SearchSpot_1" };
        // Holds an item to take once the quest is met.
        const string kCache = "ScoutCache";
        // Metres from a spot at which the walk ends: within the HUD's use probe from the camera.
        const float kSpotReach = 2.5f;
        // Frames a searched spot is left to show its dig before the shot and the next walk.
        const int kSettleFrames = 60;

        public const string SpotShot = "Search-spot.png";
        public const string FoundShot = "Search-found.png";
        public const string RewardShot = "Search-reward.png";
        public const string CacheShot = "Search-cache.png";

        bool tapping;
        int settled;
        // Frames at a spot without the HUD's Use, past which the leg says it cannot go on.
        const int kWaitFrames = 600;
        int waited;
        bool told;

        protected override bool On { get { return GameSettings.Get(GameLiterals.Settings.DemoSearch, "0") == "1"; } }

        static QuestLog Log { get { return GameApp.Instance.playerData.questLog; } }

        static bool InHub { get { return GameObject.Find(kScout) != null; } }

        static GameObject NextSpot()
        {
            foreach (string name in kSpots)
            {
                GameObject spot = GameObject.Find(name);
                WorldInteraction point = spot == null ? null : spot.GetComponent<WorldInteraction>();
                if (point != null && !point.Used)
                    return spot;
            }
            return null;
        }

        protected override GameObject Target()
        {
            if (Log.IsCompleted(SearchQuestId))
            {
                if (!told)
                {
                    told = true;
                    FlowLog.Write(kLog + "quest " + SearchQuestId + " handed in; relics in the bag " + Relics());
                }
                return null;
            }
            if (!Log.IsActive(SearchQuestId))
                return InHub ? GameObject.Find(kScout) : null;
            if (!Log.IsActiveAndMet(SearchQuestId))
                return InHub ? GameObject.Find(kHubPortal) : NextSpot();
            if (!InHub && CacheHolds())
                return GameObject.Find(kCache);
            return GameObject.Find(InHub ? kScout : kLevelPortal);
        }

        // The cache's item (its field: the bot reads, the HUD asks), 0 without the cache.
        static int CacheItem()
        {
            GameObject cache = GameObject.Find(kCache);
            WorldInteraction point = cache == null ? null : cache.GetComponent<WorldInteraction>();
            return point == null ? 0 : point.itemId;
        }

        static bool CacheHolds()
        {
            int item = CacheItem();
            return item != 0 && GameApp.Instance.playerData.itemBag.CountItems(item) == 0;
        }

        protected override string Line
        {
            get
            {
                GameObject target = Target();
                return kLog + "walking to " + (target == null ? "nowhere" : target.name);
            }
        }

        protected override float Reach(GameObject target)
        {
            return target.GetComponent<WorldInteraction>() != null ? kSpotReach : base.Reach(target);
        }

        static int Relics()
        {
            var quest = QuestManager.Instance.Get(SearchQuestId) as SearchQuest;
            return quest == null || quest.targets.Count == 0 ? 0 : GameApp.Instance.playerData.itemBag.CountItems(quest.targets[0].itemId);
        }

        // The quest's spots and whether each is marked searched.
        static string Points()
        {
            var quest = QuestManager.Instance.Get(SearchQuestId) as SearchQuest;
            if (quest == null || quest.targets.Count == 0)
                return "none";
            var text = new System.Text.StringBuilder();
            foreach (PointEntry entry in quest.targets[0].points.entries)
                text.Append(text.Length > 0 ? ", " : "").Append(entry.point.x + ":" + entry.point.y + (entry.value != 0 ? " searched" : " not searched"));
            return text.ToString();
        }

        // At a spot: the look turned on it, then the HUD's Use tapped once it shows; searched, a
        // moment for its dig to show, a line and a shot.
        protected override bool Busy()
        {
            if (tapping)
                return true;
            if (InHub || !Log.IsActive(SearchQuestId))
                return false;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (hero == null || hero.gameObject == null)
                return false;
            if (searched == null && Log.IsActiveAndMet(SearchQuestId))
                return AtCache(hero);
            GameObject spot = LastSpot();
            if (spot == null)
                return false;
            WorldInteraction point = spot.GetComponent<WorldInteraction>();
            if (point.Used)
            {
                if (++settled < kSettleFrames)
                    return true;
                settled = 0;
                searched = null;
                bool found = Log.IsActiveAndMet(SearchQuestId);
                Application.CaptureScreenshot(found ? FoundShot : SpotShot);
                FlowLog.Write(kLog + spot.name + " searched by the HUD's Use: relics in the bag " + Relics() + ", points " + Points()
                              + ", quest " + SearchQuestId + (found ? " met" : " under way") + " (" + (found ? FoundShot : SpotShot) + ")");
                return true;
            }
            if (!Near(spot, hero))
                return false;
            if (TapShownButton(spot, hero, false))
                searched = spot;
            return true;
        }

        bool Near(GameObject target, LocalHero hero)
        {
            return !Thumbs.Walking && StickWalk.Flat(target.transform.position - hero.Position).magnitude <= kSpotReach + 0.5f;
        }

        // At a spot or the cache: the look turned on it, then the HUD's Use (or Take) tapped once it
        // shows, a failure line each kWaitFrames it does not. True once the tap is under way.
        bool TapShownButton(GameObject target, LocalHero hero, bool take)
        {
            string name = take ? "Take" : "Use";
            if (++waited > kWaitFrames)
            {
                waited = 0;
                FlowLog.Write(kLog + "failed: no " + name + " at " + target.name + " after " + kWaitFrames + " frames, "
                              + StickWalk.Flat(target.transform.position - hero.Position).magnitude.ToString("0.0") + " m off, the HUD near "
                              + (UserStateHUD.Instance.NearbyObject == null ? "nothing" : UserStateHUD.Instance.NearbyObject.name));
            }
            if (!PropsDemoStep.Facing(Thumbs, target, hero))
                return false;
            InteractionButtons buttons = FindObjectOfType(typeof(InteractionButtons)) as InteractionButtons;
            GameObject button = buttons == null ? null : take ? buttons.takeButton : buttons.useButton;
            Vector2 at;
            if (button == null || !BotScreen.CentreOf(button, out at))
                return false;
            waited = 0;
            Thumbs.Stop();
            FlowLog.Write(kLog + "the HUD's " + name + " shown at " + target.name);
            StartCoroutine(TapAt(at));
            return true;
        }

        bool cacheTapped;
        bool cacheTold;

        // At the cache, the quest met: the look turned on it, then the HUD's Take tapped once it
        // shows; the item in the bag, a line and a shot.
        bool AtCache(LocalHero hero)
        {
            if (cacheTapped && !cacheTold && !CacheHolds())
            {
                cacheTold = true;
                Application.CaptureScreenshot(CacheShot);
                FlowLog.Write(kLog + kCache + " emptied by the HUD's Take: item " + CacheItem() + " in the bag "
                              + GameApp.Instance.playerData.itemBag.CountItems(CacheItem()) + " (" + CacheShot + ")");
                return true;
            }
            GameObject cache = GameObject.Find(kCache);
            if (cache == null || !CacheHolds() || !Near(cache, hero))
                return false;
            if (TapShownButton(cache, hero, true))
                cacheTapped = true;
            return true;
        }

        // The spot being searched, until its line is written; else the one walked to.
        GameObject searched;

        GameObject LastSpot()
        {
            return searched != null ? searched : NextSpot();
        }

        System.Collections.IEnumerator TapAt(Vector2 at)
        {
            tapping = true;
            yield return StartCoroutine(BotGestures.Tap(at));
            tapping = false;
        }

        protected override void UnderAScreen()
        {
            TapOnce(Next);
        }

        // The scout's talk and dialog, tapped through as a player does: her quest topic, the search
        // quest's row, its Accept or Complete, the reward's tap; the journal's way out otherwise.
        bool Next(out Vector2 at)
        {
            at = Vector2.zero;
            bool wanted = !Log.IsActive(SearchQuestId) && !Log.IsCompleted(SearchQuestId) || Log.IsActiveAndMet(SearchQuestId);
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk != null)
            {
                if (wanted && OfferTalk.TopicAt(talk, NpcTalkScreen.QuestDialog, out at))
                {
                    FlowLog.Write(kLog + "the scout's quest topic");
                    return true;
                }
                return OfferTalk.LeaveTap(talk, out at);
            }
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            if (dialog == null)
                return false;
            RewardSummaryPopup popup = dialog.Popup;
            if (popup != null && popup.gameObject.activeInHierarchy)
            {
                Application.CaptureScreenshot(RewardShot);
                FlowLog.Write(kLog + "the reward tapped away (" + RewardShot + ")");
                at = BotInput.Canvas(kRewardTap.x, kRewardTap.y);
                return true;
            }
            NpcQuestPanel offers = dialog.OfferPanel == null ? null : dialog.OfferPanel.GetComponent<NpcQuestPanel>();
            NpcQuestListItem entry = offers == null || !offers.gameObject.activeInHierarchy ? null : Row(offers);
            if (wanted && entry != null && entry.GetState() != QuestEntryState.InProgress)
            {
                if (offers.selectedId != SearchQuestId)
                {
                    FlowLog.Write(kLog + "the search quest's row");
                    return BotScreen.CentreOf(entry.gameObject, out at);
                }
                bool accept = entry.GetState() == QuestEntryState.Acceptable;
                FlowLog.Write(kLog + (accept ? "its Accept" : "its Complete"));
                return BotScreen.CentreOf(accept ? offers.acceptButton : offers.completeButton, out at);
            }
            if (!OfferTalk.JournalCloseTap(out at))
                return false;
            FlowLog.Write(kLog + "leaving the dialog by its journal");
            return true;
        }

        static NpcQuestListItem Row(NpcQuestPanel offers)
        {
            if (offers.listRoot == null)
                return null;
            foreach (NpcQuestListItem entry in offers.listRoot.GetComponentsInChildren<NpcQuestListItem>())
                if (entry.GetQuestId() == SearchQuestId)
                    return entry;
            return null;
        }

        // The reward's panel stands in the canvas's upper middle.
        static readonly Vector2 kRewardTap = new Vector2(480f, 200f);
    }
}
