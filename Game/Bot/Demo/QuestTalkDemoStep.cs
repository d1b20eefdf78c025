using TarneEngine;

namespace TarneGame.Bot
{
    // A quest under way talked about at its giver (setting demo.questtalk, scripts/play's
    // questtalk leg): the hero walks up to the World hub's scout, whose talk's quests topic and the
    // dialog's Accept take her quests. She steps out of the scout's zone to the portal's sign and
    // comes back; in the new talk's dialog the entry under way is tapped and its Talk tapped: the
    // talk about the quest's progress follows, whose page ends it. Each step is a flow line; the
    // dialog is photographed.
    public class QuestTalkDemoStep : HubDemoWalk
    {
        const string kSetting = "demo.questtalk";
        const string kScout = "WorldScout";
        // Walked to between the two talks: the scout's zone takes a talk again only after the hero
        // has been out of it.
        const string kAside = "SignPortal";
        const float kAsideReach = 3f;
        const string kLog = "questtalk: ";
        public const string DialogShot = "QuestTalk-dialog.png";

        enum Phase { Offer, Away, Back, Talk, Talked, Done }

        Phase phase;
        int taken;
        // Frames in the field after the Talk, and how many mean no talk followed it.
        int fieldFrames;
        const int kNoTalkFrames = 90;
        int backFrames;
        int visits;
        const int kMostVisits = 3;

        protected override bool On { get { return GameSettings.Get(kSetting, "0") == "1"; } }
        protected override string Line { get { return kLog + (phase == Phase.Away ? "walking to the portal's sign" : "walking to the scout"); } }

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
                phase = Phase.Done;
                return null;
            }
            // A quest with no progress text goes back to the hub with no talk.
            if (phase == Phase.Talk && ++fieldFrames > kNoTalkFrames)
            {
                FlowLog.Write(kLog + "no talk about quest " + taken + "'s progress, back in the hub");
                phase = Phase.Done;
                return null;
            }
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
            TapOnce(Next);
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
                        FlowLog.Write(kLog + "the talk about its progress: " + (string.IsNullOrEmpty(NpcTalkScreen.DialogText) ? "no text" : "\"" + NpcTalkScreen.DialogText + "\""));
                        phase = Phase.Talked;
                    }
                    return OfferTalk.LeaveTap(talk, out at);
                }
                default:
                    return false;
            }
        }
    }
}
