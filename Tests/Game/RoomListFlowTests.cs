using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The room list's requests, read from the send queue: when it polls and refreshes, what it
    // searches for, the pull-down refresh, the rebuild between animations, the selection across
    // rebuilds, joining by level and lock, and its boxes.
    public static class RoomListFlowTests
    {
        static LobbyRig Open()
        {
            var rig = new LobbyRig();
            rig.lobby.ShowRoomList();
            rig.Frames(1);
            return rig;
        }

        public static void OpeningAsksForTheListAndRefreshTapsWaitTwoSeconds()
        {
            using (LobbyRig rig = Open())
            {
                List<NetMessage> sent = rig.Sent();
                Assert.Equal(1, sent.Count, "one request on opening");
                var request = sent[0] as RoomListMessage;
                Assert.True(request != null && request.valueB == 10, "message 7 with the level 10");
                rig.list.Refresh();
                Assert.Equal("", rig.SentOpcodes(), "a refresh within 2 s of the opening sends nothing");
                rig.Age(2.1);
                rig.list.Refresh();
                Assert.Equal("7", rig.SentOpcodes(), "2.1 s later it sends");
                Assert.True(ScreenWait.IsShown, "and waits for the list");
                rig.Age(1.5);
                rig.list.Refresh();
                Assert.Equal("", rig.SentOpcodes(), "a second tap 1.5 s after the first sends nothing");
            }
        }

        // Message 7: a 0, the level, the last weapon place that holds a weapon (0 with none: a place
        // flagged without its entry, the armour's and the stat items' do not count) and the
        // character's tracked chain.
        public static void TheListRequestTellsTheLevelTheLastWeaponSlotAndTheTrackedChain()
        {
            PlayerData data = GameApp.Instance.playerData;
            ItemBag bag = data.itemBag;
            var places = (SlotEntry[])bag.places.Clone();
            var occupied = (bool[])bag.occupied.Clone();
            short chain = data.record.trackedChain;
            try
            {
                var cases = new[] {
                    new { Worn = new int[0], Flagged = -1, Slot = "00" },
                    new { Worn = new[] { 0, 1 }, Flagged = -1, Slot = "01" },
                    new { Worn = new[] { 0, 3 }, Flagged = -1, Slot = "03" },
                    new { Worn = new[] { 0 }, Flagged = 3, Slot = "00" },
                    new { Worn = new[] { 2, 5, 6 }, Flagged = -1, Slot = "02" },
                };
                foreach (var c in cases)
                {
                    System.Array.Clear(bag.places, 0, bag.places.Length);
                    System.Array.Clear(bag.occupied, 0, bag.occupied.Length);
                    foreach (int place in c.Worn)
                    {
                        bag.places[place] = new SlotEntry(1, new ItemData { kind = 1 });
                        bag.occupied[place] = true;
                    }
                    if (c.Flagged >= 0)
                        bag.occupied[c.Flagged] = true;
                    data.record.trackedChain = 7;
                    using (LobbyRig rig = Open())
                    {
                        List<NetMessage> sent = rig.Sent();
                        var request = sent.Count == 1 ? sent[0] as RoomListMessage : null;
                        Assert.True(request != null, "message 7 on opening");
                        string payload = System.BitConverter.ToString(request.Serialize()).Replace("-", "");
                        Assert.Equal("00000A" + c.Slot + "0007", payload, "worn at " + string.Join(",", System.Array.ConvertAll(c.Worn, p => p.ToString())));
                    }
                }
            }
            finally
            {
                System.Array.Copy(places, bag.places, places.Length);
                System.Array.Copy(occupied, bag.occupied, occupied.Length);
                data.record.trackedChain = chain;
            }
        }

        // Every tap shows something, and no two requests go out within 2 s: a tap while the
        // opening's list is on its way waits for that one, a tap just after a list came says the
        // list is fresh, and each list's line tells when it came.
        public static void ARefreshTapAlwaysAnswers()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            using (LobbyRig rig = Open())
            {
                rig.Sent();
                UiLabel status = rig.lobby.statusLabel;
                string refreshing = RoomListPanel.Text(GameLiterals.TextKeys.LobbyStatusRefreshing);
                rig.list.Refresh();
                Assert.Equal("", rig.SentOpcodes(), "an early tap asks nothing more");
                Assert.True(ScreenWait.IsShown && WaitIndicator.Instance.Owner == (IMessageBoxHandler)rig.list, "it waits for the opening's list");
                Assert.Equal(refreshing, status.text, "and says so");
                rig.List(LobbyRig.Room(1, "A"));
                rig.Sent();
                Assert.True(!ScreenWait.IsShown, "the list ends the wait");
                Assert.True(System.Text.RegularExpressions.Regex.IsMatch(status.text, "[0-9]{2}:[0-9]{2}:[0-9]{2}"), "its line tells when it came: " + status.text);

                rig.list.Refresh();
                Assert.True(!ScreenWait.IsShown && rig.SentOpcodes() == "", "a tap just after it neither waits nor asks");
                Assert.Equal(RoomListPanel.Text(GameLiterals.TextKeys.LobbyStatusUpToDate), status.text, "the list is up to date");
                rig.Age(2.1);
                rig.list.Refresh();
                Assert.True(ScreenWait.IsShown && rig.SentOpcodes() == "7" && status.text == refreshing, "later a tap asks again and waits");

                ScreenWait.Hide();
                rig.list.lastRefresh = System.DateTime.Now;
                rig.list.listAskedAt = rig.list.listAskedAt.AddSeconds(-(RoomListPanel.RefreshTimeout + 1));
                rig.list.Refresh();
                rig.Frames(1);
                Assert.True(rig.ShownBox == 12 && rig.SentOpcodes() == "", "an early tap after a list asked for long ago and never come: the time-out box");
            }
        }

        public static void TheSearchTextIsSentLowerCasedAndTrimmed()
        {
            using (LobbyRig rig = Open())
            {
                rig.Sent();
                var cases = new[] { new { Typed = "  Tarne ROOM ", Opcode = 10, Query = "tarne room" }, new { Typed = "   ", Opcode = 7, Query = "" } };
                foreach (var c in cases)
                {
                    rig.search.text = c.Typed;
                    rig.list.Poll(true);
                    List<NetMessage> sent = rig.Sent();
                    Assert.True(sent.Count == 1 && sent[0].opcode == c.Opcode, "\"" + c.Typed + "\" sends " + c.Opcode);
                    if (c.Opcode == 10)
                        Assert.Equal(c.Query, ((Message10)sent[0]).text, "the query");
                }
            }
        }

        public static void WithoutAutoRefreshOnlyTheButtonAsks()
        {
            using (LobbyRig rig = Open())
            {
                rig.Sent();
                rig.Age(61);
                rig.list.Poll(false);
                Assert.Equal("7", rig.SentOpcodes(), "every 60 s the list is asked for");
                rig.list.set_AutoRefresh(false);
                rig.Age(600);
                rig.list.Poll(false);
                Assert.Equal("", rig.SentOpcodes(), "auto refresh off: 10 minutes later nothing");
                rig.list.Refresh();
                Assert.Equal("7", rig.SentOpcodes(), "the refresh button still asks");
            }
        }

        public static void APullPastFiftyUnitsRefreshesOnceTheListSpringsBack()
        {
            using (LobbyRig rig = Open())
            {
                rig.List(LobbyRig.Room(1, "A"));
                rig.Sent();
                rig.Age(5);
                Transform dragged = rig.dragged.transform;
                Vector3 start = dragged.localPosition;
                UiSprite arrow = rig.list.header.transform.Find(LobbyLayout.HeaderArrow).GetComponent<UiSprite>();
                dragged.localPosition = start + new Vector3(0f, -45f, 0f);
                rig.Frames(1);
                Assert.True(!rig.list.pullArmed, "45 units arm nothing");
                dragged.localPosition = start + new Vector3(0f, -51f, 0f);
                rig.Frames(1);
                Assert.True(rig.list.pullArmed, "51 units arm the refresh");
                Assert.Equal(GameLiterals.Sprites.PullArrows[0], arrow.spriteName, "the release arrow");
                Assert.Equal("", rig.SentOpcodes(), "nothing sent while pulled");
                dragged.localPosition = start + new Vector3(0f, -8f, 0f);
                rig.Frames(1);
                Assert.Equal("7", rig.SentOpcodes(), "back within 10 units it refreshes");
                Assert.Equal(GameLiterals.Sprites.PullArrows[1], arrow.spriteName, "the pull arrow");
                rig.Frames(2);
                Assert.Equal("", rig.SentOpcodes(), "once");
            }
        }

        public static void ANewListWaitsForTheRowsAnimationAndKeepsTheSelection()
        {
            using (LobbyRig rig = Open())
            {
                rig.List(LobbyRig.Room(1, "A"), LobbyRig.Room(2, "B"));
                Assert.Equal(1, rig.list.selectedId, "the first room is selected");
                List<NetMessage> sent = rig.Sent();
                Assert.True(sent.Exists(m => m is Message8 && ((Message8)m).value == 1), "and asked for its details");

                rig.Row(2).Tap();
                Assert.Equal(2, rig.list.selectedId, "a tap selects B");
                rig.list.ShowDetails(LobbyRig.Details(2, "Ann"));
                Assert.True(rig.Row(2).busy, "B expands");
                GameObject expanding = rig.list.rows[2];
                rig.list.SetRooms(new List<RoomInfo> { LobbyRig.Room(3, "C"), LobbyRig.Room(2, "B") }, 0);
                rig.Frames(1);
                Assert.True(rig.list.rows[2] == expanding && rig.list.dirty, "the rows wait for the animation");
                rig.Sent();
                rig.Frames(3);
                Assert.True(!rig.list.dirty && rig.list.rows.Count == 2 && rig.list.rows[2] != expanding, "then the new list is shown");
                Assert.Equal("2", rig.list.rows[2].name, "B stands second now");
                sent = rig.Sent();
                Assert.True(sent.Exists(m => m is Message8 && ((Message8)m).value == 2), "B is asked for its details again");
                Assert.Equal(2, rig.list.selectedId, "and stays selected");
            }
        }

        public static void ARoomListedTwiceKeepsItsFirstRow()
        {
            using (LobbyRig rig = Open())
            {
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
                    rig.List(LobbyRig.Room(5, "first"), LobbyRig.Room(5, "second"), LobbyRig.Room(6, "other")));
                Assert.Equal(2, rig.list.rows.Count, "two rows");
                Assert.Equal("first", rig.Row(5).nameLabel.text, "the first of the two");
                Assert.True(log.Exists(l => l.Value.Contains("listed twice")), "the second is logged");
            }
        }

        public static void JoiningByLevelAndLock()
        {
            using (LobbyRig rig = Open())
            {
                rig.List(LobbyRig.Room(1, "Open", 0, -1, 10), LobbyRig.Room(2, "High", 0, -1, 11), LobbyRig.Room(3, "Locked", 1, 1234));
                rig.Sent();
                rig.list.selectedId = 1;
                rig.list.OnJoinClicked(null);
                List<NetMessage> sent = rig.Sent();
                var join = sent.Count == 1 ? sent[0] as JoinRoomMessage : null;
                Assert.True(join != null && join.valueA == 1 && join.valueB == 10, "level 10 joins a room of minimum 10: " + sent.Count);
                ScreenWait.Hide();

                rig.list.selectedId = 2;
                rig.list.OnJoinClicked(null);
                Assert.Equal("", rig.SentOpcodes(), "level 10 does not join a room of minimum 11");
                Assert.Equal(13, rig.ShownBox, "box 13");
                rig.Age(5);
                rig.Answer(0);
                Assert.True(rig.ShownBox == 0 && rig.SentOpcodes() == "7", "its button closes it and refreshes the list");

                rig.list.selectedId = 3;
                rig.list.OnJoinClicked(null);
                Assert.True(rig.password.gameObject.activeSelf && !rig.list.autoRefresh, "a locked room asks for its password; no polling meanwhile");
                Assert.Equal("Locked", rig.password.roomNameLabel.text, "of that room");
                Assert.Equal("", rig.SentOpcodes(), "and sends nothing yet");
            }
        }

        public static void TheServersRepliesReachTheLobby()
        {
            using (LobbyRig rig = Open())
            {
                var list = new RoomListReply { page = 1 };
                list.rooms.Add(LobbyRig.Room(4, "A"));
                list.rooms.Add(LobbyRig.Room(5, "B", 1, 77));
                list.Handle();
                rig.Frames(1);
                Assert.True(rig.list.rows.Count == 2 && rig.list.highlightCount == 1 && rig.Row(4).highlight.activeSelf && !rig.Row(5).highlight.activeSelf,
                            "7 lists the rooms, its page byte the highlighted count");
                new Reply8 { room = LobbyRig.Details(4, "Ann", "Bo") }.Handle();
                Assert.True(rig.Row(4).detailsReady && rig.list.FindSelectedRoom().CountPlayers() == 2, "8 fills the selected room's details");

                rig.list.selectedId = 5;
                rig.password.gameObject.SetActive(true);
                new RoomJoinReply { code = -1 }.Handle();
                Assert.True(!rig.password.gameObject.activeSelf && rig.ShownBox == 13 && GameFlags.Instance.roomId == -1,
                            "a refused 5 closes the password panel and shows box 13");
                rig.Answer(0);
                int playMode = GameApp.Instance.netSession.playMode;
                new RoomJoinReply { code = 5, playMode = 1 }.Handle();
                GameApp.Instance.netSession.playMode = playMode;
                Assert.True(GameFlags.Instance.roomId == 5 && !rig.lobby.AutoClose, "an accepted 5 joins and keeps the lobby");
                GameFlags.Instance.roomId = -1;

                rig.lobby.createPanel.SetActive(true);
                new RoomCreatedReply { code = -1 }.Handle();
                Assert.Equal(19, rig.ShownBox, "a refused 4 shows box 19 to the create panel");
                rig.Answer(0);
                Assert.Equal(0, rig.ShownBox, "which only closes it");
                new RoomCreatedReply { code = 6, text = "Tarne Room" }.Handle();
                Assert.True(rig.create.waiting && GameFlags.Instance.roomId == 6 && GameFlags.Instance.inRoom == 1 && GameFlags.Instance.roomName == "Tarne Room",
                            "an accepted 4 takes the room and starts the panel's wait");
                GameFlags.Instance.inRoom = 0;

                INetRecord[] before = GameApp.Instance.playerData.netRecords;
                var own = new RecordReply();
                own.Handle();
                Assert.True(GameApp.Instance.playerData.netRecords.Length == 1 && GameApp.Instance.playerData.netRecords[0] == own.entry,
                            "27 is the player's own entry");
                GameApp.Instance.playerData.netRecords = before;
            }
        }

        public static void TheBoxesOfTheConnectionLeaveOrClose()
        {
            using (LobbyRig rig = Open())
            {
                var flow = new GameObject("Flow").AddComponent<RecordingController>();
                SceneChangeRequest before = GameApp.Instance.MainController;
                GameApp.Instance.MainController = flow;
                try
                {
                    // 14-17 and 19 come from the network's replies, with the shown list as listener.
                    var cases = new[] { new { Box = 18, Ends = true, Leaves = true, Net = false }, new { Box = 12, Ends = false, Leaves = false, Net = false },
                                        new { Box = 15, Ends = false, Leaves = true, Net = true }, new { Box = 17, Ends = true, Leaves = true, Net = true } };
                    foreach (var c in cases)
                    {
                        GameApp.Instance.netSession.connectionMode = 1;
                        flow.pending = false;
                        if (c.Net)
                            NetMessageBoxes.Request(c.Box);
                        else
                            RoomListPanel.ShowBox(rig.list, "box", (MessageId)c.Box);
                        rig.Answer(0);
                        Assert.Equal(0, rig.ShownBox, "box " + c.Box + " closes");
                        Assert.Equal(c.Ends, GameApp.Instance.netSession.connectionMode == 0, "box " + c.Box + " ends the session");
                        Assert.Equal(c.Leaves, flow.pending && flow.nextState == 6 && flow.skipEnter, "box " + c.Box + " goes to the town");
                    }
                }
                finally
                {
                    GameApp.Instance.MainController = before;
                    Object.DestroyImmediate(flow.gameObject);
                }
            }
        }
    }
}
