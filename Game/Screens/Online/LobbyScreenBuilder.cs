using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Builds the lobby's screens with the widget kit on the game's UI root (canvas points, 960 x
    // 640, y down): the co-op lobby with its room list, the row, header and detail parts it copies,
    // and the create, password and daily reward panels; and the mode match panel. The parts are
    // kept under an inactive object of the screen, so that they go with it.
    public static class LobbyScreenBuilder
    {
        public const float RowWidth = 640f, RowHeight = 72f, HeaderHeight = 36f;
        // The list's top left corner.
        public static readonly Vector2 ListTop = new Vector2(40f, 96f);
        public const float ListHeight = 480f;
        public static readonly Vector2 CreateAt = new Vector2(830f, 150f);
        public static readonly Vector2 RefreshAt = new Vector2(830f, 240f);
        public static readonly Vector2 JoinAt = new Vector2(830f, 330f);
        public static readonly Vector2 BackAt = new Vector2(830f, 560f);
        // The room name search field, between the Join and the Back buttons.
        public static readonly Vector2 SearchAt = new Vector2(830f, 440f);
        // The create panel's fields and buttons.
        public static readonly Vector2 NameAt = new Vector2(540f, 180f);
        public static readonly Vector2 CommentAt = new Vector2(540f, 250f);
        public static readonly Vector2 MinLevelAt = new Vector2(540f, 320f);
        public static readonly Vector2 PasswordToggleAt = new Vector2(330f, 390f);
        public static readonly Vector2 PasswordAt = new Vector2(540f, 390f);
        public static readonly Vector2 CreateOkAt = new Vector2(400f, 500f);
        public static readonly Vector2 CreateCancelAt = new Vector2(600f, 500f);
        // The password panel's field and buttons.
        public static readonly Vector2 TypedAt = new Vector2(480f, 300f);
        public static readonly Vector2 PasswordOkAt = new Vector2(400f, 420f);
        public static readonly Vector2 PasswordCancelAt = new Vector2(560f, 420f);
        public static readonly Vector2 StatusAt = new Vector2(380f, 600f);
        // Canvas units of the status line's drag area, centred on it.
        static readonly Vector2 StatusArea = new Vector2(520f, 40f);
        const float StatusBarHeight = 4f, StatusThumbShare = 0.25f;
        // The match panel's start and tabs.
        public static readonly Vector2 MatchStartAt = new Vector2(480f, 520f);
        public static readonly Vector2 TabAAt = new Vector2(380f, 110f);
        public static readonly Vector2 TabBAt = new Vector2(580f, 110f);
        // The mode check boxes, mode 0 and mode 1, each with its caption to the right.
        public static readonly Vector2 ModeZeroAt = new Vector2(340f, 440f);
        public static readonly Vector2 ModeOneAt = new Vector2(540f, 440f);
        // The boxes' paths under the panel's object, by mode.
        public static readonly string[] ModeBoxNames = { "ModeZero", "ModeOne" };
        public const string ModesRoot = "Modes";

        static GameObject UiRoot(out KitBuilder kit, string name)
        {
            MessageBox box = MessageBox.Instance;
            GameObject uiRoot = box != null ? GameObject.Find(GameLiterals.Managers.UiRoot) : null;
            kit = new KitBuilder(uiRoot, name);
            if (box == null)
                MessageBoxBuilder.Build(kit);
            return uiRoot != null ? kit.screen : kit.root;
        }

        // The buttons' and fields' colliders around their widgets, which only count while active;
        // one hidden already (the join button) is woken for its measure.
        static void FitColliders(GameObject screen)
        {
            foreach (BoxCollider box in screen.GetComponentsInChildren<BoxCollider>(true))
            {
                GameObject go = box.gameObject;
                if (go.GetComponent<UiWidget>() == null || !go.transform.parent.gameObject.activeInHierarchy)
                    continue;
                bool active = go.activeSelf;
                go.SetActive(true);
                WidgetTools.AddWidgetCollider(go);
                go.SetActive(active);
            }
        }

        // What goes with a screen built here when it closes: the root made for it, or the screen
        // itself where it stands on the game's UI root, which stays.
        public static GameObject OwnerOf(GameObject screen)
        {
            Transform parent = screen.transform.parent;
            return parent != null && parent.parent == null && parent.gameObject.name != GameLiterals.Managers.UiRoot ? parent.gameObject : screen;
        }

        public static CoopLobbyScreen OpenLobby()
        {
            KitBuilder kit;
            GameObject owner = UiRoot(out kit, "CoopLobby");
            GameObject screen = kit.screen;
            screen.SetActive(false);
            kit.Sprite(screen, "Back", "panel", 480f, 330f, 940f, 620f, 0);
            CoopLobbyScreen lobby = screen.AddComponent<CoopLobbyScreen>();
            GameObject parts = kit.Place(screen, "Parts", 480f, 320f);
            parts.SetActive(false);

            lobby.roomList = RoomList(kit, screen, parts);
            lobby.createPanel = CreatePanel(kit, screen);
            lobby.passwordPanel = PasswordPanel(kit, screen);
            lobby.dailyRewardPanel = DailyPanel(kit, screen);
            lobby.statusLabel = kit.Label(screen, "Status", kit.font, "", StatusAt.x, StatusAt.y, 5);
            lobby.statusHistory = lobby.statusLabel.gameObject.AddComponent<ScrollingTextList>();
            lobby.statusHistory.maxEntries = 20;
            lobby.statusHistory.style = UiTextList.Style.Chat;
            // Its status line shows the newest entry alone.
            lobby.statusHistory.maxHeight = 1f;
            screen.SetActive(true);
            FitColliders(screen);
            StatusDragArea(lobby.statusHistory);
            StatusBar(kit, screen, lobby.statusHistory);
            if (owner != screen)
                owner.name = "CoopLobbyRoot";
            return lobby;
        }

        // A drag over the status line scrolls back through the entries before it; its collider
        // spans the line's room, not its text of the moment (the label's scale is its font size).
        static void StatusDragArea(ScrollingTextList history)
        {
            history.dragEnabled = true;
            Vector3 scale = history.transform.localScale;
            BoxCollider area = history.gameObject.AddComponent<BoxCollider>();
            area.size = new Vector3(StatusArea.x / scale.x, StatusArea.y / scale.y, 1f);
        }

        // A thin bar under the status line, where the entry shown lies among those kept. Always
        // shown: the list fades its bar by the game's scaled time, which stands still under the
        // lobby.
        static void StatusBar(KitBuilder kit, GameObject screen, ScrollingTextList history)
        {
            float y = StatusAt.y + StatusArea.y / 2f;
            GameObject go = kit.Place(screen, "StatusBar", StatusAt.x, y);
            UiScrollBar bar = go.AddComponent<UiScrollBar>();
            bar.background = kit.Sprite(go, "Back", "white", StatusAt.x, y, StatusArea.x, StatusBarHeight, 5);
            bar.background.color = new Color(0.2f, 0.24f, 0.32f, 1f);
            bar.foreground = kit.Sprite(go, "Bar", "white", StatusAt.x, y, StatusArea.x, StatusBarHeight, 6);
            bar.foreground.color = new Color(0.55f, 0.65f, 0.8f, 1f);
            bar.direction = UiScrollBar.Direction.Horizontal;
            // The list sets the value alone: a thumb of a fixed share, the newest entry at the left.
            bar.barSize = StatusThumbShare;
            history.scrollBar = bar;
            history.showScrollBar = ScrollingTextList.BarShow.Always;
        }

        static RoomListPanel RoomList(KitBuilder kit, GameObject screen, GameObject parts)
        {
            GameObject go = kit.Place(screen, "RoomList", 480f, 320f);
            RoomListPanel list = go.AddComponent<RoomListPanel>();
            GameObject dragged = kit.Place(go, "Rooms", ListTop.x, ListTop.y);
            UiPanel clip = dragged.AddComponent<UiPanel>();
            clip.depth = 1;
            clip.clipping = UiPanel.Clipping.HardClip;
            clip.clipRange = new Vector4(RowWidth / 2f, -ListHeight / 2f, RowWidth + 8f, ListHeight);
            dragged.AddComponent<DragPanel>();
            list.grid = WidgetTools.AddChild(dragged, "Grid");
            TableLayout table = list.grid.AddComponent<TableLayout>();
            table.columns = 1;
            table.padding = new Vector2(0f, 2f);
            list.createButton = kit.Button(go, "Create", "Create", CreateAt.x, CreateAt.y, 200f, 64f, 3).gameObject;
            list.refreshButton = kit.Button(go, "Refresh", "Refresh", RefreshAt.x, RefreshAt.y, 200f, 64f, 3).gameObject;
            list.joinButton = kit.Button(go, "Join", "Join", JoinAt.x, JoinAt.y, 200f, 64f, 3).gameObject;
            list.backButton = kit.Button(go, "Leave", "Back", BackAt.x, BackAt.y, 200f, 64f, 3).gameObject;
            // Its text goes with the next poll: the Refresh button's, the pull-down's or the minute's.
            list.searchInput = Input(kit, go, "Search", SearchAt, 200f);
            list.searchInput.defaultText = "Search";

            list.headerPrefab = Header(kit, parts);
            list.rowPrefab = Row(kit, parts);
            list.detailBlockPrefab = DetailBlock(kit, parts);
            list.questRowPrefab = Section(kit, parts, "QuestRow", 40f);
            list.questRowPrefab.AddComponent<RoomQuestRow>().titleLabel = Text(kit, list.questRowPrefab, "Title", 10f, -12f);
            list.memberRowPrefab = WidgetTools.AddChild(parts, "MemberRow");
            Offset(WidgetTools.AddChild(list.memberRowPrefab, LobbyLayout.LeftAnchor), 0f, 0f);
            Offset(WidgetTools.AddChild(list.memberRowPrefab, LobbyLayout.RightAnchor), 280f, 0f);
            list.memberCellPrefab = MemberCell(kit, parts);
            list.commentSectionPrefab = Section(kit, parts, "CommentSection", 50f);
            GameObject text = WidgetTools.AddChild(list.commentSectionPrefab, LobbyLayout.CommentText);
            Text(kit, text, "Label", 10f, -14f);
            return list;
        }

        static void Offset(GameObject go, float x, float y)
        {
            go.transform.localPosition = new Vector3(x, y, 0f);
        }

        // A label left of the parent's origin by x, y; pivoted at its top left.
        static UiLabel Text(KitBuilder kit, GameObject parent, string name, float x, float y)
        {
            UiLabel label = WidgetTools.AddChild(parent, name).AddComponent<UiLabel>();
            label.font = kit.font;
            label.depth = 6;
            label.pivot = UiWidget.Pivot.TopLeft;
            label.MakePixelPerfect();
            Offset(label.gameObject, x, y);
            return label;
        }

        static UiSprite Sprite(KitBuilder kit, GameObject parent, string name, string sprite, float x, float y, float w, float h, int depth,
                               UiWidget.Pivot pivot = UiWidget.Pivot.Center)
        {
            UiSprite widget = WidgetTools.AddChild(parent, name).AddComponent<UiSprite>();
            widget.atlas = kit.atlas;
            widget.spriteName = sprite;
            widget.type = UiSprite.Type.Sliced;
            widget.depth = depth;
            widget.pivot = pivot;
            widget.transform.localPosition = new Vector3(x, y, 0f);
            widget.transform.localScale = new Vector3(w, h, 1f);
            return widget;
        }

        static GameObject Header(KitBuilder kit, GameObject parts)
        {
            GameObject header = WidgetTools.AddChild(parts, "Header");
            Sprite(kit, header, "Back", "tab_idle", 0f, 0f, RowWidth, HeaderHeight, 2);
            GameObject arrow = WidgetTools.AddChild(header, LobbyLayout.HeaderArrow);
            Sprite(kit, arrow, "Sprite", GameLiterals.Sprites.PullArrows[1], 0f, 0f, 24f, 24f, 3).MakePixelPerfect();
            return header;
        }

        static GameObject Row(KitBuilder kit, GameObject parts)
        {
            GameObject row = WidgetTools.AddChild(parts, "Row");
            row.AddComponent(typeof(BoxCollider));
            RoomListItem item = row.AddComponent<RoomListItem>();
            // A drag on a row moves the list: the pull-down refresh.
            row.AddComponent<DragPanelContents>();
            float left = -RowWidth / 2f;
            // The row's frame stays; the detail block opens below it.
            Sprite(kit, row, "Frame", "panel", 0f, 0f, RowWidth, RowHeight, 2);
            item.highlight = Sprite(kit, row, "Highlight", "frame", 0f, 0f, RowWidth, RowHeight, 3).gameObject;
            item.nameLabel = Text(kit, row, "Name", left + 20f, 28f);
            item.nameLabel.gameObject.AddComponent<MarqueeLabel>().label = item.nameLabel;
            item.levelLabel = Text(kit, row, "Level", left + 20f, -2f);
            item.memberCountLabel = Text(kit, row, "Members", left + 330f, 14f);
            item.lockIcon = Sprite(kit, row, "Lock", "lock", RowWidth / 2f - 110f, 0f, 20f, 24f, 4).gameObject;
            item.signalSprite = Sprite(kit, row, "Signal", GameLiterals.Sprites.SignalSprites[0], RowWidth / 2f - 50f, 0f, 24f, 24f, 4);
            item.summaryObject = Sprite(kit, row, "More", "arrow_down", RowWidth / 2f - 80f, -22f, 16f, 16f, 4).gameObject;
            item.detailsRoot = WidgetTools.AddChild(row, "Details");
            Offset(item.detailsRoot, left, -RowHeight / 2f);
            item.background = WidgetTools.AddChild(row, "Background");
            Offset(WidgetTools.AddChild(item.background, LobbyLayout.SizingChild), 0f, 0f);
            item.background.transform.Find(LobbyLayout.SizingChild).localScale = new Vector3(RowWidth, RowHeight, 1f);
            item.anchor = WidgetTools.AddChild(row, "Anchor");
            return row;
        }

        static GameObject DetailBlock(KitBuilder kit, GameObject parts)
        {
            GameObject block = WidgetTools.AddChild(parts, "Block");
            block.AddComponent<RoomDetailBlock>().background =
                Sprite(kit, block, "Frame", "panel", 0f, 0f, 1f, 1f, 2, UiWidget.Pivot.TopLeft).gameObject;
            return block;
        }

        // A section whose background's y scale is its height.
        static GameObject Section(KitBuilder kit, GameObject parts, string name, float height)
        {
            GameObject section = WidgetTools.AddChild(parts, name);
            Sprite(kit, section, LobbyLayout.SectionBackground, "tab_idle", 0f, 0f, RowWidth - 60f, height, 3, UiWidget.Pivot.TopLeft);
            return section;
        }

        static GameObject MemberCell(KitBuilder kit, GameObject parts)
        {
            GameObject cell = WidgetTools.AddChild(parts, "MemberCell");
            RoomMemberCell member = cell.AddComponent<RoomMemberCell>();
            member.classIcon = Sprite(kit, cell, "Class", "portrait_ring", 24f, -30f, 40f, 40f, 5).gameObject;
            member.nameLabel = Text(kit, cell, "Name", 56f, -10f);
            member.levelLabel = Text(kit, cell, "Level", 56f, -36f);
            return cell;
        }

        static UiInput Input(KitBuilder kit, GameObject parent, string name, Vector2 at, float width)
        {
            UiSprite field = kit.Sprite(parent, name, "checkbox_box", at.x, at.y, width, 48f, 3);
            WidgetTools.AddWidgetCollider(field.gameObject);
            UiInput input = field.gameObject.AddComponent<UiInput>();
            input.label = kit.Label(parent, name + "Text", kit.font, "", at.x, at.y, 4);
            input.maxChars = 32;
            return input;
        }

        static GameObject CreatePanel(KitBuilder kit, GameObject screen)
        {
            GameObject go = kit.Place(screen, "CreatePanel", 480f, 320f);
            kit.Sprite(go, "Back", "panel", 480f, 340f, 700f, 480f, 2);
            RoomCreatePanel panel = go.AddComponent<RoomCreatePanel>();
            panel.nameInput = Input(kit, go, "Name", NameAt, 360f);
            panel.commentInput = Input(kit, go, "Comment", CommentAt, 360f);
            panel.minLevelInput = Input(kit, go, "MinLevel", MinLevelAt, 160f);
            panel.passwordInput = Input(kit, go, "Password", PasswordAt, 160f);
            panel.passwordInputControl = panel.passwordInput;
            UiSprite toggle = kit.Sprite(go, "PasswordToggle", GameLiterals.Sprites.CheckBox[1], PasswordToggleAt.x, PasswordToggleAt.y, 32f, 32f, 4);
            WidgetTools.AddWidgetCollider(toggle.gameObject);
            panel.passwordToggle = toggle.gameObject;
            UiEventListener.Get(toggle.gameObject).onClick += delegate { panel.SetPasswordOn(!panel.passwordOn); };
            panel.createButton = kit.Button(go, "Ok", "Create", CreateOkAt.x, CreateOkAt.y, 180f, 60f, 4).gameObject;
            panel.cancelButton = kit.Button(go, "Cancel", "Cancel", CreateCancelAt.x, CreateCancelAt.y, 180f, 60f, 4).gameObject;
            panel.statusLabel = kit.Label(go, "Status", kit.font, "", 480f, 440f, 5);
            return go;
        }

        static GameObject PasswordPanel(KitBuilder kit, GameObject screen)
        {
            GameObject go = kit.Place(screen, "PasswordPanel", 480f, 320f);
            GameObject blocker = kit.Place(go, "Blocker", 480f, 320f);
            blocker.AddComponent(typeof(BoxCollider));
            blocker.transform.localPosition += new Vector3(0f, 0f, 1f);
            kit.Sprite(go, "Back", "panel", 480f, 330f, 520f, 300f, 10);
            RoomPasswordPanel panel = go.AddComponent<RoomPasswordPanel>();
            panel.blocker = blocker;
            panel.roomNameLabel = kit.Label(go, "Room", kit.font, "", 480f, 220f, 12);
            panel.passwordInput = Input(kit, go, "Typed", TypedAt, 200f);
            panel.okButton = kit.Button(go, "Ok", "OK", PasswordOkAt.x, PasswordOkAt.y, 140f, 56f, 12).gameObject;
            panel.cancelButton = kit.Button(go, "Cancel", "Cancel", PasswordCancelAt.x, PasswordCancelAt.y, 140f, 56f, 12).gameObject;
            panel.statusLabel = kit.Label(go, "Status", kit.font, "", 480f, 360f, 12);
            return go;
        }

        // Above the room rows' clipped panel (1).
        const int DailyPanelDepth = 2;

        static GameObject DailyPanel(KitBuilder kit, GameObject screen)
        {
            GameObject go = kit.Place(screen, "DailyReward", 480f, 320f);
            // Its own panel, drawn over the room rows' clipped one: under the screen's it would be
            // drawn beneath them.
            go.AddComponent<UiPanel>().depth = DailyPanelDepth;
            go.AddComponent(typeof(BoxCollider));
            UiSprite back = kit.Sprite(go, "Back", "panel", 480f, 320f, 480f, 320f, 14);
            // The panel's own screen-filling box carries no widget, so the lobby's controls beneath
            // (the room list's rows) would take every tap on it; its back, above them, takes the
            // tap for it. The sprite is scaled to its size: a unit box covers it.
            back.gameObject.AddComponent(typeof(BoxCollider));
            UiButtonMessage forward = back.gameObject.AddComponent<UiButtonMessage>();
            forward.target = go;
            forward.functionName = "OnClick";
            DailyRewardPanel panel = go.AddComponent<DailyRewardPanel>();
            panel.titleLabel = kit.Label(go, "Title", kit.boldFont, "", 480f, 210f, 16);
            panel.rewardIcon = kit.Sprite(go, "Icon", LobbyLayout.RewardSprite, 480f, 290f, 48f, 48f, 16).gameObject;
            panel.amountLabel = kit.Label(go, "Amount", kit.font, "", 480f, 350f, 16);
            panel.captionLabel = kit.Label(go, "Caption", kit.font, "", 480f, 250f, 16);
            panel.hintLabel = kit.Label(go, "Hint", kit.font, "", 480f, 430f, 16);
            // Hidden from the start: its screen-filling collider would otherwise take the taps of the
            // frames before the lobby's start hides it. It fills the screen when first shown.
            go.SetActive(false);
            return go;
        }

        // One of the match panel's two mode boxes: its state goes to the panel's handler by name.
        // Grouped under one root, checking one unchecks the other and neither can be unchecked by
        // a tap, so that one mode is always chosen.
        static void ModeBox(KitBuilder kit, GameObject modes, string name, string caption, Vector2 at, bool starts, string handler)
        {
            GameObject box = kit.Place(modes, name, at.x, at.y);
            kit.Sprite(box, "Box", "checkbox_box", at.x, at.y, 48f, 48f, 3);
            UiSprite mark = kit.Sprite(box, "Mark", "checkbox_check", at.x, at.y, 40f, 40f, 4, UiSprite.Type.Simple);
            kit.Label(box, "Caption", kit.font, caption, at.x + 90f, at.y, 4);
            WidgetTools.AddWidgetCollider(box);
            UiCheckbox checkbox = box.AddComponent<UiCheckbox>();
            checkbox.checkSprite = mark;
            checkbox.startsChecked = starts;
            checkbox.radioButtonRoot = modes.transform;
            checkbox.eventReceiver = kit.screen;
            checkbox.functionName = handler;
        }

        // The panel's box of a mode, or null.
        public static UiCheckbox ModeBoxOf(ModeMatchPanel panel, MatchMode mode)
        {
            Transform box = panel.transform.Find(ModesRoot + "/" + ModeBoxNames[(int)mode]);
            return box != null ? box.GetComponent<UiCheckbox>() : null;
        }

        // What the two match panels share: two mode tabs over their views, the two mode boxes
        // (their state to the panel's handlers by name), the start button, a roster of four lines
        // and the button that opens the ranking over the panel.
        struct MatchParts
        {
            public GameObject tabA, tabB, viewA, viewB, start;
            public PlayerStatsList roster;

            // Each panel declares these fields of its own.
            public void Give(MatchQueuePanel panel, ref GameObject tabButtonA, ref GameObject tabButtonB, ref GameObject viewA,
                             ref GameObject viewB, ref GameObject startButton)
            {
                tabButtonA = tabA;
                tabButtonB = tabB;
                viewA = this.viewA;
                viewB = this.viewB;
                startButton = start;
                panel.roster = roster;
            }
        }

        static MatchParts MatchPanel(KitBuilder kit, GameObject screen)
        {
            var parts = new MatchParts();
            kit.Sprite(screen, "Back", "panel", 480f, 330f, 940f, 620f, 0);
            parts.tabA = kit.Button(screen, "TabA", "Versus", TabAAt.x, TabAAt.y, 180f, 56f, 3).gameObject;
            parts.tabB = kit.Button(screen, "TabB", "Team", TabBAt.x, TabBAt.y, 180f, 56f, 3).gameObject;
            parts.viewA = kit.Place(screen, "ViewA", 480f, 320f);
            kit.Label(parts.viewA, "Text", kit.font, "Versus", 480f, 200f, 4);
            parts.viewB = kit.Place(screen, "ViewB", 480f, 320f);
            kit.Label(parts.viewB, "Text", kit.font, "Team", 480f, 200f, 4);
            // At the canvas centre: Place reckons a point from the parent's own offset only, so
            // the boxes' parts would be moved twice under an offset root.
            GameObject modes = kit.Place(screen, ModesRoot, 480f, 320f);
            // The panel starts on mode 1; the boxes' notification at their start sets it as well.
            ModeBox(kit, modes, ModeBoxNames[0], "Versus", ModeZeroAt, false, "SelectModeZero");
            ModeBox(kit, modes, ModeBoxNames[1], "Team", ModeOneAt, true, "SelectModeOne");
            parts.start = kit.Button(screen, "Start", "Queue", MatchStartAt.x, MatchStartAt.y, 220f, 64f, 3).gameObject;
            GameObject roster = kit.Place(screen, "Roster", 480f, 320f);
            for (int i = 0; i < 4; ++i)
                StatsLine(kit, roster, "Line" + i, 260f + 50f * i, 4);
            parts.roster = roster.AddComponent<PlayerStatsList>();
            parts.roster.root = roster;
            GameObject ranking = kit.Button(screen, "Ranking", "Ranking", RankingAt.x, RankingAt.y, 180f, 64f, 3).gameObject;
            UiEventListener.Get(ranking).onClick += delegate { OpenRanking(); };
            return parts;
        }

        // A statistics line: rank, name, score and win rate, hidden until a record fills it.
        static PlayerStatsRow StatsLine(KitBuilder kit, GameObject parent, string name, float y, int depth)
        {
            GameObject line = kit.Place(parent, name, 480f, y);
            PlayerStatsRow row = line.AddComponent<PlayerStatsRow>();
            row.rankLabel = kit.Label(line, "Rank", kit.font, "", 300f, y, depth);
            row.nameLabel = kit.Label(line, "Name", kit.font, "", 420f, y, depth);
            row.scoreLabel = kit.Label(line, "Score", kit.font, "", 560f, y, depth);
            row.winRateLabel = kit.Label(line, "Rate", kit.font, "", 660f, y, depth);
            line.SetActive(false);
            return row;
        }

        // The mode match panel: the panel that logs in itself and queues for the chosen mode.
        public static ModeMatchPanel OpenModeMatch()
        {
            KitBuilder kit;
            UiRoot(out kit, "ModeMatch");
            GameObject screen = kit.screen;
            // Built active, so that the buttons' colliders take their widgets' size; the panel
            // comes last, with its references.
            MatchParts parts = MatchPanel(kit, screen);
            screen.SetActive(false);
            ModeMatchPanel panel = screen.AddComponent<ModeMatchPanel>();
            parts.Give(panel, ref panel.tabButtonA, ref panel.tabButtonB, ref panel.viewA, ref panel.viewB, ref panel.startButton);
            panel.mode = MatchMode.Team;
            screen.SetActive(true);
            return panel;
        }

        // The party match panel: the room's party starts its match together; a line says when
        // nobody of the party is here, another that the match is being looked for.
        public static PartyMatchPanel OpenPartyMatch()
        {
            KitBuilder kit;
            UiRoot(out kit, "PartyMatch");
            GameObject screen = kit.screen;
            MatchParts parts = MatchPanel(kit, screen);
            UiLabel hint = kit.Label(screen, "NoParty", kit.font, "Nobody of the party is here", 480f, 470f, 4);
            GameObject waiting = kit.Label(screen, "Waiting", kit.font, "Looking for a match", MatchStartAt.x, MatchStartAt.y, 4).gameObject;
            screen.SetActive(false);
            PartyMatchPanel panel = screen.AddComponent<PartyMatchPanel>();
            parts.Give(panel, ref panel.tabButtonA, ref panel.tabButtonB, ref panel.viewA, ref panel.viewB, ref panel.startButton);
            panel.emptyListHint = hint;
            panel.waitingObject = waiting;
            // Off until the party is here: the panel turns it on once the level holds a member.
            panel.startButtonControl = parts.start.AddComponent<UiButton>();
            panel.startButtonControl.isEnabled = false;
            panel.mode = (int)MatchMode.Team;
            screen.SetActive(true);
            return panel;
        }

        // The ranking over the match panel that opened it: the top list, the player's own line
        // and a Close. Its back takes the taps meant for the panel beneath.
        public static RankingPanel OpenRanking()
        {
            if (RankingPanel.Current != null)
                return RankingPanel.Current;
            KitBuilder kit;
            GameObject owner = UiRoot(out kit, "Ranking");
            GameObject screen = kit.screen;
            // Its own panel, drawn over the match panel's and the HUD's, under the message boxes'.
            screen.AddComponent<UiPanel>().depth = RankingPanelDepth;
            UiSprite back = kit.Sprite(screen, "Back", "panel", 480f, 330f, 860f, 580f, RankingDepth);
            back.gameObject.AddComponent(typeof(BoxCollider));
            kit.Label(screen, "Title", kit.boldFont, "Ranking", 480f, 90f, RankingDepth + 2);
            GameObject top = kit.Place(screen, "Top", 480f, 320f);
            for (int i = 0; i < RankingLines; ++i)
                StatsLine(kit, top, "Line" + i, 140f + 40f * i, RankingDepth + 2);
            PlayerStatsRow own = StatsLine(kit, screen, "Own", RankingOwnY, RankingDepth + 2);
            own.gameObject.SetActive(true);
            GameObject close = kit.Button(screen, "Close", "Close", RankingCloseAt.x, RankingCloseAt.y, 180f, 60f, RankingDepth + 2).gameObject;
            screen.SetActive(false);
            RankingPanel panel = screen.AddComponent<RankingPanel>();
            panel.list = top.AddComponent<PlayerStatsList>();
            panel.list.root = top;
            panel.ownRow = own;
            panel.owner = owner;
            UiEventListener.Get(close).onClick += delegate { panel.Close(); };
            screen.SetActive(true);
            return panel;
        }

        public static readonly Vector2 RankingAt = new Vector2(800f, 520f);
        public static readonly Vector2 RankingCloseAt = new Vector2(480f, 570f);
        public const int RankingLines = 8;
        public const float RankingOwnY = 500f;
        // Above the match panels' widgets, which end at 5.
        public const int RankingDepth = 20;
        // Above the HUD's panel (5), below the message box's (20).
        public const int RankingPanelDepth = 10;
    }
}
