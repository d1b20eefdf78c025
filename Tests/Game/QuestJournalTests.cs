using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The journal over fake party units in the world state's player table: the player holds 81
    // and 83, the member at slot 1 holds 82, the one at slot 2 holds 83. The quest messages reach
    // it from the loopback server.
    [NeedsGameServer]
    public static class QuestJournalTests
    {
        sealed class Stage
        {
            public QuestJournalPanel panel;
            public readonly List<GameObject> made = new List<GameObject>();
            public readonly List<Player> members = new List<Player>();

            public GameObject Make(string name, bool active = true)
            {
                var go = new GameObject(name);
                go.SetActive(active);
                made.Add(go);
                return go;
            }

            public void Destroy()
            {
                NpcDialogScreen.Instance = null;
                foreach (Player p in members)
                    GameApp.Instance.worldState.players.Remove(p);
                foreach (GameObject go in made)
                    if (go != null)
                        Object.DestroyImmediate(go);
            }
        }

        static Quest Fixture(int id)
        {
            Quest quest = QuestManager.Instance.Get(id);
            if (quest != null)
                return quest;
            quest = new Quest(id) { kind = 1, chainId = (short)id, titleKey = "quest." + id + ".title" };
            quest.objectives.Add(new QuestState.Conter("", 4, 0, 0, 2));
            QuestManager.Instance.Add(quest);
            return quest;
        }

        static Player Member(byte slot, string name, params int[] quests)
        {
            var data = new PlayerData();
            data.record.SetIdentity(name, 2, 0);
            foreach (int id in quests)
                data.questLog.active.Add(new QuestState { questId = id, quest = Fixture(id), status = QuestState.kAccepted });
            return new Player { data = data, playerSlot = slot, playerId = 100 + slot };
        }

        static Stage Open()
        {
            GameApp app = GameApp.Instance;
            app.GetWorldState();
            QuestLog log = app.playerData.questLog;
            log.Clear();
            foreach (int id in new[] { 81, 83 })
            {
                Fixture(id);
                log.Accept(id);
            }
            var s = new Stage();
            s.members.Add(Member(1, "Bo", 82));
            s.members.Add(Member(2, "Cy", 83));
            app.worldState.players.AddRange(s.members);
            GameObject dialog = s.Make("Dialog", false);
            NpcDialogScreen.Instance = dialog.AddComponent<NpcDialogScreen>();
            GameObject tab = s.Make("Journal", false);
            s.panel = tab.AddComponent<QuestJournalPanel>();
            GameObject item = s.Make("ItemTemplate", false);
            item.AddComponent<QuestJournalItem>().markerRoot = new GameObject("Markers");
            item.GetComponent<QuestJournalItem>().markerRoot.transform.parent = item.transform;
            s.panel.itemPrefab = item;
            s.panel.selectionPrefab = s.Make("Selection", false);
            s.panel.listRoot = s.Make("List");
            s.panel.memberRoot = s.Make("Members");
            for (int i = 0; i < 4; ++i)
                s.panel.slotMarkerPrefabs.Add(s.Make("Slot" + i, false));
            return s;
        }

        static string Names(QuestJournalPanel panel)
        {
            var names = new List<string>();
            foreach (Transform child in ChildrenOf(panel.listRoot))
                names.Add(child.name + (child.GetComponent<QuestJournalItem>() != null ? ":" + child.GetComponent<QuestJournalItem>().questId : ""));
            return string.Join(" ", names.ToArray());
        }

        static IEnumerable<Transform> ChildrenOf(GameObject go)
        {
            for (int i = 0; i < go.transform.childCount; ++i)
                yield return go.transform.GetChild(i);
        }

        static string Markers(QuestJournalItem item)
        {
            var parts = new List<string>();
            foreach (Transform marker in ChildrenOf(item.markerRoot))
                parts.Add(marker.name + "@" + marker.localPosition.z);
            return string.Join(" ", parts.ToArray());
        }

        public static void OwnQuestsThenThePartysWithTheirMarkersAndMembers()
        {
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            session.playMode = 0;
            Stage s = Open();
            try
            {
                s.panel.gameObject.SetActive(true);
                Assert.Equal("0:83 1:81 1000 1001:82", Names(s.panel), "the party walked before the player: own entries from 0, the separator, the party's from 1001");
                s.panel.Select(83);
                QuestJournalItem held = s.panel.Entry(83);
                Assert.Equal("0@-4 3@-1", Markers(held), "the local marker at -4, slot 2's at -1");
                Assert.True(held.markerRoot.activeSelf && !s.panel.Entry(81).markerRoot.activeSelf, "markers shown for the selected entry only");
                Assert.Equal(2, s.panel.memberRows.Count, "a row per member of the party");
                Assert.Equal(83, (int)GameApp.Instance.playerData.record.trackedChain, "an own quest selected in co-operative play is tracked");
                GameObject mark = s.panel.selectionMark;
                s.panel.Select(83);
                Assert.True(s.panel.selectionMark == mark, "selecting it again does nothing");
                s.panel.Select(999);
                Assert.True(s.panel.selectionMark == null && s.panel.selectedId == 999, "a quest not listed: the mark gone");
            }
            finally
            {
                session.playMode = mode;
                s.Destroy();
            }
        }

        // The quest messages reach the journal while it is open: a member's new quests join it (152,
        // 151), as the player's own when taken here and as the party's otherwise; the session's
        // chain is marked on its quest (160); a member's finished quest lists anew and the selected
        // entry's markers follow (153). Closed, it is left alone.
        public static void TheQuestMessagesUpdateTheOpenJournal()
        {
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            session.playMode = 0;
            Stage s = Open();
            RecordingConnection connection = RecordingConnection.Install(true);
            short chain = GameFlags.Instance.sharedChain;
            try
            {
                NpcDialogScreen.Instance.ThirdPanel = s.panel.gameObject;
                s.panel.trackedPrefab = s.Make("Tracked", false);
                QuestLog log = GameApp.Instance.playerData.questLog;
                foreach (int id in new[] { 84, 86, 87, 88 })
                    Fixture(id);
                log.RestoreCompleted(86);
                s.panel.gameObject.SetActive(true);
                s.panel.Select(83);
                ServerReplies.Receive(152, "00000065 02 0054 0056");
                Assert.Equal("0:83 1:81 1000 1001:82 2:84 1002:86", Names(s.panel), "84 taken here, an own entry; 86, done here before, the party's");
                Assert.True(connection.sent.Exists(m => m is QuestListRequest && ((QuestListRequest)m).QuestIds.Contains(84)), "the server hears of 84 taken");
                ServerReplies.Receive(160, "0051");
                Assert.True(s.panel.trackedMark != null && s.panel.trackedMark.transform.parent == s.panel.Entry(81).transform, "the session's chain marked on its quest");
                s.panel.Select(81);
                s.panel.Select(83);
                Assert.Equal("0@-4 3@-1", Markers(s.panel.Entry(83)), "83 carried by the player and Cy");
                ServerReplies.Receive(153, "00000066 01 0053");
                // The old markers go at the frame's end.
                HostClock.Frames(1, 0.01f);
                Assert.Equal("0@-4", Markers(s.panel.Entry(83)), "Cy's done 83: his marker gone from the selected entry");
                ServerReplies.Receive(151, "00000065 0002 0052 01 0057 00 0000");
                Assert.True(s.panel.Entry(87) != null && s.panel.Entry(87).name == "3", "all of Bo's quests again: 87 taken here joins as an own entry");
            }
            finally
            {
                RecordingConnection.Uninstall();
                GameFlags.Instance.sharedChain = chain;
                session.playMode = mode;
                s.Destroy();
            }
        }

        public static void VersusWalksOnlyTheLocalLogWithoutMarkers()
        {
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            session.playMode = 3;
            Stage s = Open();
            try
            {
                s.panel.gameObject.SetActive(true);
                Assert.Equal("0:81 1:83", Names(s.panel), "no party entries and no separator");
                Assert.Equal("", Markers(s.panel.Entry(83)), "no markers in versus");
            }
            finally
            {
                session.playMode = mode;
                s.Destroy();
            }
        }

        // What the server tells of the party reaches the open journal: a member's taken quest (152)
        // and changed lists (151, 154) add their entries and show the selection's markers anew, a
        // completion (153) its members, the room's chain (160) the tracked mark; a closed journal
        // hears nothing, and its Close reloads the screen data.
        public static void TheQuestMessagesReachTheOpenJournal()
        {
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            session.playMode = 0;
            Stage s = Open();
            var reloads = new ScreenDataRecorder();
            GameScreenManager.Instance.Register(reloads);
            try
            {
                // Done here, so only the members hold them.
                foreach (int id in new[] { 86, 87 })
                {
                    Fixture(id);
                    GameApp.Instance.playerData.questLog.RestoreCompleted(id);
                }
                NpcDialogScreen.Instance.ThirdPanel = s.panel.gameObject;
                s.panel.trackedPrefab = s.Make("Tracked", false);
                s.panel.gameObject.SetActive(true);
                s.panel.Select(81);
                Assert.Equal("0@-4", Markers(s.panel.Entry(81)), "81: the player's marker only");
                using (var loopback = new LoopbackLink(false, "journal"))
                {
                    loopback.Control("send NAME 152 00000065010056");
                    loopback.Next<QuestSyncResponse>().Handle();
                    Assert.Equal("0:83 1:81 1000 1001:82 1002:86", Names(s.panel), "Bo's quest 86 taken: a party entry");
                    loopback.Control("send NAME 154 000000650002005201005101");
                    loopback.Next<RemoteQuestProgressResponse>().Handle();
                    // The markers taken away go at the frame's end.
                    EngineHost.RunFrame(0.02f);
                    Assert.Equal("0@-4 2@-2", Markers(s.panel.Entry(81)), "Bo's list now holds 81: its marker on the selection");
                    loopback.Control("send NAME 151 0000006600010057010000");
                    loopback.Next<RemoteQuestsResponse>().Handle();
                    Assert.Equal("0:83 1:81 1000 1001:82 1002:86 1003:87", Names(s.panel), "Cy's whole list: its 87 listed");
                    loopback.Control("send NAME 160 0053");
                    loopback.Next<QuestGroupResponse>().Handle();
                    Assert.True(s.panel.trackedMark != null && s.panel.trackedMark.transform.parent == s.panel.Entry(83).transform, "the room's chain 83 marked");
                    GameObject row = s.panel.memberRows[0];
                    loopback.Control("send NAME 153 00000065010052");
                    loopback.Next<QuestDoneResponse>().Handle();
                    Assert.True(s.panel.memberRows.Count == 2 && s.panel.memberRows[0] != row, "Bo's completion: the members shown anew");

                    s.panel.Close();
                    Assert.Equal(1, reloads.reloads, "the Close reloads the screen data");
                    s.panel.gameObject.SetActive(false);
                    loopback.Control("send NAME 152 00000066010052");
                    loopback.Next<QuestSyncResponse>().Handle();
                    Assert.Equal(0, s.panel.EntryCount, "closed: nothing added");
                }
            }
            finally
            {
                GameScreenManager.Instance.Unregister(reloads);
                session.playMode = mode;
                s.Destroy();
            }
        }
    }
}
