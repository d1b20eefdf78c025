using System;
using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The stat lines of the item detail panel: one copy of `linePrefab` per stat the item's
    // category shows, its value coloured by how it compares with what the hero uses now (the
    // weapon in hand for category 1, place 4 for category 2, place 5 for category 3). Rebuilt
    // from nothing each time an item is shown.
    public class ItemStatList : MonoBehaviour
    {
        public GameObject linePrefab;

        // A step button's push on the list's panel in canvas units: about three of its 20-unit lines.
        const float kStepPush = 180f;

        // One line before it is made: its name key and its numbers.
        public struct Line
        {
            public string key;
            public float value;
            public float compared;
            public bool lowerIsBetter;
            public string suffix;
            public bool twoDecimals;
        }

        const string kLog = "stat list: ";
        readonly List<Line> mLines = new List<Line>();
        readonly List<GameObject> mOld = new List<GameObject>();

        static float S(ItemData d, int n)
        {
            return d != null && n >= 0 && n < d.stats.Count ? d.stats[n].value : 0f;
        }

        static string Key(string name)
        {
            return GameLiterals.ItemScreens.StatName + name;
        }

        static void Add(List<Line> lines, string name, float value, float compared, bool lowerIsBetter = false,
                        string suffix = "", bool twoDecimals = false)
        {
            lines.Add(new Line { key = Key(name), value = value, compared = compared, lowerIsBetter = lowerIsBetter, suffix = suffix, twoDecimals = twoDecimals });
        }

        static float[] FactorsOf(int element)
        {
            return element == 0 ? ElementFactorTables.FactorsA : element == 1 ? ElementFactorTables.FactorsB : ElementFactorTables.FactorsC;
        }

        static readonly string[] kElementNames = { "elementA", "elementB", "elementC" };

        // An element stat or level outside the tables (item data from a save): the line is left
        // out and logged once per item.
        static bool Indexes(float stat, int level, ref bool logged)
        {
            if (ElementFactorTables.InRange((int)stat) && ElementFactorTables.InRange(level))
                return true;
            if (!logged)
                Debug.LogError(kLog + "an element stat or level outside 0.." + (ElementFactorTables.kLevels - 1) + " (" + stat + ", " + level + "): its line is left out");
            logged = true;
            return false;
        }

        // The lines of `item` against `compare` (the item of the hero's matching place, or null).
        public static void BuildLines(ItemData item, ItemData compare, List<Line> lines)
        {
            lines.Clear();
            if (item == null)
                return;
            bool logged = false;
            string percent = GameLiterals.ItemScreens.Percent;
            switch (item.bagSection)
            {
                case 1:
                {
                    string baseSuffix = item.kind == 5 ? GameLiterals.ItemScreens.KindFiveSuffix : "";
                    float w0 = S(compare, 0);
                    bool any = false;
                    for (int e = 0; e < 3; ++e)
                    {
                        float sn = S(item, 11 + e);
                        if (sn <= 0f)
                            continue;
                        any = true;
                        Add(lines, "base", Mathf.Floor(S(item, 0)), Mathf.Floor(w0), false, baseSuffix);
                        int level = (int)S(compare, 11 + e);
                        if (Indexes(sn, level, ref logged))
                        {
                            float[] f = FactorsOf(e);
                            Add(lines, kElementNames[e], Mathf.FloorToInt(S(item, 0) * f[(int)sn]), Mathf.FloorToInt(w0 * f[level]));
                        }
                    }
                    if (!any)
                        Add(lines, "base", Mathf.Floor(S(item, 0)), Mathf.Floor(w0), false, baseSuffix);
                    Add(lines, "rate", S(item, 1), S(compare, 1), false, "", true);
                    Add(lines, "reload", Inverse(S(item, 2)), Inverse(S(compare, 2)), false, "", true);
                    Add(lines, "spread", S(item, 3), S(compare, 3), true, "", true);
                    Add(lines, "recoil", S(item, 5), S(compare, 5), true);
                    if (item.kind == 7)
                        Add(lines, "s10", S(item, 10), S(compare, 10));
                    Add(lines, "s7", Mathf.Ceil(S(item, 7) * 100f), Mathf.Ceil(S(compare, 7) * 100f), false, percent);
                    AddBonusLines(lines, item, S(compare, 8), S(compare, 6), percent);
                    if (S(item, 14) > 0f)
                    {
                        float m = (S(compare, 14) + 100f) / 100f;
                        Add(lines, "s14", (S(item, 14) + 100f) / 100f, (m + 100f) / 100f);
                    }
                    break;
                }
                case 2:
                {
                    float c0 = S(compare, 0), c1 = S(compare, 10), c7 = S(compare, 7), c8 = S(compare, 8);
                    float c6 = compare != null ? S(compare, 6) : 1f, c16 = S(compare, 16), c17 = S(compare, 17);
                    bool any = false;
                    for (int e = 0; e < 3; ++e)
                    {
                        float sn = S(item, 11 + e);
                        if (sn <= 0f)
                            continue;
                        any = true;
                        Add(lines, "base", Mathf.Ceil(S(item, 0)), Mathf.Floor(c0));
                        int level = (int)S(compare, 11 + e);
                        if (Indexes(sn, level, ref logged))
                        {
                            float[] f = FactorsOf(e);
                            Add(lines, kElementNames[e], Mathf.CeilToInt(Mathf.Ceil(S(item, 0)) * f[(int)sn]), Mathf.CeilToInt(c0 * f[level]));
                        }
                    }
                    if (!any)
                        Add(lines, "base", Mathf.Ceil(S(item, 0)), Mathf.Floor(c0));
                    Add(lines, "s7", Mathf.Ceil(S(item, 7) * 100f), Mathf.Ceil(c7 * 100f), false, percent);
                    Add(lines, "s10", S(item, 10), c1);
                    AddBonusLines(lines, item, c8, c6, percent);
                    if (S(item, 16) != 0f)
                        Add(lines, "share6", Mathf.Ceil(S(item, 16) * 100f), Mathf.Ceil(c16 * 100f), false, percent);
                    if (S(item, 17) > 0f)
                        Add(lines, "share7", S(item, 17), c17);
                    break;
                }
                case 3:
                    Add(lines, "third0", S(item, 0), S(compare, 0));
                    Add(lines, "third1", S(item, 1), S(compare, 1));
                    Add(lines, "third2", S(item, 2), S(compare, 2), true, "", true);
                    for (int n = 3; n <= 5; ++n)
                        if (S(item, n) > 0f)
                            Add(lines, "third" + n, S(item, n), S(compare, n), false, percent);
                    if (S(item, 6) != 0f)
                        Add(lines, "share6", Mathf.Ceil(S(item, 6) * 100f), Mathf.Ceil(S(compare, 6) * 100f), false, percent);
                    if (S(item, 7) > 0f)
                        Add(lines, "share7", S(item, 7), S(compare, 7));
                    break;
            }
        }

        static void AddBonusLines(List<Line> lines, ItemData item, float c8, float c6, string percent)
        {
            if (S(item, 8) > 1.5f)
                Add(lines, "s8", Mathf.Ceil(S(item, 8) * 100f - 150f), Mathf.Ceil(c8 * 100f - 150f), false, percent);
            if (S(item, 6) > 1f)
                Add(lines, "s6", Mathf.Ceil(S(item, 6) * 100f - 100f), Mathf.Ceil(c6 * 100f - 100f), false, percent);
        }

        // A rate of 0 compares as 0, not as infinity.
        static float Inverse(float x)
        {
            return x == 0f ? 0f : 1f / x;
        }

        // The hero's item the category compares with: the weapon in hand, place 4, or place 5.
        public static ItemData CompareItemFor(ItemData item)
        {
            SlotEntry e = CompareEntryFor(item);
            return e == null ? null : e.data;
        }

        // The worn entry of CompareItemFor; null for an item of no worn category.
        public static SlotEntry CompareEntryFor(ItemData item)
        {
            if (item == null || GameApp.Instance == null)
                return null;
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            switch (item.bagSection)
            {
                case 1: return bag.selectedSlot < 4 ? bag.places[bag.selectedSlot] : null;
                case 2: return bag.places[4];
                case 3: return bag.occupied[5] ? bag.places[5] : null;
            }
            return null;
        }

        public void Show(ItemData item)
        {
            mOld.Clear();
            Transform t = transform;
            // The lines go; the draw calls of a panel on this object stay, as the panel reuses them.
            for (int i = 0; i < t.childCount; ++i)
                if (t.GetChild(i).GetComponent<UiDrawCall>() == null)
                    mOld.Add(t.GetChild(i).gameObject);
            // Put out of the layout at once: they go only at the frame's end.
            foreach (GameObject old in mOld)
            {
                old.SetActive(false);
                Destroy(old);
            }
            if (item == null || linePrefab == null || linePrefab.GetComponent<ItemStatLine>() == null)
            {
                ShowStepButtons(WidgetTools.FindInParents<DragPanel>(gameObject), false);
                return;
            }
            BuildLines(item, CompareItemFor(item), mLines);
            byte row = 0;
            foreach (Line line in mLines)
                AddLine(LocalizationManager.Instance.GetText(line.key), line.value, line.compared, line.lowerIsBetter, line.suffix, row++, line.twoDecimals);
            // Laid out before the reset, which measures the lines where they stand.
            UiGrid grid = GetComponent<UiGrid>();
            if (grid != null)
                grid.Reposition();
            // Back to the list's start, whichever of the kit's and the game's drag panels holds it.
            UiDraggablePanel panel = WidgetTools.FindInParents<UiDraggablePanel>(gameObject);
            if (panel != null)
                panel.ResetPosition();
            DragPanel drag = WidgetTools.FindInParents<DragPanel>(gameObject);
            if (drag != null)
            {
                // Measured again first: the game's panel keeps its bounds until told. Its step
                // buttons push in world units, which the root's scale sets: about three lines.
                drag.scrollWheelFactor = kStepPush * drag.transform.lossyScale.y;
                drag.UpdateScrollBars(true);
                drag.ResetPosition();
                ShowStepButtons(drag, drag.ShouldMoveVertically);
            }
        }

        // The step buttons beside the list show only while it is longer than its view, where a
        // step moves it; the scroll bar fades out by the same measure.
        static void ShowStepButtons(DragPanel drag, bool longer)
        {
            Transform beside = drag == null ? null : drag.transform.parent;
            if (beside == null)
                return;
            foreach (ScrollStepButton button in beside.GetComponentsInChildren<ScrollStepButton>(true))
                if (button.panel == drag && button.gameObject.activeSelf != longer)
                    button.gameObject.SetActive(longer);
        }

        public static string RowName(byte row)
        {
            return GameLiterals.ItemScreens.LinePrefix + (row < 10 ? GameLiterals.ItemScreens.RowLeading : "") + row.ToString(CultureInfo.InvariantCulture);
        }

        public void AddLine(string name, float value, float compared, bool lowerIsBetter, string suffix, byte row, bool twoDecimals)
        {
            var made = (GameObject)Instantiate(linePrefab);
            made.name = RowName(row);
            // Parented before it is activated: a label woken outside the list would make a panel of
            // its own.
            made.transform.parent = transform;
            made.transform.localScale = Vector3.one;
            WidgetTools.SetActiveState(made, true);
            ItemStatLine line = made.GetComponent<ItemStatLine>();
            if (line.nameLabel != null)
                line.nameLabel.text = name;
            if (line.valueLabel != null)
                line.valueLabel.text = FormatComparedValue(value, compared, lowerIsBetter, twoDecimals, suffix);
        }

        // Only the value is written; the compared value picks its colour. With twoDecimals both are
        // cut (toward zero) to hundredths first.
        public static string FormatComparedValue(float value, float compared, bool lowerIsBetter, bool twoDecimals, string suffix)
        {
            if (twoDecimals)
            {
                value = (int)(value * 100f) / 100f;
                compared = (int)(compared * 100f) / 100f;
            }
            bool worse = lowerIsBetter ? value > compared : value < compared;
            bool better = lowerIsBetter ? value < compared : value > compared;
            string open = worse ? GameLiterals.ItemScreens.WorseOpen : better ? GameLiterals.ItemScreens.BetterOpen : GameLiterals.ItemScreens.EqualOpen;
            return open + value.ToString(CultureInfo.InvariantCulture) + suffix + GameLiterals.ItemScreens.OutcomeClose;
        }
    }
}
