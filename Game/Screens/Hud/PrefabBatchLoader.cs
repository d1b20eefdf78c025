using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The pools of floating texts over the world: filled once per level from the label prefabs,
    // each show takes the first label that is not showing; with every label busy the request is
    // dropped. Labels destroyed with their scene before DestroyAll are skipped and removed.
    public class PrefabBatchLoader
    {
        const string kLog = "floating texts: ";
        const int kPrimaryCopies = 2;
        const int kSecondaryCopies = 1;

        static PrefabBatchLoader s_Instance;

        public readonly List<FloatingTextLabel> primaryLabels = new List<FloatingTextLabel>();
        public readonly List<FloatingTextLabel> secondaryLabels = new List<FloatingTextLabel>();

        public static PrefabBatchLoader Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new PrefabBatchLoader();
                return s_Instance;
            }
        }

        public void LoadDefault()
        {
            LoadBatch(GameLiterals.Hud.PrimaryLabel, primaryLabels, kPrimaryCopies);
            LoadBatch(GameLiterals.Hud.SecondaryLabel, secondaryLabels, kSecondaryCopies);
        }

        // A missing prefab adds no label.
        public void LoadBatch(string prefabName, List<FloatingTextLabel> pool, int copies)
        {
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Hud.LabelFolder, prefabName);
            if (prefab == null)
            {
                Debug.LogWarning(kLog + "no label prefab " + prefabName + "; its texts are not shown");
                return;
            }
            for (int i = 0; i < copies; ++i)
            {
                var copy = (GameObject)Object.Instantiate(prefab);
                pool.AddRange(copy.GetComponentsInChildren<FloatingTextLabel>(true));
            }
        }

        public void DestroyAll()
        {
            foreach (FloatingTextLabel label in primaryLabels)
                if (label != null)
                    Object.Destroy(label.gameObject);
            foreach (FloatingTextLabel label in secondaryLabels)
                if (label != null)
                    Object.Destroy(label.gameObject);
            primaryLabels.Clear();
            secondaryLabels.Clear();
        }

        // The first label not showing; labels that are gone leave the pool.
        static FloatingTextLabel FreeLabel(List<FloatingTextLabel> pool)
        {
            for (int i = 0; i < pool.Count; )
            {
                FloatingTextLabel label = pool[i];
                if (label == null)
                {
                    pool.RemoveAt(i);
                    continue;
                }
                if (!label.gameObject.activeSelf)
                    return label;
                ++i;
            }
            return null;
        }

        static void ShowOn(FloatingTextLabel label, Vector3 position, string text)
        {
            label.Show(position, text);
            label.gameObject.SetActive(true);
        }

        public void ShowEntry(FloatingEntry entry)
        {
            FloatingTextLabel label = FreeLabel(primaryLabels);
            if (label == null || entry == null)
                return;
            string text = entry.Flag
                ? LocalizationManager.Instance.GetText(GameLiterals.Hud.CaptionKey) + GameLiterals.Hud.CaptionSeparator + entry.Value
                : entry.Value.ToString();
            ShowOn(label, entry.Position, DecorateByKind(text, entry.Kind));
        }

        public void ShowValue(Vector3 position, int value)
        {
            FloatingTextLabel label = FreeLabel(secondaryLabels);
            if (label != null)
                ShowOn(label, position, GameLiterals.Hud.ValuePrefix + value + GameLiterals.Hud.ValueSuffix);
        }

        public void ShowFixedText(Vector3 position)
        {
            FloatingTextLabel label = FreeLabel(primaryLabels);
            if (label != null)
                ShowOn(label, position, GameLiterals.Hud.FixedText);
        }

        // Kinds 2, 3 and 4 have their own colours; every other kind the first.
        public static string DecorateByKind(string text, int kind)
        {
            string[] colours = GameLiterals.Hud.KindColours;
            string prefix = kind >= 2 && kind <= 4 ? colours[kind - 1] : colours[0];
            return prefix + text + GameLiterals.Hud.ColourEnd;
        }
    }
}
