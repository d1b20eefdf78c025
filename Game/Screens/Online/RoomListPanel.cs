using System;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The lobby's list of open rooms: connects when needed, asks for the list every 60 s or on
    // demand (refresh button, a pull-down of the list, the search text), shows one collapsible row
    // per room with its detail block, and joins the selected room. A new list replaces the rows
    // only between their animations; the selection survives (its row asks for its details again).
    public class RoomListPanel : MonoBehaviour, IMessageBoxHandler, IClosableElement
    {
        public const double PollSeconds = 60.0;
        public const double RefreshSeconds = 2.0;
        // Pull distances below the start: armed past 50, released within 10.
        public const float PullArmDistance = 50f;
        public const float PullRestDistance = 10f;
        public const float ConnectTimeout = 10f;
        public const float NoNetworkTimeout = 1f;
        public const float RefreshTimeout = 3f;
        public const float JoinTimeout = 5f;

        public GameObject rowPrefab;
        public GameObject commentSectionPrefab;
        public GameObject memberCellPrefab;
        public GameObject questRowPrefab;
        public GameObject detailBlockPrefab;
        public GameObject headerPrefab;
        public GameObject memberRowPrefab;
        // Carries the TableLayout; its parent carries the DragPanel.
        public GameObject grid;
        public UiInput searchInput;
        public GameObject createButton;
        public GameObject backButton;
        public GameObject joinButton;
        public GameObject refreshButton;

        [NonSerialized] public GameObject header;
        [NonSerialized] public List<RoomInfo> rooms = new List<RoomInfo>();
        [NonSerialized] public Dictionary<int, GameObject> rows = new Dictionary<int, GameObject>();
        [NonSerialized] public DragPanel dragPanel;
        [NonSerialized] public int selectedId = -1;
        // Wall clock.
        [NonSerialized] public DateTime lastPoll;
        [NonSerialized] public DateTime lastRefresh;
        [NonSerialized] public Vector3 startPosition;
        [NonSerialized] public bool autoRefresh = true;
        [NonSerialized] public bool dirty;
        // The first this many rooms are highlighted.
        [NonSerialized] public int highlightCount;
        [NonSerialized] public bool pullArmed;
        // A list asked for and not answered yet, and when: a refresh tap too early to ask again
        // waits for that answer instead.
        [NonSerialized] public bool listAsked;
        [NonSerialized] public DateTime listAskedAt;
        bool mStarted;

        void Awake()
        {
            SetJoinVisible(false);
            lastPoll = DateTime.Now;
            selectedId = -1;
        }

        void Start()
        {
            Transform dragged = GridParent();
            if (dragged != null)
            {
                startPosition = dragged.localPosition;
                dragPanel = dragged.GetComponent<DragPanel>();
            }
            Hook(createButton, OnCreateClicked);
            Hook(backButton, OnBackClicked);
            Hook(joinButton, OnJoinClicked);
            Hook(refreshButton, OnRefreshClicked);
            GameScreenManager.Instance.AddElement(this);
            mStarted = true;
        }

        static void Hook(GameObject button, UiEventListener.VoidDelegate handler)
        {
            if (button != null)
                UiEventListener.Get(button).onClick += handler;
        }

        Transform GridParent()
        {
            return grid != null ? grid.transform.parent : null;
        }

        void OnEnable()
        {
            NetMessageBoxes.Listener = this;
            Connect();
        }

        void OnDisable()
        {
            if (NetMessageBoxes.Listener == (IMessageBoxHandler)this)
                NetMessageBoxes.Listener = null;
            ScreenWait.HideFor(this);
            ClearRows();
        }

        void OnDestroy()
        {
            if (mStarted)
                GameScreenManager.Instance.RemoveElement(this);
        }

        public static RoomListPanel Current
        {
            get
            {
                CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
                return lobby != null ? lobby.roomList : null;
            }
        }

        public static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        public void Connect()
        {
            if (CoopLobbyScreen.Instance == null)
                return;
            GameApp app = GameApp.Instance;
            if (!GameApp.IsReachable())
            {
                ScreenWait.ShowModal(Text(GameLiterals.TextKeys.LobbyNoNetwork), NoNetworkTimeout, MessageId.Message11, this);
                return;
            }
            autoRefresh = true;
            lastRefresh = DateTime.Now;
            if (app.netSession.connectionMode == 0)
            {
                app.playerData.SendLogin();
                ScreenWait.ShowModal(Text(GameLiterals.TextKeys.LobbyConnecting), ConnectTimeout, MessageId.Message18, this);
            }
            else
            {
                // A reward still due shows on a session joined before the lobby opened, too.
                ShowDueReward(CoopLobbyScreen.Instance);
                Poll(true);
            }
        }

        static void ShowDueReward(CoopLobbyScreen lobby)
        {
            if (CoopLobbyScreen.ShowExtraPanelOnJoin && lobby.dailyRewardPanel != null)
                lobby.dailyRewardPanel.SetActive(true);
        }

        public void OnSessionJoined()
        {
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby != null)
            {
                lobby.Status(Text(GameLiterals.TextKeys.LobbyStatusConnected));
                ShowDueReward(lobby);
            }
            Poll(true);
        }

        public void set_AutoRefresh(bool value)
        {
            autoRefresh = value;
        }

        public void Poll(bool force)
        {
            DateTime now = DateTime.Now;
            if (!autoRefresh)
                lastPoll = now;
            if (force)
                lastPoll = now.AddSeconds(-(PollSeconds + 1));
            if ((now - lastPoll).TotalSeconds < PollSeconds)
                return;
            lastPoll = now;
            listAsked = true;
            listAskedAt = now;
            string query = (searchInput != null ? searchInput.text : "").ToLowerInvariant().Trim();
            if (query.Length == 0)
            {
                Send(new RoomListMessage(0, Level, GameApp.Instance.playerData.GetActiveSlot(), TrackedQuest));
                return;
            }
            Debug.Log("lobby: searching rooms for \"" + query + "\"");
            Send(new Message10(query));
        }

        // A tap always answers. No second request goes out within 2 s of the last: a tap while
        // the list is on its way waits for it with the player (a list asked for long ago gets its
        // time-out box at once), and one just after it came is told the list is fresh.
        public void Refresh()
        {
            DateTime now = DateTime.Now;
            if ((now - lastRefresh).TotalSeconds < RefreshSeconds)
            {
                if (!listAsked)
                {
                    Status(Text(GameLiterals.TextKeys.LobbyStatusUpToDate));
                    return;
                }
                Status(Text(GameLiterals.TextKeys.LobbyStatusRefreshing));
                double left = RefreshTimeout - (now - listAskedAt).TotalSeconds;
                if (!ScreenWait.IsShown)
                    ScreenWait.Show(Text(GameLiterals.TextKeys.LobbyLoading), (float)Math.Max(0.0, left), MessageId.Message12, this);
                return;
            }
            Status(Text(GameLiterals.TextKeys.LobbyStatusRefreshing));
            ScreenWait.Show(Text(GameLiterals.TextKeys.LobbyLoading), RefreshTimeout, MessageId.Message12, this);
            Poll(true);
            lastRefresh = now;
        }

        static void Status(string line)
        {
            if (CoopLobbyScreen.Instance != null)
                CoopLobbyScreen.Instance.Status(line);
        }

        public void RequestDetails(short roomId)
        {
            Send(new Message8(roomId));
        }

        public void Select(int roomId)
        {
            if (rows.ContainsKey(roomId))
                selectedId = roomId;
        }

        public RoomInfo FindSelectedRoom()
        {
            foreach (RoomInfo room in rooms)
                if (room.roomId == selectedId)
                    return room;
            return null;
        }

        static short Level
        {
            get { return GameApp.Instance.playerData.record.level; }
        }

        // The character tracks a quest chain, not one quest: the chain is what the room, the
        // journal and the tracker share, and so what the list request tells.
        static short TrackedQuest
        {
            get { return GameApp.Instance.playerData.record.trackedChain; }
        }

        public static void Send(NetMessage message)
        {
            NetworkConnection connection = GameApp.Instance.netClient;
            if (connection == null)
            {
                Debug.LogWarning("lobby: no connection for message " + message.opcode);
                return;
            }
            connection.Send(message);
        }

        public void SetJoinVisible(bool visible)
        {
            if (joinButton != null && joinButton.activeSelf != visible)
                joinButton.SetActive(visible);
        }

        void Update()
        {
            if (GameApp.Instance.netSession.IsOnline())
                Poll(false);
            UpdatePull();
            CollapseOthers(selectedId);
        }

        void UpdatePull()
        {
            Transform dragged = GridParent();
            if (header == null || dragged == null)
                return;
            float y = dragged.localPosition.y, y0 = startPosition.y;
            if (y < y0 - PullArmDistance)
            {
                SetArrow(GameLiterals.Sprites.PullArrows[0]);
                pullArmed = true;
            }
            else if (Math.Abs(y - y0) <= PullRestDistance)
            {
                SetArrow(GameLiterals.Sprites.PullArrows[1]);
                if (dragPanel != null && !dragPanel.IsBusy && pullArmed)
                {
                    Debug.Log("lobby: pulled down, refreshing");
                    Refresh();
                    pullArmed = false;
                }
            }
        }

        void SetArrow(string spriteName)
        {
            Transform child = header.transform.Find(LobbyLayout.HeaderArrow);
            UiSprite arrow = child != null ? child.GetComponentInChildren<UiSprite>() : null;
            if (arrow == null || arrow.spriteName == spriteName)
                return;
            arrow.spriteName = spriteName;
            arrow.MakePixelPerfect();
        }

        public void CollapseOthers(int keep)
        {
            foreach (KeyValuePair<int, GameObject> entry in rows)
            {
                if (entry.Key == keep || entry.Value == null)
                    continue;
                RoomListItem item = entry.Value.GetComponent<RoomListItem>();
                if (item != null && item.state == RoomListItemState.Expanded && !item.IsBusy())
                    item.Collapse();
            }
        }

        bool AnyRowBusy()
        {
            foreach (GameObject row in rows.Values)
            {
                RoomListItem item = row != null ? row.GetComponent<RoomListItem>() : null;
                if (item != null && item.IsBusy())
                    return true;
            }
            return false;
        }

        void LateUpdate()
        {
            if (dirty && !AnyRowBusy())
            {
                dirty = false;
                Rebuild();
            }
        }

        public void SetRooms(List<RoomInfo> list, int highlight)
        {
            ScreenWait.Hide();
            rooms = new List<RoomInfo>(list);
            // The old rows go with the rebuild, so that an animating row finishes first.
            highlightCount = highlight;
            dirty = true;
            listAsked = false;
            // The time tells one answer from the last, when both list the same rooms.
            Status(Text(GameLiterals.TextKeys.LobbyStatusRefreshed).Replace(LobbyLayout.TimePlaceholder,
                DateTime.Now.ToString(LobbyLayout.StatusTimeFormat, CultureInfo.InvariantCulture)));
        }

        public void ClearRows()
        {
            foreach (GameObject row in rows.Values)
                WidgetTools.Destroy(row);
            rows.Clear();
            if (header != null)
                WidgetTools.Destroy(header);
            header = null;
        }

        public void Rebuild()
        {
            ClearRows();
            SetJoinVisible(false);
            header = ScreenParts.AddChild(grid, headerPrefab, "0");
            for (int i = 0; i < rooms.Count; ++i)
            {
                RoomInfo room = rooms[i];
                if (rows.ContainsKey(room.roomId))
                {
                    Debug.LogWarning("lobby: room " + room.roomId + " \"" + room.name + "\" listed twice; the later one skipped");
                    continue;
                }
                GameObject row = ScreenParts.AddChild(grid, rowPrefab, (i + 1).ToString());
                if (row == null)
                    continue;
                RoomListItem item = row.GetComponent<RoomListItem>();
                if (item != null)
                {
                    item.detailsReady = false;
                    item.state = RoomListItemState.Collapsed;
                    item.Setup(room, i < highlightCount);
                    item.roomId = room.roomId;
                }
                ScreenParts.FitCollider(row);
                rows[room.roomId] = row;
                if (room.roomId == selectedId)
                    RequestDetails(room.roomId);
            }
            if (selectedId == -1 && rooms.Count > 0)
            {
                Select(rooms[0].roomId);
                RequestDetails(rooms[0].roomId);
            }
            Relayout();
            Debug.Log("lobby: " + rows.Count + " rows built");
        }

        // The grid stacks its rows again, at their heights now.
        public void Relayout()
        {
            TableLayout table = grid != null ? grid.GetComponent<TableLayout>() : null;
            if (table != null)
                table.repositionNow = true;
        }

        public void ShowDetails(RoomInfo details)
        {
            if (details == null)
                return;
            GameObject row;
            if (!rows.TryGetValue(details.roomId, out row) || row == null)
                return;
            foreach (RoomInfo room in rooms)
            {
                if (room.roomId != details.roomId)
                    continue;
                room.playerCount = details.playerCount;
                room.slots = details.slots;
                RoomListItem item = row.GetComponent<RoomListItem>();
                if (item == null)
                    return;
                item.detailsReady = true;
                if (item.memberCountLabel != null)
                    item.memberCountLabel.text = room.playerCount + LobbyLayout.MemberSeparator + Text(GameLiterals.TextKeys.LobbyMembersSuffix);
                if (item.detailsRoot != null)
                {
                    Transform root = item.detailsRoot.transform;
                    for (int i = root.childCount - 1; i >= 0; --i)
                        WidgetTools.Destroy(root.GetChild(i).gameObject);
                }
                GameObject block = ScreenParts.AddChild(item.detailsRoot, detailBlockPrefab, "Details");
                float y = 0f;
                if (block != null)
                {
                    float h1 = BuildQuestSection(block, new Vector3(DetailX, -DetailSpacing, 0f), room.roomValueA);
                    y = h1 + DetailSpacing;
                    float h2 = BuildMemberSection(block, new Vector3(DetailX, -(y + DetailSpacing), 0f), room.slots, room.CountPlayers());
                    y += h2 + DetailSpacing;
                    float h3 = BuildCommentSection(room.extraText, block, new Vector3(DetailX, -(y + DetailSpacing), 0f));
                    y += h3 + DetailSpacing;
                    y += DetailBottomMargin;
                    RoomDetailBlock frame = block.GetComponent<RoomDetailBlock>();
                    if (frame != null && frame.background != null)
                    {
                        Transform background = frame.background.transform;
                        background.localPosition = new Vector3(DetailBackgroundX, 0f, 0f);
                        background.localScale = new Vector3(item.width - DetailBackgroundInset, y, 0f);
                    }
                }
                item.detailHeight = y;
                if (room.roomId == selectedId)
                {
                    if (item.state == RoomListItemState.Collapsed)
                        item.Expand();
                    if (GameFlags.Instance.roomId != selectedId)
                        SetJoinVisible(true);
                }
                Debug.Log("lobby: details of \"" + (item.nameLabel != null ? item.nameLabel.text : room.name) + "\", ready " + item.detailsReady);
                return;
            }
        }

        public const float DetailSpacing = 10f;
        public const float DetailX = 30f;
        public const float MemberLineHeight = 65f;
        public const float DetailBottomMargin = 20f;
        public const float DetailBackgroundX = 20f;
        public const float DetailBackgroundInset = 40f;

        public float BuildQuestSection(GameObject parent, Vector3 position, short questId)
        {
            GameObject row = ScreenParts.AddChild(parent, questRowPrefab, LobbyLayout.QuestRowName);
            if (row == null)
                return 0f;
            RoomQuestRow quest = row.GetComponent<RoomQuestRow>();
            // A room without a quest the log knows says so: its line is never left blank.
            string title = RoomQuestRow.FormatTitle(questId);
            if (quest != null)
                quest.Set(questId, title != "" ? title : Text(GameLiterals.TextKeys.LobbyNoQuest), RoomQuestRow.FormatProgressText(questId));
            ScreenParts.Place(row.transform, position);
            return ScreenParts.ChildHeight(row.transform, LobbyLayout.SectionBackground);
        }

        public float BuildMemberSection(GameObject parent, Vector3 position, RoomSlot[] members, int count)
        {
            Debug.Log("lobby: " + count + " members");
            int lines = (count + 1) / 2;
            var lineObjects = new GameObject[lines];
            for (int i = 0; i < lines; ++i)
            {
                GameObject line = ScreenParts.AddChild(parent, memberRowPrefab, (i + 1).ToString());
                if (line == null)
                    continue;
                line.SetActive(true);
                ScreenParts.Place(line.transform, new Vector3(position.x, position.y - MemberLineHeight * i, position.z));
                lineObjects[i] = line;
            }
            if (members != null)
                for (int j = 0; j < members.Length; ++j)
                {
                    RoomSlot member = members[j];
                    if (member == null)
                        continue;
                    // The member array holds the members first; one past the lines has no line.
                    GameObject line = j / 2 < lines ? lineObjects[j / 2] : null;
                    if (line == null)
                    {
                        Debug.LogWarning("lobby: member " + member.occupantName + " past the " + count + " counted");
                        continue;
                    }
                    Transform anchor = line.transform.Find(j % 2 == 0 ? LobbyLayout.LeftAnchor : LobbyLayout.RightAnchor);
                    GameObject cell = ScreenParts.AddChild(anchor != null ? anchor.gameObject : line, memberCellPrefab, member.occupantName ?? "");
                    if (cell == null)
                        continue;
                    RoomMemberCell view = cell.GetComponent<RoomMemberCell>();
                    if (view != null)
                        view.Set(member.occupantName, member.value, member.flag);
                    ScreenParts.Place(cell.transform, Vector3.zero);
                }
            return MemberLineHeight * lines;
        }

        public float BuildCommentSection(string comment, GameObject parent, Vector3 position)
        {
            GameObject section = ScreenParts.AddChild(parent, commentSectionPrefab, LobbyLayout.CommentSectionName);
            if (section == null)
                return 0f;
            Transform text = section.transform.Find(LobbyLayout.CommentText);
            UiLabel label = text != null ? text.GetComponentInChildren<UiLabel>() : null;
            if (label != null)
                label.text = string.IsNullOrEmpty(comment) ? Text(GameLiterals.TextKeys.LobbyNoComment) : comment;
            ScreenParts.Place(section.transform, position);
            return ScreenParts.ChildHeight(section.transform, LobbyLayout.SectionBackground);
        }

        public void OnJoined()
        {
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby != null)
            {
                lobby.set_AutoClose(false);
                RoomInfo room = FindSelectedRoom();
                lobby.Status(Text(GameLiterals.TextKeys.LobbyStatusJoined).Replace(LobbyLayout.RoomPlaceholder, room != null ? room.name : ""));
            }
            ScreenWait.Hide();
        }

        public void OnJoinRefused()
        {
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby != null && CoopLobbyScreen.IsActive(lobby.passwordPanel))
                lobby.passwordPanel.SetActive(false);
            ScreenWait.Hide();
            ShowBox(this, Text(GameLiterals.TextKeys.LobbyJoinRefused), MessageId.Message13);
        }

        public static void ShowBox(IMessageBoxHandler listener, string text, MessageId id)
        {
            MessageBox boxes = MessageBox.Instance;
            if (boxes == null)
            {
                Debug.LogWarning("lobby: no message box for box " + (int)id);
                return;
            }
            boxes.Show(listener, text, 2, id);
        }

        public static void HideBox()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }

        void OnCreateClicked(GameObject button)
        {
            gameObject.SetActive(false);
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby != null && lobby.createPanel != null)
                lobby.createPanel.SetActive(true);
        }

        void OnBackClicked(GameObject button)
        {
            LeaveLobby();
        }

        // To the town; the session ends unless the player is in a room.
        static void LeaveLobby()
        {
            Debug.Log("lobby: leaving, room " + GameFlags.Instance.roomId);
            RequestTown();
            if (GameFlags.Instance.roomId == -1)
                GameApp.Instance.EndNetworkSession();
        }

        public static void RequestTown()
        {
            SceneChangeRequest flow = GameApp.Instance.MainController;
            if (flow != null)
                flow.Set(GameScreenManager.ReturnSceneNumber, true, false, false);
            else
                Debug.LogWarning("lobby: no game flow for state " + GameScreenManager.ReturnSceneNumber);
        }

        public void OnJoinClicked(GameObject button)
        {
            RoomInfo room = FindSelectedRoom();
            if (room == null)
                return;
            if (Level < room.roomValueB)
            {
                ShowBox(this, Text(GameLiterals.TextKeys.LobbyLevelTooLow), MessageId.Message13);
                return;
            }
            if (room.mode == 1)
            {
                autoRefresh = false;
                CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
                if (lobby != null && lobby.passwordPanel != null)
                    lobby.passwordPanel.SetActive(true);
                return;
            }
            Join(room.roomId);
        }

        // The join request and its wait, for the list and the password panel.
        public static void Join(short roomId)
        {
            LobbyJoin.PrepareJoin();
            Send(new JoinRoomMessage(roomId, Level, NetworkSession.Instance.LastPing));
            ScreenWait.Show(Text(GameLiterals.TextKeys.LobbyJoining), JoinTimeout, MessageId.Message12, Current);
        }

        void OnRefreshClicked(GameObject button)
        {
            Debug.Log("lobby: refresh tapped");
            Refresh();
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageId id = panel != null ? panel.MessageId : MessageId.None;
            Debug.Log("lobby: box " + (int)id + " button " + value);
            switch ((int)id)
            {
                case 11: case 17: case 18:
                    GameApp.Instance.EndNetworkSession();
                    HideBox();
                    RequestTown();
                    break;
                case 12: case 19:
                    HideBox();
                    break;
                case 13:
                    HideBox();
                    Refresh();
                    break;
                case 14: case 15:
                    HideBox();
                    RequestTown();
                    break;
                case 16:
                    HideBox();
                    RequestTown();
                    string link = GameConstants.WebLink2;
                    if (!string.IsNullOrEmpty(link))
                    {
                        Application.OpenURL(link);
                        FlowLog.Write("lobby: web page opened");
                    }
                    break;
            }
        }

        // The screen manager's close of every screen: back to the town.
        public void RequestClose()
        {
            LeaveLobby();
        }
    }
}
