using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // An area group of the world map's list: its stage entries stacked in rows under a header
    // that opens and closes the group in two animated steps, a footer following the last row
    // while the rows' holder scales. Taps while a sequence runs are ignored.
    public class MapListGroup : TouchHandlerBase
    {
        public static float RowHeight = 54f;

        public GameObject HeaderButton;
        public GameObject FooterButton;
        public TweenPlayer FirstAnimation;
        public TweenPlayer SecondAnimation;
        public GameObject RowHolder;
        public GameObject ClosedMark;
        public UiLabel NameLabel;
        public UiLabel NumberLabel;
        public int RowCount;
        public bool Busy;
        public bool Collapsed = true;

        void Start()
        {
            AddListeners(HeaderButton);
            AddListeners(FooterButton);
        }

        void LateUpdate()
        {
            PlaceBody();
        }

        public void SetName(string text)
        {
            if (NameLabel != null)
                NameLabel.text = text;
        }

        public void SetNumber(int value)
        {
            if (NumberLabel != null)
                NumberLabel.text = value.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        public void AddChild(GameObject row)
        {
            if (row == null || RowHolder == null)
                return;
            row.transform.parent = RowHolder.transform;
            row.transform.localPosition = new Vector3(0f, -RowCount * RowHeight, 0f);
            row.transform.localEulerAngles = Vector3.zero;
            row.transform.localScale = Vector3.one;
            row.SetActive(true);
            ++RowCount;
        }

        public void PlaceBody()
        {
            if (FooterButton == null || RowHolder == null)
                return;
            FooterButton.transform.localPosition = new Vector3(0f, -RowCount * RowHeight * RowHolder.transform.localScale.y, 0f);
        }

        public override void OnButtonClick(GameObject button)
        {
            Toggle();
        }

        public void Toggle()
        {
            if (Busy)
                return;
            Busy = true;
            if (Collapsed)
                Play(FirstAnimation, true, OnFirstOpened);
            else
                Play(SecondAnimation, false, OnSecondClosed);
        }

        // A missing animation step counts as played at once.
        static void Play(TweenPlayer step, bool forward, System.Action then)
        {
            if (step == null)
                then();
            else if (forward)
                step.PlayForwardThen(then);
            else
                step.PlayReverseThen(then);
        }

        void OnFirstOpened()
        {
            if (ClosedMark != null)
                ClosedMark.SetActive(false);
            Play(SecondAnimation, true, OnOpened);
        }

        void OnOpened()
        {
            Collapsed = false;
            Busy = false;
        }

        void OnSecondClosed()
        {
            if (ClosedMark != null)
                ClosedMark.SetActive(true);
            Play(FirstAnimation, false, OnClosed);
        }

        void OnClosed()
        {
            FlowLog.Write("world map: area group " + (NumberLabel != null ? NumberLabel.text : "") + " closed");
            Collapsed = true;
            Busy = false;
        }
    }

    // One stage entry of the list: its text and the place its quest badge goes.
    public class StageEntryLabel : MonoBehaviour
    {
        public UiLabel Label;
        public GameObject BadgeAnchor;

        public void SetText(string text)
        {
            if (Label != null)
                Label.text = text;
        }

        public void AttachBadge(GameObject badge)
        {
            if (badge == null || BadgeAnchor == null)
                return;
            badge.transform.parent = BadgeAnchor.transform;
            badge.transform.localPosition = Vector3.zero;
            badge.transform.localEulerAngles = Vector3.zero;
            badge.SetActive(true);
        }
    }

    // The selected stage's name and description; its arrow flips at each tap.
    public class StageHeader : TouchHandlerBase
    {
        public UiLabel NameLabel;
        public UiLabel DescriptionLabel;
        public GameObject Arrow;
        public GameObject Button;
        public GameObject HiddenPart;

        void Start()
        {
            AddListeners(Button);
            if (HiddenPart != null)
                HiddenPart.SetActive(false);
        }

        public void SetName(string text)
        {
            if (NameLabel != null)
                NameLabel.text = text;
        }

        public void SetDescription(string text)
        {
            if (DescriptionLabel != null)
                DescriptionLabel.text = text;
        }

        public override void OnButtonClick(GameObject button)
        {
            if (Arrow != null)
                Arrow.transform.localEulerAngles += new Vector3(0f, 0f, 180f);
        }
    }
}
