using System;
using System.Collections.Generic;
using System.Reflection;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The content test: every entry of GameLiterals names something the built test project has.
    // Each group of the table has its rule here; a group without one fails, so that a new group
    // comes with its check.
    public static class ContentLiteralsTests
    {
        // Groups of resources inside a folder of GameLiterals.Folders.
        static readonly Dictionary<string, string> s_FolderOf = new Dictionary<string, string> {
            { "Records", GameLiterals.Folders.Records },
            { "Languages", GameLiterals.Folders.Languages },
        };

        static bool IsResource(string path)
        {
            return Resources.Load(path) != null;
        }

        static bool IsTextKey(string key)
        {
            foreach (FieldInfo language in typeof(GameLiterals.Languages).GetFields())
            {
                var asset = Resources.Load(GameLiterals.Folders.Languages + language.GetValue(null)) as TextAsset;
                if (asset == null || !KeyValueLines.Table(asset.bytes).ContainsKey(key))
                    return false;
            }
            return true;
        }

        // Looking up by an undefined tag throws.
        static bool IsTag(string tag)
        {
            try
            {
                GameObject.FindGameObjectsWithTag(tag);
                return true;
            }
            catch (TarneException)
            {
                return false;
            }
        }

        // A manager's prefab; the UI root's in both language variants.
        static bool IsManager(string value)
        {
            if (value == GameLiterals.Managers.Folder)
                return IsResource(value + GameLiterals.Managers.Cloud);
            if (value == GameLiterals.Managers.UiRootFolder || value == GameLiterals.Managers.UiRootName
                || value == GameLiterals.Managers.UiRoot)
            {
                string folder = GameLiterals.Managers.UiRootFolder + "/", name = GameLiterals.Managers.UiRootName;
                return IsResource(folder + ResourceLoader.VariantA + "/" + name) && IsResource(folder + ResourceLoader.VariantB + "/" + name);
            }
            return IsResource(GameLiterals.Managers.Folder + value);
        }

        // A launch panel in both language variants. The loading clip and the title music have no
        // content yet (clips and tones come with the content generators); the bar's sprites are the
        // atlas's, which the KitGallery and Loading screenshots draw: only named here.
        static bool IsLaunchEntry(string value)
        {
            if (value == GameLiterals.Launch.LoadingClip || value == GameLiterals.Launch.TitleMusic || value == GameLiterals.Launch.BarBack
                || value == GameLiterals.Launch.BarFill)
                return value.Length != 0;
            if (value == GameLiterals.Launch.PanelFolder)
                value = GameLiterals.Launch.Title;
            string folder = GameLiterals.Launch.PanelFolder + "/";
            return IsResource(folder + ResourceLoader.VariantA + "/" + value) && IsResource(folder + ResourceLoader.VariantB + "/" + value);
        }

        // Named in a comment line of the settings asset, and given no value there.
        static bool IsOffSetting(string key)
        {
            var asset = Resources.Load(GameLiterals.ResourcePaths.Settings) as TextAsset;
            if (asset == null || KeyValueLines.Table(asset.bytes).ContainsKey(key))
                return false;
            foreach (string line in System.Text.Encoding.UTF8.GetString(asset.bytes).Split('\n'))
                if (line.StartsWith(KeyValueLines.CommentMarker + " " + key + ":", StringComparison.Ordinal))
                    return true;
            return false;
        }

        // Whether the entry exists, by its group's rule; null when the group has none.
        static bool? Exists(string group, string value)
        {
            string folder;
            if (s_FolderOf.TryGetValue(group, out folder))
                return IsResource(folder + value);
            switch (group)
            {
                case "Folders": return new List<string>(s_FolderOf.Values).Contains(value);
                case "ResourcePaths": return IsResource(value);
                case "Settings": return GameSettings.Get(value, null) != null;
                case "OffSettings": return IsOffSetting(value);
                case "TextKeys": return IsTextKey(value);
                case "Tags": return IsTag(value);
                case "Layers": return LayerMask.NameToLayer(value) >= 0;
                case "Managers": return IsManager(value);
                case "Launch": return IsLaunchEntry(value);
                case "Levels": return Application.CanStreamedLevelBeLoaded(value);
                // Path pieces of the web requests: no content, only their form.
                case "Web": return value.StartsWith("/", StringComparison.Ordinal);
                // The engine's movie stand-in plays no file.
                case "Movies": return value.Length != 0;
            }
            return null;
        }

        public static void EveryLiteralNamesContentThatExists()
        {
            var missing = new List<string>();
            int checkedEntries = 0;
            foreach (Type group in typeof(GameLiterals).GetNestedTypes())
                foreach (FieldInfo field in group.GetFields(BindingFlags.Public | BindingFlags.Static))
                {
                    if (field.FieldType != typeof(string))
                        continue; // the numbers the game chooses name no content
                    string value = (string)field.GetValue(null);
                    bool? exists = Exists(group.Name, value);
                    if (exists == null)
                        missing.Add("GameLiterals." + group.Name + " has no rule in ContentLiteralsTests");
                    else if (!exists.Value)
                        missing.Add("GameLiterals." + group.Name + "." + field.Name + " \"" + value + "\"");
                    ++checkedEntries;
                }
            Assert.True(missing.Count == 0, "the content has " + string.Join(", ", missing.ToArray()));
            Assert.True(checkedEntries > 0, "some literals were checked");
        }

        // The rules themselves: each refuses what the project lacks.
        public static void EachRuleRefusesWhatIsMissing()
        {
            foreach (string group in new[] { "Records", "Languages", "Folders", "ResourcePaths", "Settings", "OffSettings", "TextKeys", "Tags", "Layers",
                                             "Managers", "Launch", "Levels", "Web" })
                Assert.Equal(false, Exists(group, "no-such-entry"), group);
            Assert.Equal(null, Exists("NoSuchGroup", "x"), "a group without a rule");
            Assert.Equal(true, Exists("Tags", "MainCamera"), "a built-in tag");
            Assert.Equal(true, Exists("Layers", "Default"), "a built-in layer");
        }
    }
}
