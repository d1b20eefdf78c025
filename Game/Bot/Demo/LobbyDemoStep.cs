using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The demo's lobby leg (setting demo.lobby 1, scripts/play's lobby pass): in the first level
    // the game menu's Co-op opens the lobby, which lists the demo hosts' rooms; its search field's
    // text and Refresh list the full room alone, and the close-all button leaves. Again: a tap on the locked
    // one (Host2's) unfolds its details and folds the first; its Join asks for the password, whose
    // Cancel closes the question; Join again, a wrong number is refused on the panel, the right one
    // joins, and the host starts the room. In the room's level the HUD's Shop opens the item shop,
    // where the server's Mithril reaches her, and its X closes it; the Return key opens the chat line,
    // a line typed and Return send it, and the room's demo peer answers in the chat log. The game
    // menu's Versus then opens the party match: its Ranking shows the server's ranking with her
    // own line and pays her pending ranking reward (its box's OK), Close shuts it; the Versus mode
    // box and tab, then Start ready the party, whose queue the server refuses for a party in a
    // co-op room (box 52, OK); the close-all button leaves the match for the town, ending the
    // session. All of it by touches and keys; it outlives the level loads it waits through.
    public sealed class LobbyDemoStep : MonoBehaviour
    {
        // Seconds each wait may take, from the step before it: the server answers on its own
        // clock, which a headless run's frames may outpace.
        public const float TimeoutSeconds = 120f;
        public const string LockedHost = "Host2";
        // The server's full room (scripts/play fills it before the leg), and a minimum level above hers.
        public const string FullHost = "Host3";
        public const string HighLevel = "50";
        public const string WrongPassword = "4321";
        public const string RightPassword = "1234";
        public const string ChatLine = "Hello room";
        public const string ShopShot = "Lobby-ShopGrant.png";
        public const string RankingShot = "Lobby-Ranking.png";
        public const string ChatShot = "Lobby-Chat.png";
        public const string SearchShot = "Lobby-Search.png";
        // The search as a player might type it; the list asks for it lower-cased and trimmed.
        public const string SearchText = " HOST3 ";
        const float RefreshAgainSeconds = 3f;
        // Frames a panel that just came up is given before a tap on it.
        const int kSettleFrames = 10;
        const int kOk = 0;
        const int kNo = 1;
        // The online HUD's Leave, which asks whether to leave.
        const int kLeaveControl = 20;

        bool carrier;
        bool failed;
        bool finished;
        float mark;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoLobby, "0") == "1"; }
        }

        // The setting is read once: with the leg off the step costs nothing.
        void Start()
        {
            if (carrier)
            {
                StartCoroutine(Run());
                return;
            }
            if (Enabled)
            {
                var go = new GameObject("LobbyDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<LobbyDemoStep>().carrier = true;
            }
            enabled = false;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            float since = mark = Time.realtimeSinceStartup;
            // The lobby once: its close-all button leaves it for the town.
            IEnumerator step = Listed(LockedHost);
            while (step.MoveNext())
                yield return step.Current;
            step = Search(since);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = CloseAll(since, "the lobby");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            Say("the close-all button closed the lobby, the session ended");

            // Again: a room's minimum level above hers is refused before it is asked.
            step = Listed(LockedHost);
            while (step.MoveNext())
                yield return step.Current;
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            RoomListPanel list = lobby.roomList;
            var create = lobby.createPanel.GetComponent<RoomCreatePanel>();
            step = Tap(list.createButton, since, "the list's Create");
            while (step.MoveNext())
                yield return step.Current;
            step = Typed(create.minLevelInput, HighLevel, since);
            while (step.MoveNext())
                yield return step.Current;
            step = Tap(create.createButton, since, "the create panel's Create");
            while (step.MoveNext())
                yield return step.Current;
            GameObject ok = null;
            while ((ok = BoxButton(MessageId.Message20, kOk)) == null)
            {
                if (Late(since, "no box for a minimum level above hers"))
                    yield break;
                yield return null;
            }
            step = Tap(ok, since, "the level box's OK");
            while (step.MoveNext())
                yield return step.Current;
            step = Tap(create.cancelButton, since, "the create panel's Cancel");
            while (step.MoveNext())
                yield return step.Current;
            while (lobby.createPanel.activeInHierarchy || !list.gameObject.activeInHierarchy || BoxButton(MessageId.Message20, kOk) != null)
            {
                if (Late(since, "the box's OK and Cancel did not lead back to the list"))
                    yield break;
                yield return null;
            }
            Say("a room of minimum level " + HighLevel + " refused by its box, the create panel cancelled");

            // A full room: the server refuses the join.
            RoomListItem full = null;
            step = Unfold(FullHost, since, r => full = r);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = Tap(list.joinButton, since, "the list's Join");
            while (step.MoveNext())
                yield return step.Current;
            while ((ok = BoxButton(MessageId.Message13, kOk)) == null)
            {
                if (Late(since, "the full room's join was not refused"))
                    yield break;
                yield return null;
            }
            Say("\"" + full.nameLabel.text + "\" (" + full.memberCountLabel.text + ") refused the join");
            step = Tap(ok, since, "the refusal's OK");
            while (step.MoveNext())
                yield return step.Current;

            // The locked room: its row unfolds and the first one folds.
            RoomListItem locked = null;
            step = Unfold(LockedHost, since, r => locked = r);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            RoomInfo room = list.FindSelectedRoom();
            Say("\"" + room.name + "\" (room " + room.roomId + ", " + (room.mode == 1 ? "locked" : "open") + ", "
                + locked.memberCountLabel.text + ") unfolded by a tap, the row before folded");

            // The password's question: once cancelled, then a wrong number, then the right one.
            GameObject panel = lobby.passwordPanel;
            var password = panel.GetComponent<RoomPasswordPanel>();
            step = Tap(list.joinButton, since, "the list's Join");
            while (step.MoveNext())
                yield return step.Current;
            step = Tap(password.cancelButton, since, "the password panel's Cancel");
            while (step.MoveNext())
                yield return step.Current;
            while (panel.activeInHierarchy)
            {
                if (Late(since, "the password panel's Cancel did not close it"))
                    yield break;
                yield return null;
            }
            Say("the password asked for \"" + password.roomNameLabel.text + "\", cancelled; the list refreshes again: " + list.autoRefresh);
            step = Tap(list.joinButton, since, "the list's Join");
            while (step.MoveNext())
                yield return step.Current;
            step = Typed(password.passwordInput, WrongPassword, since);
            while (step.MoveNext())
                yield return step.Current;
            step = Tap(password.okButton, since, "the password panel's OK");
            while (step.MoveNext())
                yield return step.Current;
            while (string.IsNullOrEmpty(password.statusLabel.text))
            {
                if (Late(since, "a wrong password was not refused"))
                    yield break;
                yield return null;
            }
            Say(WrongPassword + " refused: \"" + password.statusLabel.text + "\"");
            step = Typed(password.passwordInput, RightPassword, since);
            while (step.MoveNext())
                yield return step.Current;
            step = Tap(password.okButton, since, "the password panel's OK");
            while (step.MoveNext())
                yield return step.Current;
            GameFlags flags = GameFlags.Instance;
            while (flags.roomId != room.roomId)
            {
                if (Late(since, "the right password joined no room"))
                    yield break;
                yield return null;
            }
            Say("joined \"" + room.name + "\" with its password");
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline || !app.netSession.IsOnline())
            {
                if (Late(since, "the room's leader started no level"))
                    yield break;
                yield return null;
            }
            Say(Application.loadedLevelName + " entered online");

            step = ShopGrant(since);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = Chat(since);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = Invitation(since);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = PartyMatch(since);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = ModeMatch(since);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            // The server's clock paces the leg, which headless frames may outpace: it ends the run
            // itself, and its input's quit only bounds it.
            Say("done");
            finished = true;
            Application.Quit();
            Destroy(gameObject);
        }

        void OnApplicationQuit()
        {
            LegBound.AtQuit(carrier && !finished && !failed, "lobby");
        }

        // The game menu's Co-op, then the lobby's list once it shows the host's room.
        IEnumerator Listed(string host)
        {
            IEnumerator step = OnlineTaps.Lobby();
            while (step.MoveNext())
                yield return step.Current;
            CoopLobbyScreen lobby;
            RoomListPanel list = null;
            while ((lobby = CoopLobbyScreen.Instance) == null || (list = lobby.roomList) == null || ScreenWait.IsShown
                   || Row(list, host) == null || list.FindSelectedRoom() == null)
            {
                if (Late(mark, "no room of " + host + " listed in the lobby"))
                    yield break;
                yield return null;
            }
        }

        // A tap on the host's row once the list has settled; done when the row is unfolded and
        // selected, the row unfolded before folded, and the Join shows.
        IEnumerator Unfold(string host, float since, System.Action<RoomListItem> found)
        {
            RoomListPanel list = RoomListPanel.Current;
            RoomListItem row = null, before = null;
            while (list == null || ScreenWait.IsShown || (row = Row(list, host)) == null || list.dirty
                   || (before = Unfolded(list)) == null || before.busy)
            {
                if (Late(since, "the list did not settle for " + host + "'s row"))
                    yield break;
                list = RoomListPanel.Current;
                yield return null;
            }
            found(row);
            // The rows stack again a frame after the unfolded one grew.
            for (int i = 0; i < kSettleFrames * 2; ++i)
                yield return null;
            // Rooms listed before it (of earlier visits) may hold it outside the list's clip, below
            // it, or above it once an earlier step dragged the list up: the finger drags the list
            // towards it until it shows.
            for (int drags = 0; drags < kMaxDrags; ++drags)
            {
                int side = Outside(row);
                if (side == 0)
                    break;
                Vector2 middle = CanvasToScreen(LobbyScreenBuilder.ListTop.x + LobbyScreenBuilder.RowWidth / 2f,
                                                LobbyScreenBuilder.ListTop.y + LobbyScreenBuilder.ListHeight * 0.5f);
                Vector2 to = middle + new Vector2(0f, side * kDragCanvas * Screen.height / GameLiterals.Ui.CanvasHeight);
                IEnumerator drag = BotGestures.Drag(middle, to, 0.4f);
                while (drag.MoveNext())
                    yield return drag.Current;
                for (int i = 0; i < kSettleFrames * 3; ++i)
                    yield return null;
            }
            // Unfolded already (the list's selection), a tap would fold it.
            if (before != row)
            {
                IEnumerator step = Tap(row.gameObject, since, host + "'s row");
                while (step.MoveNext())
                    yield return step.Current;
            }
            while (row.state != RoomListItemState.Expanded || list.selectedId != row.roomId
                   || (before != row && before.state != RoomListItemState.Collapsed) || !list.joinButton.activeInHierarchy)
            {
                if (Late(since, host + "'s row did not unfold"))
                    yield break;
                yield return null;
            }
        }

        const int kMaxDrags = 6;
        // Canvas points of one drag of the list.
        const float kDragCanvas = 150f;

        // The canvas (960 x 640, y down, scaled to the screen's height) to the screen (y up).
        static Vector2 CanvasToScreen(float x, float y)
        {
            float scale = Screen.height / (float)GameLiterals.Ui.CanvasHeight;
            return new Vector2(Screen.width / 2f + (x - GameLiterals.Ui.CanvasWidth / 2f) * scale, Screen.height - y * scale);
        }

        // Whether the row's middle is below the list's clip, less half a row.
        // 1 while the row lies below the list's view, -1 above it, 0 inside (its centre, shown or
        // not, in canvas units, y down).
        static int Outside(RoomListItem row)
        {
            Collider collider = row.GetComponent<Collider>();
            WidgetCamera view = WidgetCamera.FindCameraForLayer(row.gameObject.layer);
            if (collider == null || view == null || view.cachedCamera == null)
                return 0;
            Vector3 point = view.cachedCamera.WorldToScreenPoint(collider.bounds.center);
            float canvasY = (Screen.height - point.y) * GameLiterals.Ui.CanvasHeight / Screen.height;
            if (canvasY > LobbyScreenBuilder.ListTop.y + LobbyScreenBuilder.ListHeight - LobbyScreenBuilder.RowHeight / 2f)
                return 1;
            return canvasY < LobbyScreenBuilder.ListTop.y + LobbyScreenBuilder.RowHeight / 2f ? -1 : 0;
        }

        // The row unfolded now; null while none is.
        static RoomListItem Unfolded(RoomListPanel list)
        {
            foreach (GameObject row in list.rows.Values)
            {
                RoomListItem item = row != null ? row.GetComponent<RoomListItem>() : null;
                if (item != null && item.state == RoomListItemState.Expanded)
                    return item;
            }
            return null;
        }

        // The room's row of a host; null while none is listed.
        static RoomListItem Row(RoomListPanel list, string host)
        {
            foreach (RoomInfo room in list.rooms)
            {
                GameObject row;
                if (room.name != null && room.name.StartsWith(host) && list.rows.TryGetValue(room.roomId, out row) && row != null)
                    return row.GetComponent<RoomListItem>();
            }
            return null;
        }

        // The search field typed with capitals and blanks, then the list's Refresh: the server
        // answers the search (10) with the full room's host alone, whose row shows in the list.
        IEnumerator Search(float since)
        {
            RoomListPanel list = RoomListPanel.Current;
            int before = list.rooms.Count;
            IEnumerator step = Typed(list.searchInput, SearchText, since);
            while (step.MoveNext())
                yield return step.Current;
            step = OnlineTaps.RefreshUntil(list, () => SearchAnswered(list), RefreshAgainSeconds,
                                           () => Late(since, "the search for \"" + SearchText + "\" was not answered"));
            while (step.MoveNext())
                yield return step.Current;
            if (!SearchAnswered(list))
                yield break;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(SearchShot);
            Say("the search field's \"" + SearchText + "\" and Refresh: " + list.rooms.Count + " of " + before + " rooms listed, \""
                + list.rooms[0].name + "\" first; " + SearchShot);
        }

        // Every room listed matches the search, and its row is up.
        static bool SearchAnswered(RoomListPanel list)
        {
            if (ScreenWait.IsShown || list.dirty || list.rooms.Count == 0)
                return false;
            foreach (RoomInfo room in list.rooms)
                if (room.name == null || !room.name.StartsWith(FullHost))
                    return false;
            return Row(list, FullHost) != null;
        }

        // The field tapped, its text deleted key by key, the text typed.
        IEnumerator Typed(UiInput field, string text, float since)
        {
            IEnumerator step = Tap(field.gameObject, since, "the field " + field.name);
            while (step.MoveNext())
                yield return step.Current;
            step = OnlineTaps.Retype(field, text);
            while (step.MoveNext())
                yield return step.Current;
        }

        // The server's Mithril for her comes some seconds into the room's level (the leg's delayed
        // currency): the HUD's Shop opens the item shop before it and a tap selects an item, the
        // grant reaches the open shop, which shows the item's detail anew, and its X closes it.
        IEnumerator ShopGrant(float since)
        {
            PlayerProfile profile = GameApp.Instance.profile;
            int before = profile.GetValue();
            bool[] open = new bool[1];
            IEnumerator step = ArmouryTaps.OpenShop(this, "lobby: ", open);
            while (step.MoveNext())
                yield return step.Current;
            if (!open[0])
            {
                failed = true;
                Destroy(gameObject);
                yield break;
            }
            if (profile.GetValue() != before)
            {
                Fail("the server's Mithril came before the shop opened (" + before + " -> " + profile.GetValue() + ")");
                yield break;
            }
            // The first item of the main page selected: the grant shows its detail anew.
            ItemShopScreen shop = ItemShopScreen.Instance;
            ItemShopCell first = null;
            foreach (ItemShopCell cell in shop.mainPage.GetComponentsInChildren<ItemShopCell>())
                if (cell.entry != null && cell.entry.data != null && (first == null || cell.index < first.index))
                    first = cell;
            step = Tap(first != null ? first.gameObject : null, since, "item of the shop's main page");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            while (shop.selectedCell != first)
            {
                if (Late(since, "the tap selected no item of the shop"))
                    yield break;
                yield return null;
            }
            Say("the HUD's Shop opened the item shop online with " + before + " Mithril, " + first.entry.data.modelName + " selected");
            while (profile.GetValue() == before)
            {
                if (ItemShopScreen.Instance == null)
                {
                    Fail("the item shop closed before the server's Mithril came");
                    yield break;
                }
                if (Late(since, "no Mithril from the server while the shop was open"))
                    yield break;
                yield return null;
            }
            if (ItemShopScreen.Instance == null)
            {
                Fail("the server's Mithril came with the shop closed");
                yield break;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(ShopShot);
            Say("the server granted " + (profile.GetValue() - before) + " Mithril in the open item shop (" + before + " -> " + profile.GetValue()
                + ", " + ShopShot + ")");
            step = EquipDemoStep.TapCanvas(EquipDemoStep.kShopClose);
            while (step.MoveNext())
                yield return step.Current;
            while (ItemShopScreen.Instance != null)
            {
                if (Late(since, "the shop's X did not close the shop"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Say("the shop's X closed the item shop");
        }

        // Return opens the chat line, the line is typed, Return sends it; the room's demo peer
        // answers, and the answer shows in the HUD's chat log.
        IEnumerator Chat(float since)
        {
            ChatInput chat = null;
            while ((chat = (ChatInput)Object.FindObjectOfType(typeof(ChatInput))) == null || chat.input == null)
            {
                if (Late(since, "no chat line on the online HUD"))
                    yield break;
                yield return null;
            }
            IEnumerator step = BotGestures.Key("return");
            while (step.MoveNext())
                yield return step.Current;
            while (WidgetCamera.selectedObject != chat.gameObject)
            {
                if (Late(since, "Return did not open the chat line"))
                    yield break;
                yield return null;
            }
            step = BotGestures.Type(ChatLine);
            while (step.MoveNext())
                yield return step.Current;
            string typed = chat.input.text;
            step = BotGestures.Key("return");
            while (step.MoveNext())
                yield return step.Current;
            ChatLogPanel log = (ChatLogPanel)Object.FindObjectOfType(typeof(ChatLogPanel));
            // Her own line comes back from the room, then the peer's answer.
            string own = GameApp.Instance.playerData.record.name + ChatLineResponse.Separator;
            bool ownSeen = false;
            string answer = null;
            while (answer == null || WidgetCamera.selectedObject == chat.gameObject)
            {
                if (log != null && log.TextList != null && log.TextList.textLabel != null)
                {
                    // The log's lines wrap: read as one text.
                    string shown = log.TextList.textLabel.text.Replace('\n', ' ');
                    ownSeen |= shown.Contains(own + typed);
                    string rest = shown.Replace(own + typed, "").Trim();
                    if (rest.Length != 0)
                        answer = rest;
                }
                if (Late(since, "no answer in the chat log"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(ChatShot);
            Say(ChatShot + ": the chat line \"" + typed + "\" sent by Return, its field " + (chat.input.text.Length == 0 ? "emptied" : "kept")
                          + "; the chat log shows " + (ownSeen ? "her line, then " : "") + "\"" + answer + "\"");
        }

        // After her chat line the room's demo peer invites the room (the server's demo-invite and
        // demo-invitations), one invitation after another, and her finger answers each question:
        // into a shared panel yes, onto the map yes; onto the map again while her online HUD's Leave
        // question is up, so the game asks her nothing and declines it, and the question's No
        // follows; into another level yes
        // (its acceptance asks the scene controller for that level's page, which no level group of
        // the invitation's number lists, so she stays); into the level she is in she follows
        // without a question, over the quests screen she opened; into a shared panel again, which
        // cannot ask her there and is noticed; back to the return scene yes, and the room's
        // acceptance takes her to its return scene: the party match.
        IEnumerator Invitation(float since)
        {
            LocalHero hero = GameApp.Instance.GetWorldState().LocalPlayer;
            for (int i = 0; i < InvitationAnswers.Length; ++i)
            {
                if (i == kUnderQuestsScreen)
                {
                    IEnumerator under = InvitationUnderQuestsScreen(since);
                    while (under.MoveNext())
                        yield return under.Current;
                    if (failed)
                        yield break;
                    continue;
                }
                if (i == kUnderLeaveQuestion)
                {
                    IEnumerator under = InvitationUnderLeave(since, i + 1);
                    while (under.MoveNext())
                        yield return under.Current;
                    if (failed)
                        yield break;
                    continue;
                }
                int answer = InvitationAnswers[i];
                GameObject button = null;
                while ((button = BoxButton(InvitationHandler.QuestionBox, answer)) == null)
                {
                    if (Late(since, "no invitation " + (i + 1) + " from the room's peer"))
                        yield break;
                    yield return null;
                }
                MessageBoxPanel question = MessageBox.Instance.Current;
                string text = question != null && question.Label != null ? question.Label.text : "";
                IEnumerator step = Tap(button, since, "the invitation's " + (answer == kOk ? "yes" : "no"));
                while (step.MoveNext())
                    yield return step.Current;
                bool last = i == InvitationAnswers.Length - 1;
                while (!last && (BoxButton(InvitationHandler.QuestionBox, answer) != null || hero.controller.InviteBusy))
                {
                    if (Late(since, "the invitation " + (i + 1) + " did not end"))
                        yield break;
                    yield return null;
                }
                Say("the peer's invitation " + (i + 1) + ": \"" + text + "\", " + (answer == kOk ? "yes" : "no") + (last ? "" : "; it ended, she is free"));
            }
            while (!(MatchQueuePanel.Instance is PartyMatchPanel))
            {
                if (Late(since, "the accepted return led to no party match"))
                    yield break;
                yield return null;
            }
            Say("the room's return accepted: it leads to the party match");
        }

        // The invitation that comes while the online HUD's Leave question (a box of kind 3) is up,
        // and the game's line as it declines it.
        const int kUnderLeaveQuestion = 2;
        const string kDeclinedUnderLeave = "invitation: not asked, declined: a box of kind 3 is up";

        // Leave asks its question; the invitation that comes meanwhile finds a box up, and the
        // game declines it without asking. The question's No then gives her the play back.
        IEnumerator InvitationUnderLeave(float since, int number)
        {
            // The map's place in this level fades out and in first, the HUD's controls locked.
            while (Moving())
            {
                if (Late(since, "the map invitation's fade did not end"))
                    yield break;
                yield return null;
            }
            int written = FlowLog.Written;
            GameObject leave = null;
            foreach (HudControlButton b in FindObjectsOfType(typeof(HudControlButton)))
                if (b.control == kLeaveControl && b.gameObject.activeInHierarchy)
                    leave = b.gameObject;
            if (leave == null)
            {
                Fail("the online HUD shows no Leave");
                yield break;
            }
            IEnumerator step = Tap(leave, since, "the online HUD's Leave");
            while (step.MoveNext())
                yield return step.Current;
            while (BoxButton(MessageId.LeaveOnlineMode, kNo) == null || !FlowLog.ContainsSince(written, kDeclinedUnderLeave))
            {
                if (Late(since, "no invitation " + number + " declined under the Leave question"))
                    yield break;
                yield return null;
            }
            // At once: the question has long settled, and the peer's next invitation is half a
            // second behind the decline's end.
            Vector2 at;
            if (!BotScreen.CentreOf(BoxButton(MessageId.LeaveOnlineMode, kNo), out at))
            {
                Fail("the Leave question's No is off the screen");
                yield break;
            }
            step = BotGestures.Tap(at);
            while (step.MoveNext())
                yield return step.Current;
            while (BoxButton(MessageId.LeaveOnlineMode, kNo) != null)
            {
                if (Late(since, "the Leave question's No left it up"))
                    yield break;
                yield return null;
            }
            Say("the peer's invitation " + number + " came under the online HUD's Leave question: the game asked nothing and declined it, and "
                + "the question's No gave her the play back");
        }

        // Right after the other level's invitation ended the HUD's Log opens the quests screen:
        // the peer's invitation into the level she is in is answered without a question, and
        // its next one, into a shared panel, finds no question can show there: the game declines
        // it and the status bar's notice says so. Its OK, then the close-all button, give her the
        // play back for the return.
        IEnumerator InvitationUnderQuestsScreen(float since)
        {
            int written = FlowLog.Written;
            IEnumerator step = Tap(QuestsScreenLook.LogButton(), since, "the HUD's Log");
            while (step.MoveNext())
                yield return step.Current;
            GameObject ok = null;
            while ((ok = BoxButton(InvitationHandler.NoticeBox, kOk)) == null || !FlowLog.ContainsSince(written, kDeclinedUnderScreen))
            {
                if (Late(since, "no invitation declined with a notice over the quests screen"))
                    yield break;
                yield return null;
            }
            bool onQuests = QuestsScreenLook.Shown() != null;
            MessageBoxPanel notice = MessageBox.Instance.Current;
            string text = notice != null && notice.Label != null ? notice.Label.text : "";
            Application.CaptureScreenshot(NoticeShot);
            step = TapOk(ok, InvitationHandler.NoticeBox, since, "the notice's OK");
            while (step.MoveNext())
                yield return step.Current;
            CloseAllButton close = null;
            while ((close = CloseAllButton.Instance) == null || close.Button == null)
            {
                if (Late(since, "no close-all button over the quests screen"))
                    yield break;
                yield return null;
            }
            step = Tap(close.Button, since, "the close-all button");
            while (step.MoveNext())
                yield return step.Current;
            while (QuestsScreenLook.Shown() != null || GameApp.Instance.mainController.Current != WorldSceneController.MainScreen)
            {
                if (Late(since, "the quests screen stayed open"))
                    yield break;
                yield return null;
            }
            Say(NoticeShot + ": the peer's invitation into a shared panel came " + (onQuests ? "over the quests screen" : "off the main screen")
                + ": nobody asked her, the status bar's notice \"" + text + "\" said so; its OK and the close-all button gave her the play back");
        }

        static bool Moving()
        {
            PanelSwitcher switcher = PanelSwitcher.Instance;
            return switcher.exit != null && switcher.exit.gameObject.activeInHierarchy
                || switcher.entry != null && switcher.entry.gameObject.activeInHierarchy;
        }

        const int kUnderQuestsScreen = 4;
        const string kDeclinedUnderScreen = "invitation: not asked, declined: no question can show";
        const string NoticeShot = "lobby-invite-notice.png";

        // The answers to the peer's invitations that ask: yes 0, no 1 (the third comes under the
        // Leave question, the fifth over the quests screen instead).
        static readonly int[] InvitationAnswers = { 0, 0, 1, 0, 0, 0 };

        // The party match (opened by the room's return, else by the game menu's Versus in the
        // room): its ranking, mode, tab and start, the refusal's box and the close-all button.
        IEnumerator PartyMatch(float since)
        {
            IEnumerator step;
            if (!(MatchQueuePanel.Instance is PartyMatchPanel))
            {
                step = OnlineTaps.ModeMatch();
                while (step.MoveNext())
                    yield return step.Current;
            }
            PartyMatchPanel party = null;
            while ((party = MatchQueuePanel.Instance as PartyMatchPanel) == null)
            {
                if (Late(since, "the game menu's Versus opened no party match"))
                    yield break;
                yield return null;
            }
            Say("the party match opens in the room, " + GameApp.Instance.GetWorldState().players.Count + " of the party here; no-party line "
                          + (party.emptyListHint.gameObject.activeInHierarchy ? "shown" : "hidden"));
            Transform ranking = party.transform.Find("Ranking");
            INetRecord[] before = null;
            while (RecordReply.Own == null || (before = GameApp.Instance.playerData.netRecords) == null || before.Length == 0 || ranking == null)
            {
                if (Late(since, "the server sent no own ranking entry"))
                    yield break;
                yield return null;
            }
            int mithril = GameApp.Instance.profile.GetValue();
            step = Tap(ranking.gameObject, since, "the party match's Ranking");
            while (step.MoveNext())
                yield return step.Current;
            RankingPanel board = null;
            while ((board = RankingPanel.Current) == null)
            {
                if (Late(since, "Ranking opened no ranking"))
                    yield break;
                yield return null;
            }
            GameObject ok = null;
            while ((ok = BoxButton(MessageId.None, kOk)) == null)
            {
                if (Late(since, "no ranking reward's box"))
                    yield break;
                yield return null;
            }
            step = TapOk(ok, MessageId.None, since, "the reward box's OK");
            while (step.MoveNext())
                yield return step.Current;
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(RankingShot);
            Say(RankingShot + " shows the ranking: " + VersusRanking.Entries.Count + " of " + VersusRanking.TotalPlayers
                + " ranked, her own line \"" + board.ownRow.rankLabel.text + " " + board.ownRow.nameLabel.text + "\"; the reward, its box's OK taken: "
                + mithril + " -> " + GameApp.Instance.profile.GetValue() + " Mithril");
            step = Tap(board.transform.Find("Close").gameObject, since, "the ranking's Close");
            while (step.MoveNext())
                yield return step.Current;
            while (RankingPanel.Current != null)
            {
                if (Late(since, "the ranking's Close did not close it"))
                    yield break;
                yield return null;
            }
            Say("the ranking closed");

            UiCheckbox versus = PartyBox(party, MatchMode.Versus);
            step = Tap(versus.gameObject, since, "the party match's Versus box");
            while (step.MoveNext())
                yield return step.Current;
            step = Tap(party.tabButtonA, since, "the party match's Versus tab");
            while (step.MoveNext())
                yield return step.Current;
            while (party.mode != (int)MatchMode.Versus || !party.viewA.activeInHierarchy)
            {
                if (Late(since, "the Versus box and tab did not choose the mode"))
                    yield break;
                yield return null;
            }
            Say("the party match's mode " + party.mode + " chosen, view A shown");
            step = Tap(party.startButton, since, "the party match's Start");
            while (step.MoveNext())
                yield return step.Current;
            while ((ok = BoxButton(MessageId.MatchWait, kOk)) == null)
            {
                if (Late(since, "the party's queue had no answer"))
                    yield break;
                yield return null;
            }
            Say("the party readied (queue opened " + party.queueOpened + ", start " + (party.startButton.activeSelf ? "shown" : "hidden")
                          + "); its queue refused for a party in a co-op room");
            step = Tap(ok, since, "the refusal's OK");
            while (step.MoveNext())
                yield return step.Current;
            while (party.requestPending)
            {
                if (Late(since, "the refusal's OK left the request pending"))
                    yield break;
                yield return null;
            }
            step = CloseAll(since, "the party match");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            Say("the party match closed for the town, the session ended");
        }

        // Out of the room, the game menu's Versus opens the mode match, which logs in; its Start
        // queues, the server asks it to wait, and once the wait is spent refuses it: nobody to
        // meet (box 52, OK); the close-all button leaves for the town.
        IEnumerator ModeMatch(float since)
        {
            // The login asks for the hero's own entry (27); its answer changes the open panel's roster.
            VersusEntry before = RecordReply.Own;
            IEnumerator step = OnlineTaps.ModeMatch();
            while (step.MoveNext())
                yield return step.Current;
            ModeMatchPanel match = null;
            while ((match = MatchQueuePanel.Instance as ModeMatchPanel) == null || ScreenWait.IsShown || !GameApp.Instance.netSession.IsOnline())
            {
                if (Late(since, "the game menu's Versus opened no mode match, or it did not log in"))
                    yield break;
                yield return null;
            }
            Say("out of the room the game menu's Versus opens the mode match, logged in");
            PlayerStatsRow line = null;
            while (RecordReply.Own == before || MatchQueuePanel.Instance != match
                   || (line = match.roster == null || match.roster.rows.Length == 0 ? null : match.roster.rows[0]) == null
                   || !line.gameObject.activeSelf || line.nameLabel == null || line.nameLabel.text == "")
            {
                if (Late(since, "the server's entry of the hero changed no roster of the open mode match"))
                    yield break;
                yield return null;
            }
            Say("the server's entry of the hero came to the open mode match: its roster lists " + line.nameLabel.text
                + ", score " + (line.scoreLabel == null ? "none" : line.scoreLabel.text));
            step = Tap(match.startButton, since, "the mode match's Queue");
            while (step.MoveNext())
                yield return step.Current;
            bool waited = false;
            GameObject ok = null;
            while ((ok = BoxButton(MessageId.MatchWait, kOk)) == null || ScreenWait.IsShown)
            {
                waited |= match.waiting;
                if (Late(since, "the mode match's queue had no refusal"))
                    yield break;
                yield return null;
            }
            Say("the mode match's queue " + (waited ? "asked to wait, retried and " : "") + "refused: nobody to meet");
            step = Tap(ok, since, "the refusal's OK");
            while (step.MoveNext())
                yield return step.Current;
            while (match.queued)
            {
                if (Late(since, "the refusal's OK left the match queued"))
                    yield break;
                yield return null;
            }
            step = CloseAll(since, "the mode match");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            Say("the mode match closed for the town, the session ended");
        }

        // The close-all button over an online screen: it closes and the session ends.
        IEnumerator CloseAll(float since, string what)
        {
            CloseAllButton close = null;
            while ((close = CloseAllButton.Instance) == null || close.Button == null)
            {
                if (Late(since, "no close-all button over " + what))
                    yield break;
                yield return null;
            }
            IEnumerator step = Tap(close.Button, since, "the close-all button");
            while (step.MoveNext())
                yield return step.Current;
            while (CoopLobbyScreen.Instance != null || MatchQueuePanel.Instance != null || GameApp.Instance.netSession.connectionMode != 0)
            {
                if (Late(since, "the close-all button left " + what + " open or the session up"))
                    yield break;
                yield return null;
            }
        }

        static UiCheckbox PartyBox(PartyMatchPanel panel, MatchMode mode)
        {
            Transform box = panel.transform.Find(LobbyScreenBuilder.ModesRoot + "/" + LobbyScreenBuilder.ModeBoxNames[(int)mode]);
            return box != null ? box.GetComponent<UiCheckbox>() : null;
        }

        // A button of the box shown; MessageId.None takes a simple box's.
        static GameObject BoxButton(MessageId id, int value)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(MessageBoxButton)))
            {
                var button = (MessageBoxButton)o;
                if (button.Value == value && button.Panel != null && button.gameObject.activeInHierarchy
                    && (id == MessageId.None || button.Panel.MessageId == id))
                    return button.gameObject;
            }
            return null;
        }

        // A tap on a box's OK, then the wait for the box to go.
        IEnumerator TapOk(GameObject ok, MessageId id, float since, string what)
        {
            IEnumerator step = Tap(ok, since, what);
            while (step.MoveNext())
                yield return step.Current;
            while (BoxButton(id, kOk) != null)
            {
                if (Late(since, what + " left its box up"))
                    yield break;
                yield return null;
            }
        }

        // A tap on the control once it shows and has settled.
        IEnumerator Tap(GameObject control, float since, string what)
        {
            Vector2 at;
            while (!BotScreen.CentreOf(control, out at))
            {
                if (Late(since, "no " + what + " shown"))
                    yield break;
                yield return null;
            }
            for (int i = 0; i < kSettleFrames; ++i)
                yield return null;
            if (!BotScreen.CentreOf(control, out at))
            {
                Fail(what + " went before its tap");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(at);
            while (tap.MoveNext())
                yield return tap.Current;
        }

        // A step's flow line; the next step's wait counts from it.
        void Say(string line)
        {
            FlowLog.Write("lobby: " + line);
            mark = Time.realtimeSinceStartup;
        }

        // Each wait gives up TimeoutSeconds after the last flow line, or the leg's start.
        bool Late(float since, string why)
        {
            if (failed)
                return true;
            if (Time.realtimeSinceStartup - mark <= TimeoutSeconds)
                return false;
            Fail(why);
            return true;
        }

        void Fail(string why)
        {
            FlowLog.Write("lobby: failed: " + why);
            failed = true;
            Destroy(gameObject);
        }
    }
}
