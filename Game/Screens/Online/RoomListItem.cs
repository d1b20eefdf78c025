using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One room of the lobby's list: name (green for the player's own room), minimum level, member
    // count, a lock for password rooms and a signal icon by the host's ping. A tap asks for the
    // details and selects the room; once the details are in, taps expand and collapse the detail
    // block with two tweens in turn. While either animation runs, taps are ignored. The frame and
    // the touch collider follow the content every frame.
    public class RoomListItem : MonoBehaviour
    {
        public static readonly Color OwnRoomColour = new Color(0f, 1f, 60f / 255f, 1f);

        public GameObject summaryObject;
        public UiLabel nameLabel;
        public UiLabel levelLabel;
        public UiLabel memberCountLabel;
        // Its vertical scale scales detailHeight.
        public GameObject detailsRoot;
        public GameObject lockIcon;
        public UiSprite signalSprite;
        // Played second when expanding, first when collapsing.
        public TweenPlayer secondTween;
        public TweenPlayer firstTween;
        // A child of the sizing name gives the width and height.
        public GameObject background;
        // Its local y is the top from which the background is placed.
        public GameObject anchor;
        public GameObject highlight;

        [NonSerialized] public BoxCollider touchCollider;
        [NonSerialized] public int roomId;
        [NonSerialized] public RoomListItemState state = RoomListItemState.Collapsed;
        [NonSerialized] public bool detailsReady;
        [NonSerialized] public bool busy;
        [NonSerialized] public float width;
        [NonSerialized] public float height;
        [NonSerialized] public float detailHeight;

        void Awake()
        {
            Transform sizing = background != null ? background.transform.Find(LobbyLayout.SizingChild) : null;
            if (sizing != null)
            {
                width = sizing.localScale.x;
                height = sizing.localScale.y;
            }
            touchCollider = GetComponent<Collider>() as BoxCollider;
        }

        public float GetWidth() { return width; }
        public void SetDetailHeight(float value) { detailHeight = value; }
        public bool IsBusy() { return busy; }

        // The signal sprite of a host ping in milliseconds.
        public static string SignalSpriteFor(int ping)
        {
            string[] sprites = GameLiterals.Sprites.SignalSprites;
            if (ping < 51)
                return sprites[0];
            if (ping < 101)
                return sprites[1];
            if (ping < 301)
                return sprites[2];
            return sprites[3];
        }

        public void Setup(RoomInfo room, bool highlightOn)
        {
            if (nameLabel != null)
            {
                nameLabel.text = room.name ?? "";
                if (room.roomId == GameFlags.Instance.roomId)
                    nameLabel.color = OwnRoomColour;
            }
            if (levelLabel != null)
                levelLabel.text = RoomListPanel.Text(GameLiterals.TextKeys.LobbyLevelPrefix) + room.roomValueB;
            if (memberCountLabel != null)
                memberCountLabel.text = room.playerCount + LobbyLayout.MemberSeparator + RoomListPanel.Text(GameLiterals.TextKeys.LobbyMembersSuffix);
            if (signalSprite != null)
            {
                signalSprite.spriteName = SignalSpriteFor(room.roomValueC);
                signalSprite.MakePixelPerfect();
            }
            if (room.mode != 1 && lockIcon != null)
                lockIcon.SetActive(false);
            if (highlight != null)
                highlight.SetActive(highlightOn);
        }

        // The widget kit's click on the row's collider.
        void OnClick()
        {
            Tap();
        }

        public void Tap()
        {
            if (busy)
                return;
            RoomListItemState before = state;
            if (detailsReady)
            {
                busy = true;
                if (state == RoomListItemState.Collapsed)
                    Expand();
                else
                    Collapse();
            }
            RoomListPanel list = RoomListPanel.Current;
            if (list == null)
                return;
            if (before == RoomListItemState.Collapsed)
            {
                list.RequestDetails((short)roomId);
                list.Select(roomId);
            }
            else
            {
                list.selectedId = -1;
            }
            list.SetJoinVisible(false);
        }

        public void Expand()
        {
            busy = true;
            Play(firstTween, true, delegate
            {
                if (summaryObject != null)
                    summaryObject.SetActive(false);
                Play(secondTween, true, delegate
                {
                    state = RoomListItemState.Expanded;
                    busy = false;
                    Relayout();
                });
            });
        }

        public void Collapse()
        {
            busy = true;
            Play(secondTween, false, delegate
            {
                if (summaryObject != null)
                    summaryObject.SetActive(true);
                Play(firstTween, false, delegate
                {
                    state = RoomListItemState.Collapsed;
                    busy = false;
                    Relayout();
                });
            });
        }

        // The rows below move to the entry's new height.
        static void Relayout()
        {
            RoomListPanel list = RoomListPanel.Current;
            if (list != null)
                list.Relayout();
        }

        // A missing tween finishes at once.
        static void Play(TweenPlayer tween, bool forward, Action then)
        {
            if (tween == null)
            {
                then();
                return;
            }
            if (forward)
                tween.PlayForwardThen(then);
            else
                tween.PlayReverseThen(then);
        }

        void Update()
        {
            if (background != null)
            {
                Transform frame = background.transform;
                float top = anchor != null ? anchor.transform.localPosition.y : 0f;
                float scale = detailsRoot != null ? detailsRoot.transform.localScale.y : 0f;
                frame.localPosition = new Vector3(frame.localPosition.x, top - detailHeight * scale, 0f);
            }
            ScreenParts.FitCollider(touchCollider);
        }
    }
}
