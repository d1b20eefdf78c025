using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The scroll legs' character menu (setting demo.scroll): the leg's script drags the row of
    // character slots and the thumb of its bar, and turns the wheel over it; this step presses
    // nothing. It tells each cell the row settles on once it is still ("scroll: the slot row
    // settled on cell N"), and the scroll step in Area1 fails the leg when the row never left its
    // first cell and came back, or on the phone when the bar took it no farther than a finger.
    public sealed class SlotRowWatch : TellingDemoStep
    {
        // Cells the row settled on, in order, since the run began.
        public static string Settled = "";

        int told = -1;
        // The row's place when first seen at rest, and where it stood the frame before.
        float start = float.NaN;
        float last = float.NaN;

        protected override string Topic { get { return "scroll"; } }

        void Start()
        {
            enabled = ScrollDemoStep.Enabled;
        }

        void Update()
        {
            CharacterSelectScreen menu = Object.FindObjectOfType(typeof(CharacterSelectScreen)) as CharacterSelectScreen;
            DragPanel row = menu == null || !menu.gameObject.activeInHierarchy ? null : menu.SlotRow;
            if (row == null)
                return;
            float x = row.transform.localPosition.x;
            bool still = x == last;
            last = x;
            if (!still || row.IsBusy)
                return;
            if (float.IsNaN(start))
                start = x;
            int cell = row.CurrentIndex;
            if (cell == told)
                return;
            UiScrollBar bar = row.horizontalScrollBar;
            Say("the slot row settled on cell " + cell + ", " + (x - start).ToString("0", System.Globalization.CultureInfo.InvariantCulture)
                + " from its start" + (bar == null ? ", no bar" : ", its bar at " + bar.value.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture)));
            told = cell;
            Settled += (Settled.Length == 0 ? "" : " ") + cell;
            if (cell > Farthest)
                Farthest = cell;
        }

        // The farthest cell the row settled on: a finger's drag over the slots takes it one cell,
        // the bar's thumb dragged across its track farther.
        public static int Farthest;

        // The row went to another cell and came back to its first.
        public static bool LeftAndCameBack
        {
            get { return Settled.StartsWith("0 ", System.StringComparison.Ordinal) && Settled.EndsWith(" 0", System.StringComparison.Ordinal); }
        }
    }
}
