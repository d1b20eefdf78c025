using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The scroll legs (setting demo.scroll, Area1): the HUD's Bag (the desktop player's B) opens the
    // equipment screen, and a tap on the hand's place shows its weapon's stats in the details' clipped
    // list. The finger (the mouse on the desktop player) drags the list up past its end and lets it
    // spring back (Scroll-list.png), presses the scroll bar's track at its top and drags on up, then
    // drags the bar to its bottom; on the desktop player the wheel turns over the list, away and
    // back. Then a drag over the preview turns the hero's figure, and Back leaves. Last, on the
    // phone, the game menu's Co-op opens the lobby, whose room list is pulled down by a row until it
    // springs back and refreshes, and a drag up over its status line shows the entries before the
    // newest (Scroll-lobby.png). Each step reads what moved and tells it ("scroll: ..."); a step
    // that moved nothing says "scroll: failed: ...".
    public sealed class ScrollDemoStep : TellingDemoStep
    {
        public const string ListShot = "Scroll-list.png";
        public const string LobbyShot = "Scroll-lobby.png";
        // The details' collider over the stat list, beside it in the equipment screen's prefab.
        const string kStatsTouch = "StatsTouch";
        const string kBagKey = "b";
        // Frames a screen, a selection or a spring is given to settle, as a player waits to see it.
        const int kSettleFrames = 40;
        // The cell the slot row's bar drag reaches at least: beyond the finger's one.
        const int kBarCell = 2;
        // Canvas points the finger drags the list and the figure by, and the wheel's notch.
        const float kListDrag = 70f;
        const float kSpinDrag = 160f;
        const float kTrackDrag = 60f;
        // Past the room list's arming distance (50) below its start.
        const float kPullDrag = 90f;
        const float kStatusDrag = 80f;
        const float kNotches = 1f;
        // Panel units below which a list did not move, and degrees below which the figure did not turn.
        const float kLeastMove = 2f;
        const float kLeastTurn = 5f;
        // Frames a view stands still to be at rest.
        const int kStillFrames = 10;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoScroll, "0") == "1"; }
        }

        void Start()
        {
            if (Enabled)
                StartCoroutine(Play());
            enabled = false;
        }

        protected override string Topic { get { return "scroll"; } }

        static string Units(float v)
        {
            return v.ToString("0", System.Globalization.CultureInfo.InvariantCulture);
        }

        // Screen pixels: the canvas's unit times the screen's scale.
        static float Pixels(float canvas)
        {
            return canvas * Screen.height / BotInput.CanvasHeight;
        }

        IEnumerator Play()
        {
            // The character menu's row, dragged by the leg's script before Area1.
            if (!SlotRowWatch.LeftAndCameBack)
            {
                Fail("the character menu's slot row settled on cells \"" + SlotRowWatch.Settled + "\", not away and back to its first");
                yield break;
            }
            // The phone's script drags the row's bar too, which takes it past the finger's one cell.
            if (!BotGestures.Desktop && SlotRowWatch.Farthest < kBarCell)
            {
                Fail("the slot row's bar took the row no farther than cell " + SlotRowWatch.Farthest + " (cells \"" + SlotRowWatch.Settled + "\")");
                yield break;
            }
            while (!WorldSceneController.IsReady || StickWalk.Hero() == null)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(3 * kSettleFrames));
            // The desktop player's view holds the mouse in the field: its bag opens by its key.
            if (BotGestures.Desktop)
                yield return StartCoroutine(BotGestures.Key(kBagKey));
            else
                yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBag));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.isOpen, "no equipment screen open by the bag's control"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            EquipmentScreen screen = EquipmentScreen.current;
            ItemInfoPanel info = screen.place0 == null ? null : screen.place0.infoPanel;
            UiDraggablePanel list = info == null || info.statList == null ? null : info.statList.GetComponent<UiDraggablePanel>();
            if (list == null || list.verticalScrollBar == null)
            {
                Fail("the details have no draggable stat list with a scroll bar");
                yield break;
            }
            Vector2 at;
            if (!BotScreen.CentreOf(screen.place0.gameObject, out at))
            {
                Fail("the hand's place is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(WaitFor(() => info.statList.GetComponentsInChildren<ItemStatLine>().Length > 0, "no stat lines for the hand's weapon"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(DragList(list));
            if (!failed)
                yield return StartCoroutine(PressBar(list));
            if (!failed && BotGestures.Desktop)
                yield return StartCoroutine(Wheel(list));
            if (!failed)
                yield return StartCoroutine(Spin(screen));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBack));
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current == null || !EquipmentScreen.current.isOpen, "the equipment screen still open after Back"));
            // The phone's lobby: the desktop player's logs in otherwise, which no other run plays.
            if (!failed && !BotGestures.Desktop)
                yield return StartCoroutine(PullRooms());
            if (!failed)
                Say("done");
        }

        // The game menu's Co-op opens the lobby; a row of its room list dragged down past the
        // pull's arming distance springs back and refreshes.
        IEnumerator PullRooms()
        {
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(OnlineTaps.Lobby());
            RoomListItem row = null;
            yield return StartCoroutine(WaitFor(() => (row = FirstRoom()) != null, "no room in the lobby's list"));
            if (failed)
                yield break;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            RoomListPanel rooms = CoopLobbyScreen.Instance.roomList;
            Vector2 at;
            if (rooms.dragPanel == null || !BotScreen.CentreOf(row.gameObject, out at))
            {
                Fail("the lobby's room list has no drag panel or its row is not on the screen");
                yield break;
            }
            Transform list = rooms.dragPanel.transform;
            yield return StartCoroutine(BotGestures.Drag(at, at - new Vector2(0f, Pixels(kPullDrag)), 0.5f));
            float pulled = rooms.startPosition.y - list.localPosition.y;
            if (!rooms.pullArmed)
            {
                Fail("the room list pulled " + Units(pulled) + " below its start did not arm its refresh");
                yield break;
            }
            yield return StartCoroutine(WaitFor(() => !rooms.pullArmed, "the pulled room list never sprang back to refresh"));
            if (failed)
                yield break;
            Say("the room list pulled " + Units(pulled) + " below its start: armed, sprung back to "
                + Units(rooms.startPosition.y - list.localPosition.y) + " and refreshed");
            yield return StartCoroutine(DragStatus(CoopLobbyScreen.Instance.statusHistory));
        }

        // Up over the lobby's status line: the entries before the newest show.
        IEnumerator DragStatus(ScrollingTextList history)
        {
            // The pull's refresh has put its entry after the log-in's.
            Vector2 at;
            if (history == null || !BotScreen.CentreOf(history.gameObject, out at))
            {
                Fail("the lobby's status line is not on the screen");
                yield break;
            }
            string newest = history.textLabel.text;
            yield return StartCoroutine(BotGestures.Drag(at, at + new Vector2(0f, Pixels(kStatusDrag)), 0.5f));
            string shown = history.textLabel.text;
            if (shown == newest)
            {
                Fail("the lobby's status line dragged up still shows \"" + shown + "\"");
                yield break;
            }
            UiScrollBar bar = history.scrollBar;
            Say("the lobby's status line dragged up: \"" + shown + "\" in place of the newest, \"" + newest + "\""
                + (bar == null ? ", no bar under it" : ", its bar at " + bar.value.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture)));
            Application.CaptureScreenshot(LobbyShot);
        }

        static RoomListItem FirstRoom()
        {
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby == null || lobby.roomList == null || lobby.roomList.grid == null || !lobby.roomList.gameObject.activeInHierarchy)
                return null;
            foreach (RoomListItem row in lobby.roomList.grid.GetComponentsInChildren<RoomListItem>())
                if (row.gameObject.activeInHierarchy)
                    return row;
            return null;
        }

        static float ViewTop(UiDraggablePanel list)
        {
            return list.GetComponent<UiPanel>().clipRange.y;
        }

        // Where the clipped list's view stands, as its bar shows it (0 at the top).
        static string Bar(UiDraggablePanel list)
        {
            return "bar at " + list.verticalScrollBar.value.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture);
        }

        // The list's view has stood still for a few frames with its spring done.
        IEnumerator Settled(UiDraggablePanel list)
        {
            float last = float.NaN;
            int still = 0;
            yield return StartCoroutine(WaitFor(() =>
            {
                UiSpringPanel spring = list.GetComponent<UiSpringPanel>();
                float now = ViewTop(list);
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= kStillFrames && (spring == null || !spring.enabled);
            }, "the stat list still moving"));
        }

        // Up by more than the list holds: past its end it follows at half pace and springs back.
        IEnumerator DragList(UiDraggablePanel list)
        {
            Transform touch = list.transform.parent.Find(kStatsTouch);
            GameObject area = touch == null ? null : touch.gameObject;
            Vector2 centre;
            if (area == null || !BotScreen.CentreOf(area, out centre))
            {
                Fail("the stat list's touch area is not on the screen");
                yield break;
            }
            int lines = list.GetComponentsInChildren<ItemStatLine>().Length;
            float hidden = list.bounds.size.y - list.GetComponent<UiPanel>().clipRange.w;
            if (hidden <= kLeastMove)
            {
                Fail(lines + " stat lines fit the list: nothing to scroll");
                yield break;
            }
            float before = ViewTop(list);
            Vector2 from = centre - new Vector2(0f, Pixels(30f));
            yield return StartCoroutine(BotGestures.Drag(from, from + new Vector2(0f, Pixels(kListDrag)), 0.5f));
            float dragged = before - ViewTop(list);
            yield return StartCoroutine(Settled(list));
            float rest = before - ViewTop(list);
            if (dragged < kLeastMove || rest < kLeastMove || rest > hidden + 0.5f)
            {
                Fail("the stat list dragged " + Units(dragged) + ", at rest " + Units(rest) + " of " + Units(hidden) + " hidden");
                yield break;
            }
            Say("the stat list dragged: " + lines + " lines, " + Units(hidden) + " units hidden, the view " + Units(dragged)
                + " down at the release, " + Units(rest) + " at rest, " + Bar(list));
            Application.CaptureScreenshot(ListShot);
        }

        // A press on the track's top, dragged on up, brings the view to the list's top; the bar
        // dragged down the track to its bottom brings the view to the end.
        IEnumerator PressBar(UiDraggablePanel list)
        {
            UiScrollBar bar = list.verticalScrollBar;
            Vector2 top, thumb;
            if (!BotScreen.CentreOf(bar.background.gameObject, out top) || !BotScreen.CentreOf(bar.foreground.gameObject, out thumb))
            {
                Fail("the scroll bar is not on the screen");
                yield break;
            }
            float track = bar.background.cachedTransform.lossyScale.y;
            Vector3 high = bar.background.cachedTransform.position + new Vector3(0f, track * 0.45f, 0f);
            Camera camera = WidgetCamera.FindCameraForLayer(bar.gameObject.layer).cachedCamera;
            Vector3 point = camera.WorldToScreenPoint(high);
            // Pressed near the track's top, then on up past it: the bar follows to the top.
            Vector2 press = new Vector2(point.x, point.y);
            yield return StartCoroutine(BotGestures.Drag(press, press + new Vector2(0f, Pixels(kTrackDrag)), 0.3f));
            yield return StartCoroutine(Settled(list));
            if (bar.value > 0.05f)
            {
                Fail("the scroll bar's track pressed at its top and dragged up left the bar at " + Bar(list));
                yield break;
            }
            Say("the scroll bar's track pressed at its top and dragged up: " + Bar(list) + ", the view at " + Units(ViewTop(list)));
            float before = ViewTop(list);
            if (!BotScreen.CentreOf(bar.foreground.gameObject, out thumb))
            {
                Fail("the scroll bar's thumb is not on the screen");
                yield break;
            }
            Vector3 low = camera.WorldToScreenPoint(bar.background.cachedTransform.position - new Vector3(0f, track * 0.6f, 0f));
            yield return StartCoroutine(BotGestures.Drag(thumb, new Vector2(thumb.x, low.y), 0.5f));
            yield return StartCoroutine(Settled(list));
            if (bar.value < 0.95f || before - ViewTop(list) < kLeastMove)
            {
                Fail("the scroll bar dragged down left " + Bar(list));
                yield break;
            }
            Say("the scroll bar dragged to the bottom: " + Bar(list) + ", the view " + Units(before - ViewTop(list)) + " down");
        }

        // The desktop player's wheel over the list: away from the player shows what lies above.
        IEnumerator Wheel(UiDraggablePanel list)
        {
            GameObject area = list.transform.parent.Find(kStatsTouch).gameObject;
            Vector2 centre;
            if (!BotScreen.CentreOf(area, out centre))
            {
                Fail("the stat list's touch area is not on the screen");
                yield break;
            }
            BotInput.MouseMove(0, centre);
            yield return StartCoroutine(EquipDemoStep.Settle(2));
            float before = ViewTop(list);
            BotInput.MouseWheel(kNotches);
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames / 4));
            float up = ViewTop(list) - before;
            BotInput.MouseWheel(-kNotches);
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames / 4));
            float back = ViewTop(list) - before;
            if (up < kLeastMove || Mathf.Abs(back) > 0.5f)
            {
                Fail("the wheel over the stat list moved the view " + Units(up) + " up and back to " + Units(back));
                yield break;
            }
            Say("the wheel over the stat list: a notch away moved the view " + Units(up) + " up, a notch back to the end, " + Bar(list));
        }

        // Sideways over the preview: the hero's figure turns about its vertical axis.
        IEnumerator Spin(EquipmentScreen screen)
        {
            DragSpinner spinner = screen.GetComponentInChildren<DragSpinner>();
            Transform figure = spinner == null ? null : spinner.target != null ? spinner.target : spinner.transform;
            Vector2 centre;
            if (figure == null || !BotScreen.CentreOf(spinner.gameObject, out centre))
            {
                Fail("the equipment screen has no preview to turn");
                yield break;
            }
            float before = figure.localEulerAngles.y;
            yield return StartCoroutine(BotGestures.Drag(centre, centre + new Vector2(Pixels(kSpinDrag), 0f), 0.5f));
            yield return StartCoroutine(EquipDemoStep.Settle(2));
            float turned = Mathf.Abs(Mathf.DeltaAngle(before, figure.localEulerAngles.y));
            if (turned < kLeastTurn)
            {
                Fail("the preview dragged sideways turned the figure " + Units(turned) + " degrees");
                yield break;
            }
            Say("the preview dragged sideways: the figure turned " + Units(turned) + " degrees");
        }
    }
}
