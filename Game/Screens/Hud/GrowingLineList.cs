using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A grid of text lines copied from a template, over a background that grows with them.
    public class GrowingLineList : MonoBehaviour
    {
        // The background's height beyond the lines, UI units.
        const float kMargin = 10f;

        public UiGrid Grid;
        public GameObject Background;
        public ChatLineLabel Template;
        [System.NonSerialized] public int LineCount;
        // The copies, so that a clear takes them away: hidden copies under a shrunk background
        // would still show.
        readonly List<GameObject> mCopies = new List<GameObject>();

        public void Clear()
        {
            if (Template != null)
                Template.gameObject.SetActive(false);
            foreach (GameObject copy in mCopies)
                if (copy != null)
                    Destroy(copy);
            mCopies.Clear();
            LineCount = 0;
        }

        public void AddLine(string text)
        {
            if (Template == null || Grid == null)
                return;
            Template.SetText(text);
            var copy = (GameObject)Instantiate(Template.gameObject);
            Transform t = copy.transform;
            t.parent = Grid.transform;
            t.localScale = Vector3.one;
            t.localPosition = Vector3.zero;
            copy.SetActive(true);
            mCopies.Add(copy);
            Grid.repositionNow = true;
            ++LineCount;
            if (Background != null)
            {
                Vector3 s = Background.transform.localScale;
                Background.transform.localScale = new Vector3(s.x, LineCount * Grid.cellHeight + kMargin, s.z);
            }
        }

        public int CopyCount { get { return mCopies.Count; } }
    }
}
