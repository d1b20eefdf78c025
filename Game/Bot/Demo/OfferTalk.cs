using TarneEngine;

namespace TarneGame.Bot
{
    // A talk with a character that offers quests, gone through as a player goes through it: the
    // quests topic, a chain's first quest selected and accepted before the rest (it is the one she
    // follows), Accept on each quest offered, and a tap on the answer's page that ends the talk.
    // Only says where the next tap goes; the steps tap it, a moment after the screen is up.
    public static class OfferTalk
    {
        // False while no control of the talk is up.
        // The talk's own controls come first: the dialog of the last talk may still be closing.
        public static bool NextTap(out Vector2 at)
        {
            NpcTalkScreen talk = NpcTalkScreen.Current;
            if (talk != null)
            {
                NpcDialogPanel page = talk.dialogPanel == null ? null : talk.dialogPanel.GetComponent<NpcDialogPanel>();
                if (page != null && talk.dialogPanel.activeInHierarchy && BotScreen.CentreOf(page.backdrop, out at))
                    return true;
                if (TopicAt(talk, NpcTalkScreen.QuestDialog, out at))
                    return true;
            }
            at = Vector2.zero;
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            NpcQuestPanel offers = dialog == null || dialog.OfferPanel == null ? null : dialog.OfferPanel.GetComponent<NpcQuestPanel>();
            if (offers == null || !offers.gameObject.activeInHierarchy)
                return false;
            NpcQuestListItem chain = ChainOffered(offers);
            return chain != null && BotScreen.CentreOf(chain.gameObject, out at) || BotScreen.CentreOf(offers.acceptButton, out at);
        }

        // The way out of a talk not wanted: a tap on its page, or the topic menu's way back to the
        // field; a character without one is left through its small talk, whose page ends it.
        public static bool LeaveTap(NpcTalkScreen talk, out Vector2 at)
        {
            NpcDialogPanel page = talk.dialogPanel == null ? null : talk.dialogPanel.GetComponent<NpcDialogPanel>();
            if (page != null && talk.dialogPanel.activeInHierarchy && BotScreen.CentreOf(page.backdrop, out at))
                return true;
            return TopicAt(talk, NpcTalkScreen.MainScreen, out at) || TopicAt(talk, NpcTalkScreen.SmallTalk, out at);
        }

        // The dialog's journal, or null while no dialog is up.
        public static QuestJournalPanel Journal()
        {
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            return dialog == null || dialog.ThirdPanel == null ? null : dialog.ThirdPanel.GetComponent<QuestJournalPanel>();
        }

        // The way out of the dialog: its journal tab, then the journal's Close (the offer tab has
        // no Close of its own); false while no dialog is up.
        public static bool JournalCloseTap(out Vector2 at)
        {
            at = Vector2.zero;
            QuestJournalPanel journal = Journal();
            if (journal == null)
                return false;
            if (journal.gameObject.activeInHierarchy)
                return BotScreen.CentreOf(journal.closeButton, out at);
            // The tab bar sits beside the tabs.
            Transform tab = journal.transform.parent == null ? null : TarneKits.Widgets.WidgetTools.FindChild(journal.transform.parent, JournalTabName);
            return tab != null && BotScreen.CentreOf(tab.gameObject, out at);
        }

        const string JournalTabName = "Tab2";

        // Where the talk's topic menu shows the topic of that value; false while it shows none.
        public static bool TopicAt(NpcTalkScreen talk, int value, out Vector2 at)
        {
            at = Vector2.zero;
            if (talk.topicMenu == null || !talk.topicMenu.activeInHierarchy)
                return false;
            foreach (GameObject button in talk.topicMenu.GetComponent<TopicMenu>().buttons)
            {
                TopicButton topic = button == null || button.transform.childCount == 0 ? null : button.transform.GetChild(0).GetComponent<TopicButton>();
                if (topic != null && topic.topicIndex < talk.Topics.Count && talk.Topics[topic.topicIndex].value == value &&
                    BotScreen.CentreOf(topic.gameObject, out at))
                    return true;
            }
            return false;
        }

        // The offered entry of a chain's quest, while another entry is selected; null otherwise.
        static NpcQuestListItem ChainOffered(NpcQuestPanel offers)
        {
            if (offers.listRoot == null)
                return null;
            foreach (NpcQuestListItem entry in offers.listRoot.GetComponentsInChildren<NpcQuestListItem>())
            {
                Quest quest = QuestManager.Instance.Get(entry.GetQuestId());
                if (entry.GetState() == QuestEntryState.Acceptable && quest != null && quest.IsChained && offers.selectedId != entry.GetQuestId())
                    return entry;
            }
            return null;
        }

        // The level's character whose talk offers a quest the log may take; null for none.
        public static GameObject CharacterWithAnOffer()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            foreach (Object o in Object.FindObjectsOfType(typeof(NpcQuestIndicator)))
            {
                TriggerZone zone = ((NpcQuestIndicator)o).GetComponent<TriggerZone>();
                if (zone == null)
                    continue;
                foreach (QuestReference reference in zone.questReferences)
                    if ((reference.kind == 1 || reference.kind == 3) && log.CanAccept(reference.questId))
                        return zone.gameObject;
            }
            return null;
        }
    }
}
