using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The texts of the current language: key=value lines of a language asset in the texts folder
    // ("texts/English"). A key without a text comes back as itself. In both the file's values and
    // the results of GetText the marker "\n" (a backslash and an n) becomes a line feed.
    public class LocalizationManager
    {
        public const string Escape = "\\n";
        public const string Replacement = "\n";
        const string kLog = "texts: ";

        static LocalizationManager s_Instance;

        // Never null; replaced by each load.
        public Dictionary<string, string> texts = new Dictionary<string, string>();
        // Null until the first load.
        public string currentLanguage;

        public static LocalizationManager Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new LocalizationManager();
                return s_Instance;
            }
        }

        public string GetLanguage()
        {
            return currentLanguage;
        }

        // The language already current is not read again, even after Clear. A missing asset leaves
        // the table empty and its name current, with an error naming the path.
        public void LoadLanguage(string name)
        {
            if (name == currentLanguage)
                return;
            if (string.IsNullOrEmpty(name))
            {
                Clear();
                return;
            }
            currentLanguage = name;
            string path = GameLiterals.Folders.Languages + name;
            var asset = Resources.Load(path) as TextAsset;
            Clear();
            if (asset == null)
            {
                Debug.LogError(kLog + "no language asset " + path);
                return;
            }
            ParseLanguageAsset(asset, path);
        }

        public void Clear()
        {
            texts.Clear();
        }

        public void ParseLanguageAsset(TextAsset asset)
        {
            ParseLanguageAsset(asset, asset.name);
        }

        // A key given twice keeps its first text, with a warning.
        void ParseLanguageAsset(TextAsset asset, string where)
        {
            texts = Parse(asset.bytes, where);
        }

        public static Dictionary<string, string> Parse(byte[] bytes, string where)
        {
            var table = new Dictionary<string, string>();
            foreach (KeyValueLines.Line line in KeyValueLines.Read(bytes))
            {
                string key, value;
                if (!KeyValueLines.TrySplit(line.Text, out key, out value))
                    continue;
                if (table.ContainsKey(key))
                {
                    Debug.LogWarning(kLog + where + ":" + line.Number + ": key " + key + " given twice, the first kept");
                    continue;
                }
                table.Add(key, value.Replace(Escape, Replacement));
            }
            return table;
        }

        public string GetText(string key)
        {
            string text;
            if (!texts.TryGetValue(key, out text))
                text = key;
            return text.Replace(Escape, Replacement);
        }
    }
}
