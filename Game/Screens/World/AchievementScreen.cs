using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The achievements screen: one row per listed achievement, filled once when it starts.
    public class AchievementScreen : TappableElement
    {
        public AchievementList list;

        protected override void Open()
        {
            base.Open();
            if (list == null)
                return;
            foreach (Achievement achievement in AchievementManager.Instance.Achievements)
                if (achievement != null && achievement.Enabled)
                    list.AddRow(achievement.Name, achievement.Description, !achievement.Completed);
            list.Reposition();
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
