using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The achievements screen: one row per listed achievement, filled once when it starts. The
    // title's Achievements opens it where no Game Center view can show; the shared close button
    // closes it.
    public class AchievementScreen : TappableElement
    {
        const string kLog = "achievements: ";

        public AchievementList list;
        // The layout object the screen was built by, which goes with it when it is closed; null for
        // a screen put together by hand.
        [System.NonSerialized] public GameObject layout;

        // The open screen, or null.
        public static AchievementScreen Current;

        // One at a time: false when one is open already or there is no prefab.
        public static bool Show()
        {
            if (Current != null)
                return false;
            var prefab = Resources.Load(GameLiterals.ResourcePaths.AchievementScreen) as GameObject;
            if (prefab == null)
            {
                Debug.LogError(kLog + "no prefab " + GameLiterals.ResourcePaths.AchievementScreen);
                return false;
            }
            Instantiate(prefab);
            return true;
        }

        void Awake()
        {
            DecorationFlags = CloseButtonBit;
            Current = this;
        }

        protected override void Open()
        {
            base.Open();
            if (list == null)
                return;
            int listed = 0, done = 0;
            foreach (Achievement achievement in AchievementManager.Instance.Achievements)
                if (achievement != null && achievement.Enabled)
                {
                    list.AddRow(achievement.Name, achievement.Description, !achievement.Completed);
                    ++listed;
                    if (achievement.Completed)
                        ++done;
                }
            list.Reposition();
            FlowLog.Write(kLog + "screen opened, " + listed + " listed, " + done + " done");
        }

        public override void RequestClose()
        {
            base.RequestClose();
            if (Current == this)
                Current = null;
            FlowLog.Write(kLog + "screen closed");
            if (layout != null)
                Destroy(layout);
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Current == this)
                Current = null;
        }
    }

    // The rows: copies of one authored template row, whose texts and state mark are set before
    // each copy, laid out by the kit's grid.
    public class AchievementList : MonoBehaviour
    {
        public UiGrid grid;
        public GameObject rowTemplate;
        public Transform shownSlot;
        public UiLabel titleLabel;
        public UiLabel descriptionLabel;
        public Transform hiddenSlot;
        public GameObject markOpen;
        public GameObject markDone;

        void Start()
        {
            if (rowTemplate != null)
                WidgetTools.SetActiveState(rowTemplate, false);
            if (hiddenSlot != null)
                WidgetTools.SetActiveState(hiddenSlot.gameObject, false);
        }

        public GameObject AddRow(string title, string description, bool open)
        {
            if (titleLabel != null)
                titleLabel.SetText(title);
            if (descriptionLabel != null)
                descriptionLabel.SetText(description);
            PlaceUnder(open ? markOpen : markDone, shownSlot);
            PlaceUnder(open ? markDone : markOpen, hiddenSlot);
            if (rowTemplate == null || grid == null)
                return null;
            // Parented before it wakes: woken at the root its widgets would make a panel of their
            // own and never draw with the screen's.
            GameObject row = TemplateCopy.Asleep(rowTemplate);
            row.transform.parent = grid.transform;
            row.transform.eulerAngles = Vector3.zero;
            row.transform.localScale = Vector3.one;
            WidgetTools.SetActiveState(row, true);
            // The recursive activation shows every part of the copy, the hidden slot's mark too.
            Transform hidden = Counterpart(hiddenSlot, rowTemplate.transform, row.transform);
            if (hidden != null)
                WidgetTools.SetActiveState(hidden.gameObject, false);
            return row;
        }

        // The copy's object at the place that part has in the original; null when part is not in it.
        static Transform Counterpart(Transform part, Transform original, Transform copy)
        {
            if (part == null)
                return null;
            if (part == original)
                return copy;
            Transform parent = part.parent;
            Transform inCopy = Counterpart(parent, original, copy);
            if (inCopy == null)
                return null;
            for (int i = 0; i < parent.childCount && i < inCopy.childCount; ++i)
                if (parent.GetChild(i) == part)
                    return inCopy.GetChild(i);
            return null;
        }

        static void PlaceUnder(GameObject mark, Transform slot)
        {
            if (mark == null || slot == null)
                return;
            mark.transform.parent = slot;
            mark.transform.localPosition = Vector3.zero;
            mark.transform.eulerAngles = Vector3.zero;
        }

        public void Reposition()
        {
            if (grid != null)
                grid.Reposition();
        }
    }
}
