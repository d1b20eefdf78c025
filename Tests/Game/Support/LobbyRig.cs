using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The lobby built in code over a connection that never connects, so that what the screens send
    // stays in its send queue: the lobby with its status line and room list (a grid under a dragged panel, the four
    // buttons and a search input), create, password and daily reward panels, a message box of two
    // layouts, and row, header and detail prefabs sized as a test wants (quest 40, comment 50 high,
    // rows 600 wide). The player is level 10, online, in no room. 0.1 s frames.
    public sealed class LobbyRig : IDisposable
    {
        readonly List<Object> mMade = new List<Object>();
        readonly NetworkConnection mClientBefore;
        readonly int mModeBefore;
        readonly short mLevelBefore;
        public readonly NetworkConnection connection = new NetworkConnection();
        public readonly CoopLobbyScreen lobby;
        public readonly RoomListPanel list;
        public readonly RoomCreatePanel create;
        public readonly RoomPasswordPanel password;
        public readonly DailyRewardPanel daily;
        public readonly MessageBox box;
        public readonly GameObject dragged;
        public readonly UiInput search;
        public readonly UiInput roomName, comment, minLevel, roomPassword, typedPassword;

        public LobbyRig()
        {
            HostClock.WarmUp();
            ScreenState.Reset();
            GameApp app = GameApp.Instance;
            mClientBefore = app.netClient;
            mModeBefore = app.netSession.connectionMode;
            mLevelBefore = app.playerData.record.level;
            app.netClient = connection;
            app.netSession.connectionMode = 1;
            app.playerData.record.level = 10;
            app.playerData.record.name = "Hero";
            GameFlags.Instance.roomId = -1;
            CoopLobbyScreen.ShowExtraPanelOnJoin = false;

            box = MakeBox();
            GameObject templates = Keep(new GameObject("Templates"));
            templates.SetActive(false);

            GameObject root = Keep(new GameObject("Lobby"));
            root.SetActive(false);
            lobby = root.AddComponent<CoopLobbyScreen>();

            GameObject listObject = Child(root, "RoomList");
            list = listObject.AddComponent<RoomListPanel>();
            dragged = Child(listObject, "Dragged");
            dragged.AddComponent<UiPanel>();
            dragged.AddComponent<DragPanel>();
            list.grid = Child(dragged, "Grid");
            list.grid.AddComponent<TableLayout>();
            list.createButton = Button(listObject, "Create");
            list.backButton = Button(listObject, "Back");
            list.joinButton = Button(listObject, "Join");
            list.refreshButton = Button(listObject, "Refresh");
            search = Child(listObject, "Search").AddComponent<UiInput>();
            list.searchInput = search;
            list.rowPrefab = RowTemplate(templates);
            list.headerPrefab = Child(templates, "Header");
            Child(list.headerPrefab, LobbyLayout.HeaderArrow).AddComponent<UiSprite>();
            list.detailBlockPrefab = Child(templates, "Block");
            list.detailBlockPrefab.AddComponent<RoomDetailBlock>().background = Child(list.detailBlockPrefab, "Frame");
            list.questRowPrefab = Child(templates, "QuestRow");
            list.questRowPrefab.AddComponent<RoomQuestRow>().titleLabel = Child(list.questRowPrefab, "Title").AddComponent<UiLabel>();
            Sized(list.questRowPrefab, LobbyLayout.SectionBackground, 40f);
            list.memberRowPrefab = Child(templates, "MemberRow");
            Child(list.memberRowPrefab, LobbyLayout.LeftAnchor);
            Child(list.memberRowPrefab, LobbyLayout.RightAnchor);
            list.memberCellPrefab = Child(templates, "MemberCell");
            RoomMemberCell cell = list.memberCellPrefab.AddComponent<RoomMemberCell>();
            cell.nameLabel = Child(list.memberCellPrefab, "Name").AddComponent<UiLabel>();
            cell.levelLabel = Child(list.memberCellPrefab, "Level").AddComponent<UiLabel>();
            list.commentSectionPrefab = Child(templates, "CommentSection");
            Child(list.commentSectionPrefab, LobbyLayout.CommentText).AddComponent<UiLabel>();
            Sized(list.commentSectionPrefab, LobbyLayout.SectionBackground, 50f);
            lobby.roomList = list;
            lobby.statusLabel = Child(root, "Status").AddComponent<UiLabel>();

            GameObject createObject = Child(root, "Create");
            create = createObject.AddComponent<RoomCreatePanel>();
            create.nameInput = roomName = Child(createObject, "Name").AddComponent<UiInput>();
            create.commentInput = comment = Child(createObject, "Comment").AddComponent<UiInput>();
            create.minLevelInput = minLevel = Child(createObject, "MinLevel").AddComponent<UiInput>();
            create.passwordInput = roomPassword = Child(createObject, "Password").AddComponent<UiInput>();
            create.passwordInputControl = roomPassword;
            create.passwordToggle = Child(createObject, "Toggle");
            create.passwordToggle.AddComponent<UiSprite>();
            create.statusLabel = Child(createObject, "Status").AddComponent<UiLabel>();
            lobby.createPanel = createObject;

            GameObject passwordObject = Child(root, "Password");
            password = passwordObject.AddComponent<RoomPasswordPanel>();
            password.passwordInput = typedPassword = Child(passwordObject, "Typed").AddComponent<UiInput>();
            password.roomNameLabel = Child(passwordObject, "Room").AddComponent<UiLabel>();
            password.statusLabel = Child(passwordObject, "Status").AddComponent<UiLabel>();
            lobby.passwordPanel = passwordObject;

            GameObject dailyObject = Child(root, "Daily");
            daily = dailyObject.AddComponent<DailyRewardPanel>();
            daily.amountLabel = Child(dailyObject, "Amount").AddComponent<UiLabel>();
            daily.titleLabel = Child(dailyObject, "Title").AddComponent<UiLabel>();
            lobby.dailyRewardPanel = dailyObject;

            root.SetActive(true);
            Frames(1);
        }

        GameObject Keep(GameObject go)
        {
            mMade.Add(go);
            return go;
        }

        public static GameObject Child(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.transform.localPosition = Vector3.zero;
            go.transform.localScale = Vector3.one;
            return go;
        }

        static GameObject Button(GameObject parent, string name)
        {
            GameObject go = Child(parent, name);
            go.AddComponent(typeof(BoxCollider));
            return go;
        }

        static void Sized(GameObject parent, string name, float height)
        {
            Child(parent, name).transform.localScale = new Vector3(1f, height, 1f);
        }

        // Two tween players without tweens: each step of an expand or collapse takes a frame.
        static GameObject RowTemplate(GameObject templates)
        {
            GameObject row = Child(templates, "Row");
            row.AddComponent(typeof(BoxCollider));
            RoomListItem item = row.AddComponent<RoomListItem>();
            item.summaryObject = Child(row, "Summary");
            item.nameLabel = Child(row, "Name").AddComponent<UiLabel>();
            item.levelLabel = Child(row, "Level").AddComponent<UiLabel>();
            item.memberCountLabel = Child(row, "Members").AddComponent<UiLabel>();
            item.detailsRoot = Child(row, "Details");
            item.lockIcon = Child(row, "Lock");
            item.signalSprite = Child(row, "Signal").AddComponent<UiSprite>();
            item.background = Child(row, "Background");
            Child(item.background, LobbyLayout.SizingChild).transform.localScale = new Vector3(600f, 80f, 1f);
            item.anchor = Child(row, "Anchor");
            item.highlight = Child(row, "Highlight");
            item.firstTween = Child(row, "First").AddComponent<TweenPlayer>();
            item.secondTween = Child(row, "Second").AddComponent<TweenPlayer>();
            return row;
        }

        MessageBox MakeBox()
        {
            GameObject go = Keep(new GameObject("MessageBox"));
            go.SetActive(false);
            var panels = new MessageBoxPanel[2];
            for (int i = 0; i < panels.Length; ++i)
            {
                GameObject p = Child(go, "Panel" + (i + 1));
                p.AddComponent(typeof(BoxCollider));
                panels[i] = p.AddComponent<MessageBoxPanel>();
            }
            MessageBox made = go.AddComponent<MessageBox>();
            made.Panels = panels;
            go.SetActive(true);
            return made;
        }

        public void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(0.1f);
        }

        // What the screens sent since the last call, heartbeats left out.
        public List<NetMessage> Sent()
        {
            var sent = new List<NetMessage>();
            NetMessage message;
            while ((message = connection.SendQueue.Dequeue()) != null)
                if (message.opcode != 100)
                    sent.Add(message);
            return sent;
        }

        public string SentOpcodes()
        {
            var codes = new List<string>();
            foreach (NetMessage message in Sent())
                codes.Add(message.opcode.ToString());
            return string.Join(" ", codes.ToArray());
        }

        // The box shown now, 0 for none.
        public int ShownBox
        {
            get { return box.Current != null ? (int)box.Current.MessageId : 0; }
        }

        // Presses the shown box's button.
        public void Answer(int value)
        {
            box.Current.NotifyHandler(value);
        }

        public static RoomInfo Room(short id, string name, byte mode = 0, short password = -1, short minLevel = 0, short ping = 30)
        {
            var room = new RoomInfo(4);
            room.roomId = id;
            room.name = name;
            room.mode = mode;
            room.modeValue = password;
            room.roomValueB = minLevel;
            room.roomValueC = ping;
            room.playerCount = 1;
            room.extraText = name + "'s comment";
            return room;
        }

        public static RoomInfo Details(short id, params string[] members)
        {
            var room = new RoomInfo(4);
            room.roomId = id;
            for (int i = 0; i < members.Length; ++i)
                room.slots[i] = new RoomSlot { occupantName = members[i], value = (short)(10 + i), flag = 1 };
            room.playerCount = room.CountPlayers();
            return room;
        }

        public void List(params RoomInfo[] rooms)
        {
            list.SetRooms(new List<RoomInfo>(rooms), 0);
            Frames(1);
        }

        public RoomListItem Row(short id)
        {
            GameObject row;
            return list.rows.TryGetValue(id, out row) && row != null ? row.GetComponent<RoomListItem>() : null;
        }

        // Shifts the list's wall-clock marks back, as if that long had passed.
        public void Age(double seconds)
        {
            list.lastPoll = list.lastPoll.AddSeconds(-seconds);
            list.lastRefresh = list.lastRefresh.AddSeconds(-seconds);
            list.listAskedAt = list.listAskedAt.AddSeconds(-seconds);
        }

        public void Dispose()
        {
            ScreenWait.Hide();
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    Object.DestroyImmediate(mMade[i]);
            GameApp app = GameApp.Instance;
            app.netClient = mClientBefore;
            app.netSession.connectionMode = mModeBefore;
            app.playerData.record.level = mLevelBefore;
            GameFlags.Instance.roomId = -1;
            CoopLobbyScreen.Instance = null;
            CoopLobbyScreen.ShowExtraPanelOnJoin = false;
            ScreenState.Reset();
        }
    }
}
