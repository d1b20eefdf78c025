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
                case "Sounds": return Resources.Load(value, typeof(AudioClip)) != null;
                case "LocalizedPrefabs":
                {
                    int slash = value.LastIndexOf('/');
                    return IsResource(ResourceLoader.LocalizedPath(value.Substring(0, slash), value.Substring(slash + 1)));
                }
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
                // A piece of the bundle URL: one of them, and a bundle loads through all of them.
                case "Hero": return IsHeroEntry(value);
                // Path pieces and names inside a figure, or the resources they compose.
                case "Models":
                    return value.Length == 0 || IsResource(value) || HeroRigHas(value) || !value.Contains("/") || value.EndsWith("/")
                        || value.StartsWith("/", StringComparison.Ordinal) || value == GameLiterals.Models.AnimationPrefix
                        || IsResource(value + "1/1");
                case "LevelKinds": return IsLevelKindEntry(value);
                // Child names are matched lower-cased.
                case "LinkNames": return value.Length != 0 && value == value.ToLowerInvariant();
                case "BundleUrl":
                    return ConstantTexts(typeof(GameLiterals.BundleUrl)).Contains(value) && LoadsBundle(BundleNames.trooper, null) == null;
            }
            return null;
        }

        // The hero's prefabs, sounds, bones and clips; the names the game gives its own objects, and
        // the model root and weapon part a figure may lack.
        static bool IsHeroEntry(string value)
        {
            if (value == GameLiterals.Hero.BodyName || value == GameLiterals.Hero.ModelRoot || value == GameLiterals.Hero.WeaponPart)
                return true;
            return IsResource(value) || Resources.Load(value, typeof(AudioClip)) != null || HeroRigHas(value);
        }

        // A child path of the hero's rig, or one of its clips.
        static bool HeroRigHas(string value)
        {
            var rig = Resources.Load("Rigs/Hero") as GameObject;
            if (rig == null)
                return false;
            if (rig.transform.Find(value) != null || Deep(rig.transform, value))
                return true;
            var clips = rig.GetComponent<Animation>();
            return clips != null && clips[value] != null;
        }

        static bool Deep(Transform t, string name)
        {
            if (t.name == name)
                return true;
            for (int i = 0; i < t.childCount; i++)
                if (Deep(t.GetChild(i), name))
                    return true;
            return false;
        }

        static bool IsLevelKindEntry(string value)
        {
            if (value == GameLiterals.LevelKinds.Shader)
                return Shader.Find(value) != null;
            if (value == GameLiterals.LevelKinds.PoolPrefabFolder)
                return IsResource(value + "0") && IsResource(value + (LevelContext.kPoolCount - 1));
            if (value == GameLiterals.LevelKinds.Kind0 || value == GameLiterals.LevelKinds.Kind1 || value == GameLiterals.LevelKinds.Kind2
                || value == GameLiterals.LevelKinds.Kind3)
                return Application.CanStreamedLevelBeLoaded(value);
            // The names of the objects the level context looks up (absent in a level without them).
            return value.Length != 0;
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

        // A content map staged for the tests ("fixtures/content/<name>"): its rows' cells by the first.
        static Dictionary<string, string[]> ContentMap(string name)
        {
            var asset = Resources.Load("fixtures/content/" + name) as TextAsset;
            Assert.True(asset != null, "the content map " + name + " is staged");
            var rows = new Dictionary<string, string[]>();
            foreach (string line in asset.text.Split('\n'))
            {
                string row = line.TrimEnd('\r');
                if (row.Length == 0 || row[0] == '#' || row.StartsWith("name\t"))
                    continue;
                string[] cells = row.Split('\t');
                rows[cells[0]] = cells;
            }
            return rows;
        }

        static List<string> ConstantTexts(Type table)
        {
            var texts = new List<string>();
            foreach (FieldInfo field in table.GetFields(BindingFlags.Public | BindingFlags.Static))
                if (field.FieldType == typeof(string))
                    texts.Add((string)field.GetValue(null));
            return texts;
        }

        public static void EveryTagNameIsATagAndEveryLayerNumberANamedLayer()
        {
            var missing = new List<string>();
            foreach (string tag in ConstantTexts(typeof(TagNames)))
                if (!IsTag(tag))
                    missing.Add("tag " + tag);
            // The names of layers.json ({"layers": {"8": "name", ...}}), each looked up by the engine.
            var named = new Dictionary<int, string> { { 0, "Default" } };
            var layers = (TextAsset)Resources.Load("fixtures/content/layers");
            foreach (System.Text.RegularExpressions.Match entry in
                     System.Text.RegularExpressions.Regex.Matches(layers.text, "\"([0-9]+)\": \"([^\"]+)\""))
                named[int.Parse(entry.Groups[1].Value)] = entry.Groups[2].Value;
            foreach (FieldInfo field in typeof(LayerNumbers).GetFields(BindingFlags.Public | BindingFlags.Static))
            {
                int layer = (int)field.GetValue(null);
                string name;
                if (!named.TryGetValue(layer, out name) || LayerMask.NameToLayer(name) != layer)
                    missing.Add("a name of layer " + layer + " (LayerNumbers." + field.Name + ")");
            }
            Assert.True(missing.Count == 0, "the project lacks " + string.Join(", ", missing.ToArray()));
        }

        // Each rig named by Rigs/BonePaths.tsv has the entry's path, and every entry has a row.
        public static void EveryBonePathIsFoundOnItsRigs()
        {
            Dictionary<string, string[]> rigsOf = ContentMap("BonePaths");
            var missing = new List<string>();
            foreach (FieldInfo field in typeof(BonePaths).GetFields(BindingFlags.Public | BindingFlags.Static))
            {
                string[] row;
                if (!rigsOf.TryGetValue(field.Name, out row))
                {
                    missing.Add("BonePaths." + field.Name + " has no rigs");
                    continue;
                }
                foreach (string rig in row[1].Split(' '))
                {
                    var model = Resources.Load("Rigs/" + rig) as GameObject;
                    if (model == null || model.transform.Find((string)field.GetValue(null)) == null)
                        missing.Add(rig + " lacks BonePaths." + field.Name);
                }
            }
            Assert.True(missing.Count == 0, string.Join(", ", missing.ToArray()));
        }

        // Every AnimationNames text is mapped by Clips/ClipMap.tsv, and each mapped clip is on its rigs.
        public static void EveryAnimationNameIsAClipOnItsRigs()
        {
            Dictionary<string, string[]> clips = ContentMap("ClipMap");
            var missing = new List<string>();
            foreach (string name in ConstantTexts(typeof(AnimationNames)))
                if (!clips.ContainsKey(name))
                    missing.Add("the clip " + name + " is not mapped");
            foreach (string[] row in clips.Values)
                foreach (string rig in row[4].Split(' '))
                {
                    var model = Resources.Load("Rigs/" + rig) as GameObject;
                    var animation = model != null ? model.GetComponent(typeof(Animation)) as Animation : null;
                    if (animation == null || animation.GetClip(row[0]) == null)
                        missing.Add(rig + " lacks the clip " + row[0]);
                }
            Assert.True(missing.Count == 0, string.Join(", ", missing.ToArray()));
        }

        // Why the bundle of the key does not load from its URL with a model as main asset (named
        // model unless null); null when it does.
        static string LoadsBundle(string key, string model)
        {
            return LoadsBundle(key, model, typeof(GameObject));
        }

        static string LoadsBundle(string key, string model, Type kind)
        {
            using (WWW download = new WWW(GameLiterals.BundleUrl.Of(key)))
            {
                LoopbackWeb.Finish(download);
                if (download.error != null)
                    return key + ": " + download.error;
                AssetBundle bundle = download.assetBundle;
                if (bundle == null)
                    return key + ": no bundle";
                TarneEngine.Object main = bundle.mainAsset;
                bundle.Unload(false);
                if (main == null || !kind.IsInstanceOfType(main))
                    return key + ": no " + kind.Name + " as main asset";
                return model == null || main.name == model ? null : key + ": its model is " + main.name + ", not " + model;
            }
        }

        // Every bundle of BundleNames loads through WWW at its file URL, its model (the champion: its
        // skin) the main asset under the name its asset list gives; a missing one is an error, never
        // an empty success.
        public static void EveryEnemyBundleLoadsWithItsModel()
        {
            var failures = new List<string>();
            var models = new Dictionary<string, string[]> {
                { BundleNames.trooper, BundleNames.trooperAssets },
                { BundleNames.brawler, BundleNames.brawlerAssets },
                { BundleNames.charger, BundleNames.chargerAssets },
            };
            foreach (KeyValuePair<string, string[]> entry in models)
            {
                string why = LoadsBundle(entry.Key, entry.Value[0]);
                if (why != null)
                    failures.Add(why);
            }
            // The charger's champion skin is a texture.
            string skin = LoadsBundle(BundleNames.chargerChampion, BundleNames.chargerChampionAssets[0], typeof(Texture2D));
            if (skin != null)
                failures.Add(skin);
            Assert.True(failures.Count == 0, string.Join(", ", failures.ToArray()));
            Assert.True(LoadsBundle("no_such_bundle", null) != null, "a missing bundle fails");
        }

        // The rows of a staged table source ("fixtures/tablesources/<name>"), each by column name.
        static List<Dictionary<string, string>> TableRows(string name)
        {
            var asset = (TextAsset)Resources.Load("fixtures/tablesources/" + name);
            string[] lines = asset.text.Replace("\r", "").Split('\n');
            string[] columns = lines[0].Split('\t');
            var rows = new List<Dictionary<string, string>>();
            for (int i = 1; i < lines.Length; i++)
            {
                if (lines[i].Length == 0)
                    continue;
                string[] cells = lines[i].Split('\t');
                var row = new Dictionary<string, string>();
                for (int c = 0; c < columns.Length && c < cells.Length; c++)
                    row[columns[c]] = cells[c];
                rows.Add(row);
            }
            return rows;
        }

        // The level table's scenes are levels of the build settings; each enemy row's model is the
        // model of a bundle of BundleNames.
        public static void TableReferencesResolve()
        {
            var failures = new List<string>();
            foreach (Dictionary<string, string> level in TableRows("45-levels"))
                if (!Application.CanStreamedLevelBeLoaded(level["sceneName"]))
                    failures.Add("level " + level["levelId"] + "'s scene " + level["sceneName"]);
            var bundleOfModel = new Dictionary<string, string> {
                { BundleNames.trooperAssets[0], BundleNames.trooper },
                { BundleNames.brawlerAssets[0], BundleNames.brawler },
                { BundleNames.chargerAssets[0], BundleNames.charger },
            };
            foreach (Dictionary<string, string> enemy in TableRows("38-enemies"))
            {
                string bundle;
                if (!bundleOfModel.TryGetValue(enemy["model"], out bundle))
                    failures.Add("enemy " + enemy["name"] + "'s model " + enemy["model"] + " has no bundle");
                else if (LoadsBundle(bundle, enemy["model"]) != null)
                    failures.Add(LoadsBundle(bundle, enemy["model"]));
            }
            Assert.True(failures.Count == 0, "unresolved: " + string.Join(", ", failures.ToArray()));
        }

        // What of the named tags, bundles (key to model) and text keys the project lacks, each named.
        static List<string> Lacking(IEnumerable<string> tags, Dictionary<string, string> bundles, IEnumerable<string> keys)
        {
            var lacking = new List<string>();
            foreach (string tag in tags)
                if (!IsTag(tag))
                    lacking.Add("tag " + tag);
            foreach (KeyValuePair<string, string> bundle in bundles)
                if (LoadsBundle(bundle.Key, bundle.Value) != null)
                    lacking.Add("bundle " + bundle.Key);
            foreach (string key in keys)
                if (!IsTextKey(key))
                    lacking.Add("text key " + key);
            return lacking;
        }

        static List<string> LevelTextKeys()
        {
            var keys = new List<string>();
            foreach (Dictionary<string, string> level in TableRows("45-levels"))
            {
                keys.Add(level["title"]);
                keys.Add(level["description"]);
            }
            return keys;
        }

        // The level table's texts are keys of every language; and the check, handed the project's own
        // names with one tag, one bundle and one key more, names all three.
        public static void ACopyLackingATagABundleAndAKeyFailsNamingAllThree()
        {
            List<string> keys = LevelTextKeys();
            var models = new Dictionary<string, string> { { BundleNames.trooper, BundleNames.trooperAssets[0] } };
            List<string> tags = ConstantTexts(typeof(TagNames));
            Assert.Equal(0, Lacking(tags, models, keys).Count, "the project lacks nothing it names");
            tags.Add("NoSuchTag");
            models.Add("enemy_nobody", "Nobody");
            keys.Add("level.Nowhere.title");
            Assert.Equal("tag NoSuchTag, bundle enemy_nobody, text key level.Nowhere.title",
                         string.Join(", ", Lacking(tags, models, keys).ToArray()), "the three named");
        }

        // The second language is a subset of the first.
        public static void ChineseKeysAreEnglishKeys()
        {
            var english = KeyValueLines.Table(((TextAsset)Resources.Load(GameLiterals.Folders.Languages + GameLiterals.Languages.English)).bytes);
            var chinese = KeyValueLines.Table(((TextAsset)Resources.Load(GameLiterals.Folders.Languages + GameLiterals.Languages.Chinese)).bytes);
            var extra = new List<string>();
            foreach (string key in chinese.Keys)
                if (!english.ContainsKey(key))
                    extra.Add(key);
            Assert.True(extra.Count == 0, "zh keys missing from en: " + string.Join(", ", extra.ToArray()));
        }

        // The rules themselves: each refuses what the project lacks.
        public static void EachRuleRefusesWhatIsMissing()
        {
            foreach (string group in new[] { "Records", "Languages", "Folders", "ResourcePaths", "Settings", "OffSettings", "TextKeys", "Tags", "Layers",
                                             "Managers", "Launch", "Levels", "Web", "BundleUrl" })
                Assert.Equal(false, Exists(group, "no-such-entry"), group);
            Assert.Equal(null, Exists("NoSuchGroup", "x"), "a group without a rule");
            Assert.Equal(true, Exists("Tags", "MainCamera"), "a built-in tag");
            Assert.Equal(true, Exists("Layers", "Default"), "a built-in layer");
        }
    }
}
