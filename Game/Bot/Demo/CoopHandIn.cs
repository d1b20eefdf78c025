using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op leg's hand-in (after the chest): with the relic found at the explore spot, the
    // farmer's relic quest waits for him. The hero walks to him, and his talk is gone through by
    // taps as a player does: the quests topic, the quest's Complete, the reward's pop-up. Online the
    // hand-in is told to the room (153), and the experience it pays may raise her level, which the
    // room hears of too (189).
    static class CoopHandIn
    {
        const float TimeoutSeconds = 40f;
        // The farmer's quest whose relic the explore spot gave.
        const int RelicQuest = 2;
        // Frames a screen of the talk is up before her tap lands on it.
        const int TapFrames = 30;
        const string Farmer = "Area1Npc";

        static void Tell(string line)
        {
            FlowLog.Write("co-op: " + line);
        }

        static bool InTalk()
        {
            return NpcTalkScreen.Current != null || NpcDialogScreen.Instance != null;
        }

        // The hand-in's next tap: the reward's pop-up, the quest's Complete, the talk's page or its
        // quests topic; false while none of them is up.
        static bool HandInTap(out Vector2 at)
        {
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            RewardSummaryPopup popup = dialog == null ? null : dialog.Popup;
            if (popup != null && popup.gameObject.activeInHierarchy)
                return BotScreen.CentreOf(popup.gameObject, out at);
            NpcQuestPanel panel = dialog == null || dialog.OfferPanel == null ? null : dialog.OfferPanel.GetComponent<NpcQuestPanel>();
            // The panel opens on the quest to hand in: the completable ones come first.
            if (panel != null && panel.gameObject.activeInHierarchy && panel.completeButton != null && panel.completeButton.activeInHierarchy)
                return BotScreen.CentreOf(panel.completeButton, out at);
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk != null)
            {
                NpcDialogPanel page = talk.dialogPanel == null ? null : talk.dialogPanel.GetComponent<NpcDialogPanel>();
                if (page != null && talk.dialogPanel.activeInHierarchy && BotScreen.CentreOf(page.backdrop, out at))
                    return true;
                if (OfferTalk.TopicAt(talk, NpcTalkScreen.QuestDialog, out at))
                    return true;
            }
            at = Vector2.zero;
            return false;
        }

        // The way out once it is handed in: the talk's page or its way back, or the journal's Close.
        static bool LeaveTap(out Vector2 at)
        {
            NpcTalkScreen talk = NpcTalkScreen.Current;
            at = Vector2.zero;
            return talk != null && OfferTalk.LeaveTap(talk, out at) || OfferTalk.JournalCloseTap(out at);
        }

        static IEnumerator TapWhile(System.Func<bool> going, bool leaving, float since)
        {
            while (going() && Time.realtimeSinceStartup - since <= TimeoutSeconds)
            {
                for (int i = 0; i < TapFrames; ++i)
                    yield return null;
                Vector2 at;
                if (leaving ? LeaveTap(out at) : HandInTap(out at))
                {
                    IEnumerator tap = BotGestures.Tap(at);
                    while (tap.MoveNext())
                        yield return tap.Current;
                }
                yield return null;
            }
        }

        // done is told null, or why the hand-in failed.
        internal static IEnumerator HandIn(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            if (!log.IsActiveAndMet(RelicQuest))
            {
                Tell("the relic quest " + RelicQuest + " is " + (log.IsCompleted(RelicQuest) ? "done already" : log.IsActive(RelicQuest) ? "not met" : "not under way")
                     + ": nothing to hand in");
                done(null);
                yield break;
            }
            GameObject farmer = GameObject.Find(Farmer);
            if (farmer == null)
            {
                done("no " + Farmer + " to hand the relic quest in to");
                yield break;
            }
            int level = GameApp.Instance.playerData.record.level;
            float since = Time.realtimeSinceStartup;
            Tell("walking to " + farmer.name + " to hand the relic quest " + RelicQuest + " in");
            thumbs.WalkTo(farmer.transform.position, HubDemoWalk.BodyReach);
            while (!InTalk() && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            thumbs.Stop();
            IEnumerator handIn = TapWhile(() => !log.IsCompleted(RelicQuest), false, since);
            while (handIn.MoveNext())
                yield return handIn.Current;
            IEnumerator leave = TapWhile(InTalk, true, Time.realtimeSinceStartup);
            while (leave.MoveNext())
                yield return leave.Current;
            if (!log.IsCompleted(RelicQuest))
            {
                done("the relic quest " + RelicQuest + " was not handed in at " + farmer.name);
                yield break;
            }
            int now = GameApp.Instance.playerData.record.level;
            Tell("the relic quest " + RelicQuest + " handed in at " + farmer.name + (GameApp.Instance.netSession.IsOnline() ? " online" : " offline")
                 + (now > level ? "; her level " + level + " -> " + now : "; her level stays " + now)
                 + (InTalk() ? "; the talk still up" : "; the talk left"));
            done(null);
        }
    }
}
