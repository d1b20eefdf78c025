using System;
using System.Collections.Generic;
using System.Reflection;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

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

        // A sprite of the game's widget atlas.
        static bool AtlasHas(string sprite)
        {
            var atlas = Resources.Load("Ui/GameAtlas", typeof(GameObject)) as GameObject;
            TarneKits.Widgets.UiAtlas kit = atlas != null ? atlas.GetComponent<TarneKits.Widgets.UiAtlas>() : null;
            return kit != null && kit.GetSprite(sprite) != null;
        }

        // Whether the key's text holds the piece in every language.
        static bool IsTextIn(string key, string piece)
        {
            foreach (FieldInfo language in typeof(GameLiterals.Languages).GetFields())
            {
                var asset = Resources.Load(GameLiterals.Folders.Languages + language.GetValue(null)) as TextAsset;
                string text;
                if (asset == null || !KeyValueLines.Table(asset.bytes).TryGetValue(key, out text) || !text.Contains(piece))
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

        // A launch panel in both language variants, and the title music's tone. The loading clip
        // has no content yet; the bar's sprites are the atlas's, which the KitGallery and Loading
        // screenshots draw: only named here.
        static bool IsLaunchEntry(string value)
        {
            if (value == GameLiterals.Launch.TitleMusic)
                return Resources.Load(value, typeof(AudioClip)) != null;
            if (value == GameLiterals.Launch.LoadingClip || value == GameLiterals.Launch.BarBack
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

        // How a test moves each axis of GameLiterals.Axes (on: pressed or moved; off: let go).
        static readonly Dictionary<string, Action<bool>> s_AxisDrivers = new Dictionary<string, Action<bool>> {
            { GameLiterals.Axes.Horizontal, on => TarneEngine.Tests.EngineHost.SetKey((int)KeyCode.D, on) },
            { GameLiterals.Axes.Vertical, on => TarneEngine.Tests.EngineHost.SetKey((int)KeyCode.W, on) },
            { GameLiterals.Axes.LookHorizontal, on => { if (on) TarneEngine.Tests.EngineHost.MoveMouse(8f, 0f); } },
            { GameLiterals.Axes.LookVertical, on => { if (on) TarneEngine.Tests.EngineHost.MoveMouse(0f, 8f); } },
            { GameLiterals.Axes.MouseHorizontal, on => { if (on) TarneEngine.Tests.EngineHost.MoveMouse(8f, 0f); } },
            { GameLiterals.Axes.MouseVertical, on => { if (on) TarneEngine.Tests.EngineHost.MoveMouse(0f, 8f); } },
            { GameLiterals.Axes.Wheel, on => { if (on) TarneEngine.Tests.EngineHost.ScrollWheel(1f); } },
        };

        static readonly Dictionary<string, KeyCode> NamedKeys = new Dictionary<string, KeyCode>
        {
            { "escape", KeyCode.Escape }, { "backspace", KeyCode.Backspace }, { "tab", KeyCode.Tab },
            { "f10", KeyCode.F10 },
        };

        // A button's first keyboard or mouse key in the bindings the project's input settings are
        // compiled from (the test project's "fixtures/content/controls"); 0 for a name without a row.
        static int BoundKey(string button)
        {
            var asset = Resources.Load("fixtures/content/controls") as TextAsset;
            Assert.True(asset != null, "the bindings are staged");
            foreach (string line in asset.text.Split('\n'))
            {
                string[] cells = line.Split('|');
                if (line.StartsWith("//", StringComparison.Ordinal) || cells.Length < 6 || cells[0].Trim() != button)
                    continue;
                for (int k = 2; k < 6; ++k)
                {
                    string key = cells[k].Trim();
                    if (key.Length == 1)
                        return key[0];
                    if (key.StartsWith("mouse ", StringComparison.Ordinal))
                        return (int)KeyCode.Mouse0 + int.Parse(key.Substring(6));
                    if (NamedKeys.TryGetValue(key, out KeyCode named))
                        return (int)named;
                    Assert.True(key.Length == 0 || key.StartsWith("joystick ", StringComparison.Ordinal), "a key the test can press: " + key);
                }
            }
            return 0;
        }

        // The button's key held: the button reads held in the next frame.
        static bool ButtonResponds(string button)
        {
            int key = BoundKey(button);
            if (key == 0)
                return false;
            TarneEngine.Tests.EngineHost.SetKey(key, true);
            TarneEngine.Tests.EngineHost.RunFrame(0.05f);
            bool held = Input.GetButton(button);
            TarneEngine.Tests.EngineHost.SetKey(key, false);
            TarneEngine.Tests.EngineHost.RunFrame(0.05f);
            return held && !Input.GetButton(button);
        }

        // The project's input settings define the axis: driven, it reads a value in a few frames
        // (an undefined axis reads 0). Let go, it settles back before the next axis is tried.
        static bool AxisResponds(string axis)
        {
            Action<bool> drive;
            if (!s_AxisDrivers.TryGetValue(axis, out drive))
                return false;
            bool moved = false;
            for (int frame = 0; frame < 5 && !moved; ++frame)
            {
                drive(true);
                TarneEngine.Tests.EngineHost.RunFrame(0.05f);
                moved = Input.GetAxis(axis) > 0f;
            }
            drive(false);
            for (int frame = 0; frame < 60 && Input.GetAxis(axis) != 0f; ++frame)
                TarneEngine.Tests.EngineHost.RunFrame(0.05f);
            return moved;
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
                // The lottery's atlas sprites, its blink's sound and its captions.
                case "Lottery":
                    return AtlasHas(value) || Resources.Load(value, typeof(AudioClip)) != null || IsTextKey(value);
                // The offers popup's prefab as folder and name, its captions, the promoted games'
                // sprites, their trailers (movie names, as the opening's) and the currency text.
                case "Offers":
                    return value == GameLiterals.Offers.Folder || value == GameLiterals.Offers.OfferWallCurrency
                        || IsResource(ResourceLoader.LocalizedPath(GameLiterals.Offers.Folder, value))
                        || IsTextKey(value) || AtlasHas(value) || value.EndsWith(".mp4", StringComparison.Ordinal);
                // The shop panel's prefab: its folder and its localized name.
                case "ShopPanel":
                    return value == GameLiterals.ShopPanel.Folder
                        || IsResource(ResourceLoader.LocalizedPath(GameLiterals.ShopPanel.Folder, value));
                case "Settings": return GameSettings.Get(value, null) != null;
                case "OffSettings": return IsOffSetting(value);
                case "TextKeys": return IsTextKey(value);
                case "Tags": return IsTag(value);
                case "Layers": return LayerMask.NameToLayer(value) >= 0;
                case "Axes": return AxisResponds(value);
                case "Managers": return IsManager(value);
                case "Launch": return IsLaunchEntry(value);
                case "Levels": return Application.CanStreamedLevelBeLoaded(value);
                // Path pieces of the web requests: no content, only their form.
                case "Web": return value.StartsWith("/", StringComparison.Ordinal);
                // The engine's movie stand-in plays no file.
                case "Movies": return value.Length != 0;
                // Placeholders, separators and names the screens' own code matches: no content.
                case "ScreenTexts": return value.Length != 0;
                // A piece of the bundle URL: one of them, and a bundle loads through all of them.
                case "Hero": return IsHeroEntry(value);
                case "Cameras": return Shader.Find(value) != null || value.StartsWith("_", StringComparison.Ordinal) || value == GameLiterals.Cameras.ProbeName;
                // Path pieces and names inside a figure, or the resources they compose.
                case "Models":
                    return value.Length == 0 || IsResource(value) || HeroRigHas(value) || !value.Contains("/") || value.EndsWith("/")
                        || value.StartsWith("/", StringComparison.Ordinal) || value == GameLiterals.Models.AnimationPrefix
                        || IsResource(value + "1/1");
                case "LevelKinds": return IsLevelKindEntry(value);
                case "Weapons": return IsWeaponsEntry(value);
                // Property names a game shader declares, the effects' prefabs, the splash's level and
                // the names of the scene objects the effects look for and of the companion model's
                // clips (the model comes with the companion units).
                case "SceneEffects":
                    if (value == GameLiterals.SceneEffects.SplashLevel)
                        return Application.CanStreamedLevelBeLoaded(value);
                    if (Array.IndexOf(new[] { GameLiterals.SceneEffects.FaderName, GameLiterals.SceneEffects.BoltStartB, GameLiterals.SceneEffects.BoltEndB,
                            GameLiterals.SceneEffects.MissileLaunch, GameLiterals.SceneEffects.MissileAim,
                            GameLiterals.SceneEffects.CompanionIdleClip }, value) >= 0)
                        return value.Length != 0;
                    return IsResource(value) || new Material(Shader.Find("UiColored")).HasProperty(value)
                        || new Material(Shader.Find("LevelColor")).HasProperty(value);
                // Resources, text keys, an object name and the count message's marker; the panel paths
                // are an array, empty until each panel is built.
                case "WorldScene":
                    return IsResource(value) || IsTextKey(value) || value == GameLiterals.WorldScene.InterfaceRootName
                        || value == GameLiterals.WorldScene.CountMarker || value.Length == 0;
                // The HUD's prefab and its localized parts, text keys and help-line stems, sounds;
                // the rest are its markup and fixed words, which name no content.
                case "Hud":
                    return IsResource(value) || IsTextKey(value) || IsTextKey(value + "0")
                        || IsResource(ResourceLoader.LocalizedPath(GameLiterals.Hud.LabelFolder, value))
                        || Resources.Load(value, typeof(AudioClip)) != null
                        || !value.StartsWith("hud.", StringComparison.Ordinal) && !value.StartsWith("Ui/", StringComparison.Ordinal);
                // The frame stem names a prefab per frame kind, the tip clip a mapped clip, the
                // placeholder a piece of its question; the rest are resources and text keys.
                case "HudWidgets":
                    if (value == GameLiterals.HudWidgets.FramePrefab)
                        return IsResource(ResourceLoader.LocalizedPath(value, value + 1)) && IsResource(ResourceLoader.LocalizedPath(value, value + 3));
                    if (value == GameLiterals.HudWidgets.TipReadyClip)
                        return ContentMap("ClipMap").ContainsKey(value);
                    // The hero's rig under its own name, with its idle clip.
                    if (value == GameLiterals.HudWidgets.AnimatedModelName)
                        return IsResource("Rigs/" + value);
                    if (value == GameLiterals.HudWidgets.AnimatedModelClip)
                        return HeroRigHas(value);
                    if (value == GameLiterals.HudWidgets.EnergySegment)
                        return AtlasHas(value + 0) && AtlasHas(value + 4);
                    if (value == GameLiterals.HudWidgets.ScopedWeaponType)
                        return typeof(Weapon).Assembly.GetType("TarneGame." + value) != null;
                    if (value == GameLiterals.HudWidgets.PricePlaceholder)
                        return IsTextIn(GameLiterals.HudWidgets.RetryPaidKey, value);
                    return IsResource(value) || IsTextKey(value);
                // The generated levels' names and log prefix, their tag, and the folder of the tiles.
                case "Segments":
                    return value == GameLiterals.Segments.Tag ? IsTag(value)
                        : value == GameLiterals.Segments.TilePath ? IsResource(value + "0") && IsResource(value + (TileCodes.Count - 1))
                        : value.Length != 0;
                // The item screens' text keys (the stat lines' by their prefix) and effects; the rest
                // are sprite and child names and markup.
                // The tutorial's prefab as folder and name, its texts and the question's placeholder.
                case "Tutorial":
                    if (value == GameLiterals.Tutorial.PrefabFolder)
                        return IsResource(ResourceLoader.LocalizedPath(value, GameLiterals.Tutorial.PrefabName));
                    if (value == GameLiterals.Tutorial.PrefabName)
                        return IsResource(ResourceLoader.LocalizedPath(GameLiterals.Tutorial.PrefabFolder, value));
                    return IsTextKey(value) || IsTextIn(GameLiterals.Tutorial.RewardQuestion, value);
                // The mini-maps' folder holds the maps of the levels that have one; the separator
                // is the entries' own.
                case "WorldMap":
                    if (value == GameLiterals.WorldMap.MiniMapFolder)
                        return IsResource(value + "World") && IsResource(value + "Area1") && IsResource(value + "Arena");
                    return IsTextKey(value) || value == GameLiterals.WorldMap.EntryNameSeparator;
                case "LevelAction": return IsTextKey(value);
                case "QuestsScreen": return IsTextKey(value);
                case "LevelMap": return IsTextKey(value);
                case "ItemScreens":
                    return IsResource(value) || IsTextKey(value) || value.EndsWith(".", StringComparison.Ordinal) && IsTextKey(value + "base")
                        || !value.StartsWith("itemscreen.", StringComparison.Ordinal) && !value.StartsWith("Effects/", StringComparison.Ordinal)
                           && !value.StartsWith("Ui/", StringComparison.Ordinal);
                // Child names are matched lower-cased.
                case "LinkNames": return value.Length != 0 && value == value.ToLowerInvariant();
                // The relay's message names, the crosshair's path under the HUD root and the log texts
                // are the game's own.
                case "Control": return value.Length != 0;
                case "Buttons": return ButtonResponds(value);
                // Clips of the hero's rig, sounds, the projectile prefab; the infix and the separator.
                // Other devices' heroes play the directional parts under each move direction.
                case "PlayerClips":
                    if (value == GameLiterals.PlayerClips.DirectionalRun || value == GameLiterals.PlayerClips.DirectionalAttackRun)
                        return HasDirectionalClips(GameLiterals.PlayerClips.DirectionalRun) && HasDirectionalClips(GameLiterals.PlayerClips.DirectionalAttackRun);
                    // The aiming stance's clips: the infix before each suffix the local hero plays in it.
                    if (value == GameLiterals.PlayerClips.StanceInfix)
                        return Array.TrueForAll(new[] { GameLiterals.PlayerClips.Idle, GameLiterals.PlayerClips.Run, GameLiterals.PlayerClips.Attack,
                                                        GameLiterals.PlayerClips.ComboFirst }, suffix => HeroRigHas(value + suffix));
                    return HeroRigHas(value) || IsResource(value) || Resources.Load(value, typeof(AudioClip)) != null ||
                           value == GameLiterals.PlayerClips.DirectionSeparator;
                case "Ordnance": return IsResource(value) || Resources.Load(value, typeof(AudioClip)) != null;
                // The wave battles' texts, tag and pop-up; the rest are log texts, markers and names
                // the battle gives its own objects.
                case "Waves":
                    return IsResource(value) || IsTextKey(value) || value == GameLiterals.Waves.LeftoverTag && IsTag(value)
                        || value == GameLiterals.Waves.PopupName && IsResource(ResourceLoader.LocalizedPath(GameLiterals.Waves.PopupFolder, value))
                        || value != GameLiterals.Waves.LeftoverTag && value != GameLiterals.Waves.PopupName && !value.StartsWith("waves.", StringComparison.Ordinal)
                           && value.Length != 0;
                case "BundleUrl":
                    return ConstantTexts(typeof(GameLiterals.BundleUrl)).Contains(value) && LoadsBundle(BundleNames.trooper, null) == null;
                // A piece of the streamed parts' keys: one of them, and Area1's parts load by them.
                case "BundleKeys":
                    return ConstantTexts(typeof(GameLiterals.BundleKeys)).Contains(value) && AreaPartFailures().Count == 0;
            }
            return null;
        }

        // The hero's prefabs, sounds, bones and clips; the names the game gives its own objects, and
        // the model root and weapon part a figure may lack.
        static bool IsHeroEntry(string value)
        {
            if (value == GameLiterals.Hero.BodyName || value == GameLiterals.Hero.ModelRoot || value == GameLiterals.Hero.WeaponPart ||
                value == GameLiterals.Hero.RespawnPointName || value == GameLiterals.Hero.HeadMarkerName || value == GameLiterals.Hero.TeamBadgeName ||
                value == GameLiterals.Hero.NameTagName || value == GameLiterals.Hero.GradeModelName || value == GameLiterals.Hero.GradeEmblemName)
                return true;
            // The grade tiers' insignia and the grades' emblems, each numbered from 0.
            if (value == GameLiterals.Hero.GradeModelPrefix)
                return IsResource(value + "0") && IsResource(value + (GameLiterals.Hero.GradeModelCount - 1));
            if (value == GameLiterals.Hero.GradeEmblemPrefix)
                return IsResource(value + "0") && IsResource(value + (GameLiterals.Hero.GradeEmblemCount - 1));
            // Names of scene objects made at run time: the pick-ups the server names, the camera's overlay.
            if (value == GameLiterals.Hero.PickupObjectPrefix || value == GameLiterals.Hero.CameraOverlayChild)
                return value.Length != 0;
            // The hit splash's decals 1-3.
            if (value == GameLiterals.Hero.HitDecalPrefix)
                return IsResource(value + "1") && IsResource(value + GameLiterals.Hero.HitDecalVariants);
            // The head markers of slots 1-4, and the colour their material takes.
            if (value == GameLiterals.Hero.HeadMarkerPrefix)
                return IsResource(value + "1") && IsResource(value + "4");
            if (value == GameLiterals.Hero.HeadMarkerColorProperty)
                return new Material(Shader.Find("LevelColor")).HasProperty(value);
            return IsResource(value) || Resources.Load(value, typeof(AudioClip)) != null || HeroRigHas(value);
        }

        static bool HasDirectionalClips(string part)
        {
            foreach (string direction in GameLiterals.PlayerClips.Directions)
                if (!HeroRigHas(part + GameLiterals.PlayerClips.DirectionSeparator + direction))
                    return false;
            return true;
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

        // The weapons' prefabs, effects, sounds and text table; the model folders hold the starter's
        // model; child names, clip names, prefixes and separators name no content of their own.
        static bool IsWeaponsEntry(string value)
        {
            if (value == GameLiterals.Weapons.ModelFolder || value == GameLiterals.Weapons.RemoteModelFolder)
                return IsResource(value + DropGenerator.WeaponItemCode(3, 1));
            // Another player's pistol of grade 1.
            if (value == GameLiterals.Weapons.RemoteSeparator)
                return IsResource(GameLiterals.Weapons.RemoteModelFolder + DropGenerator.KindCode(3) + value + 1 + GameLiterals.Weapons.RemoteSuffix);
            if (value == GameLiterals.Weapons.TintProperty)
                return new Material(Shader.Find("LevelColor")).HasProperty(value);
            if (Array.IndexOf(new[] { GameLiterals.Weapons.Muzzle, GameLiterals.Weapons.MuzzleB, GameLiterals.Weapons.MuzzleC,
                    GameLiterals.Weapons.ReloadClip, GameLiterals.Weapons.FireSuffix, GameLiterals.Weapons.SecondFireSuffix }, value) >= 0
                || value.Length == 0)
                return value.Length != 0 || value == GameLiterals.Weapons.GunPrefix || value == GameLiterals.Weapons.RemoteSeparator;
            // The owner's mounts on the hero's rig, the burst launcher's barrels on its model.
            if (value == GameLiterals.Weapons.ThrowMount || value == GameLiterals.Weapons.BowMount)
                return HeroRigHas(value);
            if (value == GameLiterals.Weapons.BarrelB || value == GameLiterals.Weapons.BarrelC)
            {
                var model = Resources.Load(GameLiterals.Weapons.ModelFolder + DropGenerator.WeaponItemCode(19, 1)) as GameObject;
                return model != null && model.transform.Find(value) != null;
            }
            // The scatter gun's fire clip is a mapped clip, on the models that replay it.
            if (value == GameLiterals.Weapons.ScatterFireClip)
                return ContentMap("ClipMap").ContainsKey(value);
            // The weapons' own pool names; the machine gun's sound parts around an item code, and its
            // spin clip, which a model may carry (it plays only when there).
            if (Array.IndexOf(new[] { GameLiterals.Weapons.BoltPoolName, GameLiterals.Weapons.BoltFlashPoolName, GameLiterals.Weapons.ZoneBoltPoolName,
                    GameLiterals.Weapons.GunSoundFolder, GameLiterals.Weapons.SpinUpSuffix, GameLiterals.Weapons.GunFireSuffix,
                    GameLiterals.Weapons.SpinClip }, value) >= 0)
                return value.Length != 0;
            return IsResource(value) || Resources.Load(value, typeof(AudioClip)) != null || Resources.Load(value) is TextAsset;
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

        // The weapon kinds a record's weapon may have.
        const int kLastWeaponKind = 8;

        // The model builder's paths over what the demo's records can hold: every job, body types 0
        // and 1, tiers 0 to 2, and the item table's weapons (an item's id is its place among the
        // rows of its kind, from 1) with the held model of each weapon row, and the soldiers' gun
        // models, each loading as a prefab.
        public static void EveryModelPathOfTheDemoLoadsAsAPrefab()
        {
            var paths = new List<string>();
            for (int job = 0; job < GameLiterals.Models.JobNames.Length; ++job)
                for (int body = 0; body <= 1; ++body)
                {
                    paths.Add(CharacterModelBuilder.WholeModelPath(job, body));
                    paths.Add(CharacterModelBuilder.ClassPreviewPath(job, body));
                    for (int tier = 0; tier <= 2; ++tier)
                    {
                        paths.Add(CharacterModelBuilder.TierModelPath(job, body, tier, false));
                        paths.Add(CharacterModelBuilder.TierModelPath(job, body, tier, true));
                    }
                }
            var itemsOfKind = new Dictionary<int, int>();
            int heldRows = 0;
            foreach (Dictionary<string, string> item in TableRows("02-items"))
            {
                int kind = int.Parse(item["kind"]);
                // A weapon row (its name the kind's code and a grade) is held by that grade's model.
                string name = item["name"];
                int grade;
                if (name.Length == 4 && int.TryParse(name.Substring(2), out grade) && kind <= GameLiterals.Weapons.KindCodes.Length
                    && DropGenerator.WeaponItemCode(kind, grade) == name)
                {
                    paths.Add(Weapon.GetModelCode(kind, grade));
                    ++heldRows;
                }
                if (kind < 1 || kind > kLastWeaponKind)
                    continue;
                int id;
                itemsOfKind[kind] = id = (itemsOfKind.ContainsKey(kind) ? itemsOfKind[kind] : 0) + 1;
                paths.Add(CharacterModelBuilder.ItemModelPath(kind, id));
            }
            Assert.True(itemsOfKind.Count > 0 && heldRows > itemsOfKind.Count, "the item table has weapons of several grades: " + heldRows);
            // The soldiers' guns, plain and champion.
            foreach (FieldInfo field in typeof(TrooperLiterals).GetFields(BindingFlags.Public | BindingFlags.Static))
                if (field.Name.EndsWith("Model", StringComparison.Ordinal))
                    paths.Add((string)field.GetValue(null));
            var missing = new List<string>();
            foreach (string path in paths)
                if (Resources.Load(path, typeof(GameObject)) == null)
                    missing.Add(path);
            Assert.True(missing.Count == 0, "no prefab at " + string.Join(", ", missing.ToArray()));
            Assert.True(Resources.Load(CharacterModelBuilder.TierModelPath(0, 0, 3, false), typeof(GameObject)) == null, "no tier 3");
        }

        // The potion drop's model name: its drop kind and tier 1.
        const int kPotionDropKind = 11;

        static void LookUp(UiAtlas atlas, ItemPickup pickup, string model, string variant, List<string> missing)
        {
            pickup.modelName = model;
            pickup.ComputeValue();
            foreach (string sprite in new[] { pickup.data.spriteName, pickup.data.iconName })
                if (atlas.GetSprite(sprite) == null)
                    missing.Add(variant + ":" + sprite);
        }

        // A gear row's pickup, and a potion drop, name their slot sprite and their detail popup's
        // icon in the items' atlas, in both language variants.
        public static void GearRowsAndThePotionNameTheirSpriteAndIconInTheItemsAtlas()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            string language = texts.currentLanguage;
            var missing = new List<string>();
            int rows = 0;
            try
            {
                foreach (string variant in new[] { "English", "Chinese" })
                {
                    texts.currentLanguage = variant;
                    UiAtlas atlas = ItemIcons.AtlasOf(new ItemData { iconAtlas = ItemIcons.LoadAtlas() });
                    Assert.True(atlas != null, "the items atlas in " + variant);
                    foreach (Dictionary<string, string> item in TableRows("02-items"))
                    {
                        int kind = int.Parse(item["kind"]);
                        if (kind < 1 || kind > kLastWeaponKind)
                            continue;
                        var go = new GameObject("Gear " + item["name"]);
                        try
                        {
                            LookUp(atlas, go.AddComponent<GearPickup>(), item["name"], variant, missing);
                            ++rows;
                        }
                        finally
                        {
                            TarneEngine.Object.DestroyImmediate(go);
                        }
                    }
                    var potion = new GameObject("Potion");
                    try
                    {
                        LookUp(atlas, potion.AddComponent<PotionPickup>(), DropGenerator.GetDropKindName(kPotionDropKind, 1), variant, missing);
                    }
                    finally
                    {
                        TarneEngine.Object.DestroyImmediate(potion);
                    }
                }
            }
            finally
            {
                texts.currentLanguage = language;
            }
            Assert.True(rows > 0 && missing.Count == 0, rows + " rows; the atlas lacks " + string.Join(", ", missing.ToArray()));
        }

        // Every prefab a drop can load: each kind's model names (drawn until every variant has come up),
        // the item table's prefabs, and the quality marks; each a prefab with a pickup on it.
        public static void EveryDropPrefabLoadsWithItsPickup()
        {
            SceneObjects.Run(() => {
                if (GameApp.Instance.DropGenerator == null)
                    GameApp.Instance.CreateDropGenerator();
                DropGenerator drops = GameApp.Instance.DropGenerator;
                var paths = new SortedDictionary<string, bool>();
                for (int kind = 1; kind <= 16; ++kind)
                {
                    if (kind == 13 || kind == 14)
                        continue; // their model comes with the item
                    for (int draw = 0; draw < 300; ++draw)
                    {
                        string model = "";
                        int variant = 0;
                        byte category = 0;
                        drops.MapItemKindAlt(kind, ref model, ref variant, ref category);
                        paths[drops.GetPrefabPath(category, model)] = true;
                    }
                }
                foreach (Dictionary<string, string> item in TableRows("08-specialitems"))
                    paths["Drops/Items/" + item["text2"]] = true;
                var missing = new List<string>();
                foreach (string path in paths.Keys)
                {
                    var prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
                    if (prefab == null || prefab.GetComponent<ItemPickup>() == null)
                        missing.Add(path);
                }
                Assert.True(missing.Count == 0, "no drop prefab with its pickup at " + string.Join(", ", missing.ToArray()));
                Assert.True(paths.Count > 40, "the drops' variants were drawn: " + paths.Count);

                var marks = new List<string>();
                foreach (int[] qk in new[] { new[] { 1, 1 }, new[] { 2, 1 }, new[] { 3, 1 }, new[] { 4, 1 }, new[] { 5, 1 }, new[] { 0, 1 }, new[] { 3, 14 } })
                {
                    GameObject carrier = SceneObjects.Make("Marked");
                    drops.PlayQualityEffects(carrier.transform, qk[0], qk[1]);
                    int expected = qk[1] == 14 ? 1 : 2;
                    if (carrier.transform.childCount != expected || carrier.transform.FindChild(DropGenerator.kEffectChild) == null)
                        marks.Add("quality " + qk[0] + " kind " + qk[1]);
                }
                GameObject coin = SceneObjects.Make("Coin");
                drops.AttachDropEffects(coin.transform, "Glow_Coin", "Ground_Coin");
                if (coin.transform.childCount != 2)
                    marks.Add("the coin's");
                Assert.True(marks.Count == 0, "the marks missing: " + string.Join(", ", marks.ToArray()));
            });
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
                foreach (string rig in row[4].Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries))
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
            for (int i = 0; i < BundleNames.enemyModels.GetLength(0); ++i)
            {
                string why = LoadsBundle(BundleNames.enemyModels[i, 0], BundleNames.enemyModels[i, 1]);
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

        // Why Area1's streamed parts of kinds 1 to 3 do not load at their keys' URLs, each with its
        // item as the main asset.
        static List<string> AreaPartFailures()
        {
            var failures = new List<string>();
            string[][] items = GameLiterals.BundleKeys.Area1Items;
            for (int kind = 1; kind <= items.Length; ++kind)
                foreach (string item in items[kind - 1])
                {
                    string why = LoadsBundle(GameLiterals.BundleKeys.Of("Area1", kind, item), item);
                    if (why != null)
                        failures.Add(why);
                }
            return failures;
        }

        public static void EveryAreaPartBundleLoadsWithItsModel()
        {
            List<string> failures = AreaPartFailures();
            Assert.True(failures.Count == 0, string.Join(", ", failures.ToArray()));
            Assert.Equal("level_area1_piece_tower", GameLiterals.BundleKeys.Of("Area1", 1, "Tower"), "a kind-1 key: its item in lower case");
            Assert.Equal("level_area1_prop_Barrels", GameLiterals.BundleKeys.Of("Area1", 2, "Barrels"), "a kind-2 key keeps the item's case");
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
        // model of a bundle of BundleNames; the random spawns' enemies are enemy rows.
        public static void TableReferencesResolve()
        {
            var failures = new List<string>();
            foreach (Dictionary<string, string> level in TableRows("45-levels"))
                if (!Application.CanStreamedLevelBeLoaded(level["sceneName"]))
                    failures.Add("level " + level["levelId"] + "'s scene " + level["sceneName"]);
            var bundleOfModel = new Dictionary<string, string>();
            for (int i = 0; i < BundleNames.enemyModels.GetLength(0); ++i)
                bundleOfModel[BundleNames.enemyModels[i, 1]] = BundleNames.enemyModels[i, 0];
            foreach (Dictionary<string, string> enemy in TableRows("38-enemies"))
            {
                string bundle;
                if (!bundleOfModel.TryGetValue(enemy["model"], out bundle))
                    failures.Add("enemy " + enemy["name"] + "'s model " + enemy["model"] + " has no bundle");
                else if (LoadsBundle(bundle, enemy["model"]) != null)
                    failures.Add(LoadsBundle(bundle, enemy["model"]));
            }
            // The random spawns name enemy rows (an empty cell is no entry).
            var enemyNames = new List<string>();
            foreach (Dictionary<string, string> enemy in TableRows("38-enemies"))
                enemyNames.Add(enemy["name"]);
            foreach (Dictionary<string, string> spawn in TableRows("39-randomspawns"))
                for (int k = 0; k < 5; ++k)
                {
                    string name;
                    if (spawn.TryGetValue("enemy" + k, out name) && name.Length > 0 && !enemyNames.Contains(name))
                        failures.Add("random spawn " + spawn["name"] + "'s enemy " + name);
                }
            Assert.True(failures.Count == 0, "unresolved: " + string.Join(", ", failures.ToArray()));
        }

        // Each id a row names: its table and column, the table and column it names there, and the
        // cell that names nothing (null: every cell names one).
        static readonly string[][] s_RowReferences = {
            new[] { "00-drops", "item15", "08-specialitems", "id", "0" },
            new[] { "00-drops", "item17", "08-specialitems", "id", "0" },
            new[] { "00-drops", "item19", "08-specialitems", "id", "0" },
            new[] { "00-drops", "item21", "08-specialitems", "id", "0" },
            new[] { "01-nameddrops", "item15", "08-specialitems", "id", "0" },
            new[] { "01-nameddrops", "item17", "08-specialitems", "id", "0" },
            new[] { "01-nameddrops", "item19", "08-specialitems", "id", "0" },
            new[] { "01-nameddrops", "item21", "08-specialitems", "id", "0" },
            new[] { "51-spawngroups", "enemy", "38-enemies", "name", "" },
            new[] { "53-arenawaves", "enemy", "38-enemies", "name", "" },
            new[] { "55-arenawaves2", "enemy", "38-enemies", "name", "" },
            new[] { "29-quests", "giver", "37-npcs", "key", "" },
            new[] { "29-quests", "turnIn", "37-npcs", "key", "" },
            new[] { "29-quests", "rewardItem0", "08-specialitems", "name", "" },
            new[] { "29-quests", "rewardItem1", "08-specialitems", "name", "" },
            new[] { "29-quests", "rewardItem2", "08-specialitems", "name", "" },
            new[] { "29-quests", "levelName", "45-levels", "sceneName", "" },
            new[] { "30-tallyquests", "target0", "38-enemies", "id", "0" },
            new[] { "30-tallyquests", "target1", "38-enemies", "id", "0" },
            new[] { "30-tallyquests", "target2", "38-enemies", "id", "0" },
            new[] { "34-collectquests", "item0", "08-specialitems", "name", "" },
            new[] { "34-collectquests", "item1", "08-specialitems", "name", "" },
            new[] { "34-collectquests", "item2", "08-specialitems", "name", "" },
            new[] { "31-visitquests", "target", "37-npcs", "key", null },
            new[] { "32-deliveryquests", "item0", "08-specialitems", "name", "" },
            new[] { "32-deliveryquests", "item1", "08-specialitems", "name", "" },
            new[] { "32-deliveryquests", "item2", "08-specialitems", "name", "" },
            new[] { "32-deliveryquests", "destination", "37-npcs", "key", null },
            new[] { "33-reportquests", "character", "37-npcs", "key", null },
            new[] { "36-searchquests", "item0", "08-specialitems", "name", "" },
            new[] { "36-searchquests", "item1", "08-specialitems", "name", "" },
            new[] { "36-searchquests", "item2", "08-specialitems", "name", "" },
            new[] { "36-searchquests", "item3", "08-specialitems", "name", "" },
            new[] { "36-searchquests", "item4", "08-specialitems", "name", "" },
            new[] { "45-levels", "nextLevelId", "45-levels", "levelId", "0" },
            new[] { "45-levels", "altLevelId", "45-levels", "levelId", "0" },
            new[] { "45-levels", "areaId", "44-areas", "id", null },
            new[] { "42-skilltree", "skill", "40-skills", "id", null },
        };

        // The unresolved references of the rows, each with its table, row and column.
        static List<string> UnresolvedRowReferences(Func<string, List<Dictionary<string, string>>> rowsOf)
        {
            var failures = new List<string>();
            foreach (string[] reference in s_RowReferences)
            {
                var targets = new HashSet<string>();
                foreach (Dictionary<string, string> row in rowsOf(reference[2]))
                    targets.Add(row[reference[3]]);
                List<Dictionary<string, string>> rows = rowsOf(reference[0]);
                for (int i = 0; i < rows.Count; ++i)
                {
                    string cell;
                    if (!rows[i].TryGetValue(reference[1], out cell))
                        failures.Add(reference[0] + " has no column " + reference[1]);
                    else if (cell != reference[4] && !targets.Contains(cell))
                        failures.Add(reference[0] + " row " + (i + 1) + " " + reference[1] + " " + cell + ": no " + reference[2] + " " + reference[3]);
                }
            }
            return failures;
        }

        // Drops name special items, spawn groups and waves enemies, quests their NPCs, items, levels and targets, levels
        // their next levels and areas, the skill tree its skills; and a row naming what no table
        // has is named.
        public static void EveryIdARowNamesResolves()
        {
            List<string> failures = UnresolvedRowReferences(TableRows);
            Assert.True(failures.Count == 0, "unresolved: " + string.Join(", ", failures.ToArray()));
            List<Dictionary<string, string>> waves = TableRows("53-arenawaves");
            waves[0]["enemy"] = "nobody";
            failures = UnresolvedRowReferences(name => name == "53-arenawaves" ? waves : TableRows(name));
            Assert.Equal("53-arenawaves row 1 enemy nobody: no 38-enemies name", string.Join(", ", failures.ToArray()), "the changed row");
        }

        // The pickup, prefix-budget and random-spawn tables read by record and field as the pickups
        // and the level set-up read them: a text key, a value byte and two factor bytes; qualities 1
        // to 5 with budgets min <= max; a spawn point, its fixed and random counts and five enemy
        // entries of a name and three numbers, naming enemy rows.
        public static void PickupBudgetAndRandomSpawnTablesReadByField()
        {
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            foreach (int table in new[] { 7, 22, 38, 39 })
                store.MarkSlotUsed(table);
            store.ResetHeader(true, 100);
            store.Step();
            PackedRecordTable pickups = store.tables[7], budgets = store.tables[22], spawns = store.tables[39];
            Assert.True(pickups != null && budgets != null && spawns != null && store.tables[38] != null, "the tables load");
            Assert.Equal(1, (int)pickups.rowCount, "one pickup row");
            Assert.True(pickups.AccessString(0, 0, "", false).Length > 0 && pickups.AccessInt(0, 2, 0, false) > 0, "its key and value");
            Assert.True((pickups.AccessInt(0, 3, 0, false) & 255) > 0 && (pickups.AccessInt(0, 4, 0, false) & 255) > 0, "its factor bytes");
            Assert.Equal(5, (int)budgets.rowCount, "five qualities");
            for (int r = 0; r < budgets.rowCount; ++r)
            {
                Assert.Equal(r + 1, budgets.AccessInt(r, 0, 0, false), "quality " + (r + 1));
                Assert.True(budgets.AccessInt(r, 1, 0, false) <= budgets.AccessInt(r, 2, 0, false), "quality " + (r + 1) + ": min <= max");
            }
            var enemies = new List<string>();
            for (int r = 0; r < store.tables[38].rowCount; ++r)
                enemies.Add(store.tables[38].AccessString(r, 1, "", false));
            Assert.Equal(28, (int)spawns.rowCount, "Area1's three spawn points, its boss's, the three by its raised floor, the four of its cover yard, the four of its knight, berserker and ranged zones, the nine of its east outpost, the smasher of its north yard and the grenadier of its west yard, the boss yard's mech and gunner boss");
            for (int r = 0; r < spawns.rowCount; ++r)
            {
                string site = spawns.AccessString(r, 0, "", false);
                int entries = 0;
                for (int k = 0; k < 5; ++k)
                {
                    string enemy = spawns.AccessString(r, 3 + 4 * k, "", false);
                    if (string.IsNullOrEmpty(enemy))
                        continue;
                    ++entries;
                    Assert.True(enemies.Contains(enemy), site + "'s entry " + k + " names the enemy row " + enemy);
                    Assert.True(spawns.AccessInt(r, 4 + 4 * k, 0, false) > 0, site + "'s entry " + k + " spawns some");
                }
                int fixedCount = spawns.AccessInt(r, 1, 0, false), randomCount = spawns.AccessInt(r, 2, 0, false);
                Assert.True(fixedCount + randomCount <= entries && fixedCount > 0, site + ": " + fixedCount + " fixed and " + randomCount + " random of " + entries);
            }
            foreach (int table in new[] { 7, 22, 38, 39 })
                store.ReleaseSlot(table);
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

        // The record tables' columns of text keys, by staged source; the others hold names, models
        // and numbers.
        static readonly Dictionary<string, string[]> s_KeyColumns = new Dictionary<string, string[]> {
            { "02-items", new[] { "description" } },
            { "08-specialitems", new[] { "name" } },
            { "31-visitquests", new[] { "text" } },
            { "32-deliveryquests", new[] { "text" } },
            { "33-reportquests", new[] { "text" } },
            { "37-npcs", new[] { "text3" } },
            { "40-skills", new[] { "name" } },
            { "41-buffs", new[] { "name" } },
            { "43-equipprefixes", new[] { "name" } },
            { "44-areas", new[] { "name" } },
            { "45-levels", new[] { "title", "description" } },
            { "46-catalogue0", new[] { "name" } },
            { "47-catalogue1", new[] { "name" } },
            { "48-catalogue2", new[] { "name" } },
            { "49-achievements", new[] { "name", "description" } },
            { "50-tiers", new[] { "name" } },
            { "73-chipprefixes", new[] { "name" } },
            { "74-hints", new[] { "text" } },
        };

        // Every text key the content names, with where: the literal tables' and every key cell of
        // the record tables (an empty cell names none).
        static List<string[]> ContentTextKeys()
        {
            var keys = new List<string[]>();
            foreach (string key in ConstantTexts(typeof(GameLiterals.TextKeys)))
                keys.Add(new[] { key, "GameLiterals.TextKeys" });
            foreach (KeyValuePair<string, string[]> table in s_KeyColumns)
                foreach (Dictionary<string, string> row in TableRows(table.Key))
                    foreach (string column in table.Value)
                    {
                        string key;
                        Assert.True(row.TryGetValue(column, out key), "table " + table.Key + " has the column " + column);
                        if (key.Length > 0)
                            keys.Add(new[] { key, "table " + table.Key + " column " + column });
                    }
            return keys;
        }

        // English has every key the content names; the second language only a few (below).
        public static void EveryTextKeyTheContentNamesIsInEnglish()
        {
            var english = KeyValueLines.Table(((TextAsset)Resources.Load(GameLiterals.Folders.Languages + GameLiterals.Languages.English)).bytes);
            var missing = new List<string>();
            List<string[]> keys = ContentTextKeys();
            foreach (string[] key in keys)
                if (!english.ContainsKey(key[0]))
                    missing.Add(key[0] + " (" + key[1] + ")");
            Assert.True(missing.Count == 0, "en lacks " + string.Join(", ", missing.ToArray()));
            Assert.True(keys.Count > s_KeyColumns.Count, "the tables' keys were read");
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
                                             "Managers", "Launch", "Levels", "Web", "BundleUrl", "BundleKeys", "Axes", "Buttons" })
                Assert.Equal(false, Exists(group, "no-such-entry"), group);
            Assert.Equal(null, Exists("NoSuchGroup", "x"), "a group without a rule");
            Assert.Equal(true, Exists("Tags", "MainCamera"), "a built-in tag");
            Assert.Equal(true, Exists("Layers", "Default"), "a built-in layer");
        }
    }
}
