using TarneEngine;

namespace TarneGame.Bot
{
    // A quest under way talked about at its giver (setting demo.questtalk, scripts/play's
    // questtalk leg): the hero walks up to the World hub's scout, whose talk's quests topic and the
    // dialog's Accept take her quests. She steps out of the scout's zone to the portal's sign and
    // comes back; in the new talk's dialog the entry under way is tapped and its Talk tapped: the
    // talk about the quest's progress follows, whose page ends it. Last the map stone's map, which
    // marks the stages where her quests under way look, closed by its close-all button. Each step
    // is a flow line; the dialog and the map are photographed.
    public class QuestTalkDemoStep : HubDemoWalk
    {
        const string kSetting = "demo.questtalk";
        const string kScout = "WorldScout";
        // Walked to between the two talks: the scout's zone takes a talk again only after the hero
        // has been out of it.
        const string kAside = "SignPortal";
        const float kAsideReach = 3f;
        const string kStone = "MapStone";
        public const string MapShot = "QuestTalk-map.png";
        const string kLog = "questtalk: ";
        public const string DialogShot = "QuestTalk-dialog.png";
        public const string TalkShot = "QuestTalk-talk.png";

        enum Phase { Offer, Away, Back, Talk, Talked, ToTheMap, MapUp, Done }

        Phase phase;
        int taken;
        // Frames in the field after the Talk, and how many mean no talk followed it.
        int fieldFrames;
        const int kNoTalkFrames = 90;
        int backFrames;
        int visits;
        const int kMostVisits = 3;

        protected override bool On { get { return GameSettings.Get(kSetting, "0") == "1"; } }
        protected override string Line
        {
            get
            {
                return kLog + (phase == Phase.Away ? "walking to the portal's sign" : phase == Phase.ToTheMap ? "walking to the map stone" : "walking to the scout");
            }
        }

        protected override GameObject Target()
        {
            if (phase == Phase.Done)
                return null;
            GameObject scout = GameObject.Find(kScout);
            if (phase == Phase.Offer && NpcTalkScreen.Current == null && ScoutQuestUnderWay(scout, out taken))
            {
                FlowLog.Write(kLog + "the scout's quest " + taken + " taken; stepping out of her zone");
                phase = Phase.Away;
            }
            if (phase == Phase.Away)
            {
                GameObject aside = GameObject.Find(kAside);
                LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
                if (aside == null || hero == null || hero.gameObject == null)
                    return null;
                if (StickWalk.Flat(hero.Position - aside.transform.position).magnitude >= kAsideReach)
                    return aside;
                FlowLog.Write(kLog + "back to the scout with her quest under way");
                phase = Phase.Back;
                backFrames = 0;
            }
            // Her zone may take no talk at the visit after one (it lost the hero's leaving while
            // the talk was up): standing there with none, the hero steps out and comes again.
            if (phase == Phase.Back && !Thumbs.Walking && ++backFrames > kNoTalkFrames && visits < kMostVisits)
            {
                ++visits;
                FlowLog.Write(kLog + "no talk at this visit; stepping out of her zone again");
                phase = Phase.Away;
                return GameObject.Find(kAside);
            }
            if (phase == Phase.Talked && NpcTalkScreen.Current == null)
            {
                FlowLog.Write(kLog + "the talk about quest " + taken + " ended, back in the hub");
                phase = Phase.ToTheMap;
            }
            // A quest with no progress text goes back to the hub with no talk.
            if (phase == Phase.Talk && ++fieldFrames > kNoTalkFrames)
            {
                FlowLog.Write(kLog + "no talk about quest " + taken + "'s progress, back in the hub");
                phase = Phase.ToTheMap;
            }
            // Then the map stone's map, which marks the stage where a quest under way looks.
            if (phase == Phase.MapUp && !WorldMapScreen.IsOpen)
            {
                FlowLog.Write(kLog + "the map closed, back in the hub");
                phase = Phase.Done;
                return null;
            }
            if (phase == Phase.ToTheMap || phase == Phase.MapUp)
                return GameObject.Find(kStone);
            return scout;
        }

        // The first quest the scout gives that the log has under way.
        static bool ScoutQuestUnderWay(GameObject scout, out int id)
        {
            id = 0;
            TriggerZone zone = scout == null ? null : scout.GetComponent<TriggerZone>();
            QuestLog log = GameApp.Instance.playerData.questLog;
            if (zone == null || log == null)
                return false;
            foreach (QuestReference reference in zone.questReferences)
                if ((reference.kind & 1) != 0 && log.IsActive(reference.questId))
                {
                    id = reference.questId;
                    return true;
                }
            return false;
        }

        protected override void UnderAScreen()
        {
            if (phase == Phase.ToTheMap && WorldMapScreen.IsOpen)
            {
                phase = Phase.MapUp;
                mapFrames = 0;
            }
            if (phase == Phase.MapUp)
            {
                // A portal's question first, then the map's shot once it has slid in, then its close.
                MessageBox box = MessageBox.Instance;
                bool asked = box != null && box.Exists() && box.Current != null;
                if (++mapFrames >= kMapFrames && !asked && !mapShot)
                {
                    mapShot = true;
                    var map = (WorldMapScreen)Object.FindObjectOfType(typeof(WorldMapScreen));
                    string marked = "";
                    if (map != null)
                        foreach (MapStageEntry entry in map.StageEntries)
                        {
                            StageEntryLabel label = entry.Entry == null ? null : entry.Entry.GetComponent<StageEntryLabel>();
                            if (label != null && label.BadgeAnchor != null && label.BadgeAnchor.transform.childCount > 0)
                                marked += " " + entry.Record.Level.sceneName + " (" + label.BadgeAnchor.transform.childCount + ")";
                        }
                    Application.CaptureScreenshot(MapShot);
                    FlowLog.Write(kLog + "the map stone's map, quest badges on:" + (marked.Length == 0 ? " none" : marked) + " (" + MapShot + ")");
                    return;
                }
                if (mapFrames > kMapFrames && (asked || mapShot))
                    TapOnce(TheQuestionsNoOrCloseAll);
                return;
            }
            TapOnce(Next);
        }

        int mapFrames;
        bool mapShot;
        const int kMapFrames = 40;

        // The walk up to the stone passes a portal, whose question may stand over the map: the
        // player stays in the hub and says no; then the map's close-all button.
        bool TheQuestionsNoOrCloseAll(out Vector2 at)
        {
            MessageBox box = MessageBox.Instance;
            Transform no = box != null && box.Exists() && box.Current != null ? TarneKits.Widgets.WidgetTools.FindChild(box.Current.transform, "No") : null;
            if (no != null && BotScreen.CentreOf(no.gameObject, out at))
            {
                FlowLog.Write(kLog + "a portal's question over the map, answered no");
                return true;
            }
            if (!CloseAll(out at))
                return false;
            FlowLog.Write(kLog + "the map's close-all button tapped");
            return true;
        }

        // The close-all button on the screen: the last one started may be a closed screen's.
        static bool CloseAll(out Vector2 at)
        {
            at = Vector2.zero;
            foreach (Object o in Object.FindObjectsOfType(typeof(CloseAllButton)))
            {
                var close = (CloseAllButton)o;
                if (close.Button != null && close.Button.activeInHierarchy && BotScreen.CentreOf(close.Button, out at))
                    return true;
            }
            return false;
        }

        static NpcQuestPanel Offers()
        {
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            NpcQuestPanel offers = dialog == null || dialog.OfferPanel == null ? null : dialog.OfferPanel.GetComponent<NpcQuestPanel>();
            return offers != null && offers.gameObject.activeInHierarchy ? offers : null;
        }

        // The first entry of the dialog's list that is under way.
        static NpcQuestListItem UnderWay(NpcQuestPanel offers)
        {
            if (offers.listRoot == null)
                return null;
            foreach (NpcQuestListItem entry in offers.listRoot.GetComponentsInChildren<NpcQuestListItem>())
                if (entry.GetState() == QuestEntryState.InProgress)
                    return entry;
            return null;
        }

        bool Next(out Vector2 at)
        {
            at = Vector2.zero;
            NpcQuestPanel offers = Offers();
            switch (phase)
            {
                case Phase.Offer:
                    return OfferTalk.NextTap(out at);
                case Phase.Back:
                {
                    // The talk's page and quests topic first, then the dialog's list.
                    if (offers == null)
                        return OfferTalk.NextTap(out at);
                    NpcQuestListItem entry = UnderWay(offers);
                    if (entry == null)
                        return false;
                    if (offers.selectedId != entry.GetQuestId())
                    {
                        FlowLog.Write(kLog + "quest " + entry.GetQuestId() + "'s entry tapped");
                        return BotScreen.CentreOf(entry.gameObject, out at);
                    }
                    if (offers.talkButton == null || !offers.talkButton.activeInHierarchy || !BotScreen.CentreOf(offers.talkButton, out at))
                        return false;
                    taken = entry.GetQuestId();
                    Application.CaptureScreenshot(DialogShot);
                    FlowLog.Write(kLog + "quest " + taken + " selected, under way: its Talk tapped (" + DialogShot + ")");
                    phase = Phase.Talk;
                    return true;
                }
                case Phase.Talk:
                case Phase.Talked:
                {
                    NpcTalkScreen talk = NpcTalkScreen.Current;
                    if (talk == null)
                        return false;
                    if (phase == Phase.Talk)
                    {
                        // Its page over the shaded hub is photographed before the tap that turns it.
                        bool page = talk.dialogPanel != null && talk.dialogPanel.activeInHierarchy;
                        FlowLog.Write(kLog + "the talk about its progress: " + (string.IsNullOrEmpty(NpcTalkScreen.DialogText) ? "no text" : "\"" + NpcTalkScreen.DialogText + "\"") +
                                      (page ? " (" + TalkShot + ")" : ""));
                        phase = Phase.Talked;
                        if (page)
                        {
                            Application.CaptureScreenshot(TalkShot);
                            return false;
                        }
                    }
                    return OfferTalk.LeaveTap(talk, out at);
                }
                default:
                    return false;
            }
        }
    }
}
