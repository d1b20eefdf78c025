using System.Collections.Generic;
using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // A stack of short messages in a clipped panel: a new one enters at the bottom, the lines glide
    // up a unit a frame into their slots, and a full stack pushes its oldest line out over the top.
    // Messages wait in a queue while every line is busy; the queue keeps at most 256, dropping the
    // oldest (and counting them), so a pool of no lines or a flood cannot grow it without end.
    public class MessageFeed : MonoBehaviour
    {
        public const int MaxQueued = 256;

        [System.NonSerialized] public UiPanel clipPanel;
        [System.NonSerialized] public List<string> queue = new List<string>();
        [System.NonSerialized] public MessageFeedLine[] lines = new MessageFeedLine[0];
        [System.NonSerialized] public List<MessageFeedLine> shown = new List<MessageFeedLine>();
        public float spacing = 40f;
        public float speed = 0.5f;
        [System.NonSerialized] public float left, right, top, bottom;
        [System.NonSerialized] public int capacity;
        // Messages dropped from a full queue.
        [System.NonSerialized] public int dropped;
        bool mStarted;

        public void Post(string text)
        {
            if (queue.Count >= MaxQueued)
            {
                queue.RemoveAt(0);
                ++dropped;
            }
            queue.Add(text);
        }

        void Start()
        {
            Begin();
        }

        void Begin()
        {
            if (mStarted)
                return;
            mStarted = true;
            clipPanel = GetComponent<UiPanel>();
            if (clipPanel != null)
            {
                Vector4 clip = clipPanel.clipRange;
                left = clip.x - clip.z / 2f;
                right = clip.x + clip.z / 2f;
                top = clip.y + clip.w / 2f;
                bottom = clip.y - clip.w / 2f;
            }
            lines = GetComponentsInChildren<MessageFeedLine>(true);
            shown.Clear();
            capacity = lines.Length;
            foreach (MessageFeedLine line in lines)
                line.gameObject.SetActive(false);
        }

        void Update()
        {
            Begin();
            if (queue.Count > 0 && shown.Count < capacity)
                Admit();
            if (shown.Count > 0)
                Move();
        }

        void Admit()
        {
            foreach (MessageFeedLine line in lines)
            {
                if (line == null || line.gameObject.activeSelf)
                    continue;
                string text = queue[0];
                line.SetText(text);
                Debug.Log("feed: " + text);
                Transform t = line.transform;
                Vector3 at = t.localPosition;
                t.localPosition = new Vector3(at.x, top - shown.Count * spacing, at.z);
                line.gameObject.SetActive(true);
                queue.RemoveAt(0);
                shown.Add(line);
                return;
            }
        }

        void Move()
        {
            int full = shown.Count == capacity ? 1 : 0;
            for (int i = 0; i < shown.Count;)
            {
                MessageFeedLine line = shown[i];
                if (line == null || !line.gameObject.activeSelf)
                {
                    shown.RemoveAt(i);
                    continue;
                }
                float slot = top - (i - full) * spacing;
                Transform t = line.transform;
                Vector3 at = t.localPosition;
                if (at.y < slot)
                {
                    t.localPosition = new Vector3(at.x, Mathf.Min(at.y + 1f, slot), at.z);
                    ++i;
                    continue;
                }
                t.localPosition = new Vector3(at.x, slot, at.z);
                if (slot == top + spacing)
                {
                    line.gameObject.SetActive(false);
                    shown.RemoveAt(i);
                    continue;
                }
                ++i;
            }
        }
    }
}
