using System.Collections.Generic;
using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // One entry per active buff of the hero with its remaining seconds: new buffs get a copy of the
    // template, ended ones lose theirs, and the grid is laid out again only when the list changed.
    public class BuffListPanel : MonoBehaviour
    {
        public UiGrid layout;
        public BlinkingCounterIcon template;
        [System.NonSerialized] public List<BlinkingCounterIcon> entries = new List<BlinkingCounterIcon>();

        void Start()
        {
            if (template != null)
                template.gameObject.SetActiveRecursively(false);
        }

        void Update()
        {
            Refresh(UserStateHUD.Instance.BuildBuffIcons());
        }

        static string KeyOf(HudBuffIcon icon)
        {
            return icon.source != null ? icon.source.ToString() : null;
        }

        public void Refresh(HudBuffIcon[] icons)
        {
            if (template == null || layout == null)
                return;
            foreach (HudBuffIcon icon in icons)
            {
                string key = KeyOf(icon);
                if (FindEntry(key) != null)
                    continue;
                // Placed before it wakes, so that its icon joins the HUD's panel.
                GameObject copy = TemplateCopy.Asleep(template.gameObject);
                Transform t = copy.transform;
                t.parent = layout.transform;
                t.localScale = template.transform.localScale;
                t.localRotation = template.transform.localRotation;
                t.localPosition = template.transform.localPosition;
                copy.SetActiveRecursively(true);
                BlinkingCounterIcon entry = copy.GetComponent<BlinkingCounterIcon>();
                entry.spriteName = key;
                entries.Add(entry);
                layout.repositionNow = true;
            }
            for (int i = 0; i < entries.Count;)
            {
                BlinkingCounterIcon entry = entries[i];
                HudBuffIcon icon = FindIcon(icons, entry.spriteName);
                if (icon != null)
                {
                    entry.count = (int)icon.seconds;
                    ++i;
                    continue;
                }
                if (entry != null)
                    Destroy(entry.gameObject);
                entries.RemoveAt(i);
                layout.repositionNow = true;
            }
        }

        BlinkingCounterIcon FindEntry(string key)
        {
            foreach (BlinkingCounterIcon entry in entries)
                if (entry.spriteName == key)
                    return entry;
            return null;
        }

        static HudBuffIcon FindIcon(HudBuffIcon[] icons, string key)
        {
            foreach (HudBuffIcon icon in icons)
                if (KeyOf(icon) == key)
                    return icon;
            return null;
        }
    }
}
