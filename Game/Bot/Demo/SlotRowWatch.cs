using TarneEngine;

namespace TarneGame.Bot
{
    // The scroll legs' character menu (setting demo.scroll): the leg's script drags the row of
    // character slots and turns the wheel over it; this step presses nothing. It tells each cell
    // the row settles on once it is still ("scroll: the slot row settled on cell N"), and the
    // scroll step in Area1 fails the leg when the row never left its first cell and came back.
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
            Say("the slot row settled on cell " + cell + ", " + (x - start).ToString("0", System.Globalization.CultureInfo.InvariantCulture)
                + " from its start");
            told = cell;
            Settled += (Settled.Length == 0 ? "" : " ") + cell;
        }

        // The row went to another cell and came back to its first.
        public static bool LeftAndCameBack
        {
            get { return Settled.StartsWith("0 ", System.StringComparison.Ordinal) && Settled.EndsWith(" 0", System.StringComparison.Ordinal); }
        }
    }
}
