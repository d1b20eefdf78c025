using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The character screens' ground: the save tests' tables and a save folder of the test's own,
    // characters saved under names with levels 1, 2, ..., and a message box of the three kinds
    // the screens use. Objects made through it are destroyed by Dispose.
    public sealed class CharacterStage : IDisposable
    {
        readonly List<TarneEngine.Object> mMade = new List<TarneEngine.Object>();
        public readonly GameApp app;
        public readonly MessageBox box;

        public CharacterStage(string test, params string[] names)
        {
            HostClock.WarmUp();
            SaveFixture.LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            PlayerProfile.currentFormatTag = SaveFormatV2.formatKey;
            SaveFixture.UseFolder("Character." + test);
            SaveFixture.NewProfile();
            app = GameApp.Instance;
            app.MainController = null;
            for (int i = 0; i < names.Length; ++i)
                Save(names[i], i + 1);
            app.profile.saveName = names.Length > 0 ? names[0] : "";
            CharacterSlotList.Instance.Refresh();
            ItemCarousel.currentIndex = 0;

            var go = Keep(new GameObject("MessageBox"));
            go.SetActive(false);
            var panels = new MessageBoxPanel[3];
            for (int kind = 1; kind <= 3; ++kind)
            {
                var p = new GameObject("Panel" + kind);
                p.transform.parent = go.transform;
                panels[kind - 1] = p.AddComponent<MessageBoxPanel>();
                var text = new GameObject("Text");
                text.transform.parent = p.transform;
                panels[kind - 1].Label = text.AddComponent<UiLabel>();
            }
            box = go.AddComponent<MessageBox>();
            box.Panels = panels;
            go.SetActive(true);
        }

        public void Save(string name, int level)
        {
            PlayerData data = SaveFixture.NewCharacter(name);
            data.record.level = (short)level;
            if (!app.profile.saveNames.Contains(name))
                app.profile.AddSaveName(name);
            app.profile.saveName = name;
            app.SaveAll();
        }

        public GameObject Keep(GameObject go)
        {
            mMade.Add(go);
            return go;
        }

        public GameObject Make(string name)
        {
            return Keep(new GameObject(name));
        }

        // The box shown now: its id, or -1 for none.
        public int ShownId
        {
            get { return box.Current != null ? (int)box.Current.MessageId : -1; }
        }

        public string ShownText
        {
            get { return box.Current != null ? box.Current.Label.text : null; }
        }

        public static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        public void Answer(int value)
        {
            Assert.True(box.Current != null, "a box to answer");
            box.Current.NotifyHandler(value);
        }

        public string Names()
        {
            return string.Join(",", app.profile.saveNames.ToArray());
        }

        public string SlotNames()
        {
            var names = new List<string>();
            foreach (CharacterSlot slot in CharacterSlotList.Instance.slots)
                names.Add(slot.GetName());
            return string.Join(",", names.ToArray()).TrimEnd(',');
        }

        public bool Saved(string name)
        {
            return File.Exists(Path.Combine(app.GetSaveFolder(), GameApp.FileNameFor(name) + GameApp.DataSuffix));
        }

        // A fade of group 0 and one of group 1 on the panel, 0.3 s each, played by its tween player.
        public static TweenPlayer Fades(GameObject panel)
        {
            for (int group = 0; group < 2; ++group)
            {
                UiTweenPosition slide = panel.AddComponent<UiTweenPosition>();
                slide.enabled = false;
                slide.duration = 0.3f;
                slide.tweenGroup = group;
            }
            TweenPlayer player = panel.AddComponent<TweenPlayer>();
            player.tweenTarget = panel;
            return player;
        }

        // The character menu over a selection panel and a creation panel made inactive.
        public CharacterMenu Menu(GameObject selection, GameObject creation)
        {
            CharacterMenu menu = Make("Menu").AddComponent<CharacterMenu>();
            menu.SelectionPanel = selection;
            menu.CreationPanel = creation;
            return menu;
        }

        public GameObject Child(GameObject parent, string name)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            return go;
        }

        public UiLabel Label(GameObject parent, string name)
        {
            return Child(parent, name).AddComponent<UiLabel>();
        }

        public static void Until(System.Func<bool> done, int frames, string what)
        {
            for (int i = 0; i < frames && !done(); ++i)
                EngineHost.RunFrame(0.1f);
            Assert.True(done(), what);
        }

        public static void Frames(int n, float seconds = 0.1f)
        {
            for (int i = 0; i < n; ++i)
                EngineHost.RunFrame(seconds);
        }

        public void Dispose()
        {
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    TarneEngine.Object.DestroyImmediate(mMade[i]);
            GameApp.saveFolderOverride = null;
            ItemCarousel.currentIndex = 0;
        }
    }
}
