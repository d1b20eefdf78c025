using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The achievement list's rows: listed achievements only, each with its own mark.
    public static class AchievementRowsTests
    {
        sealed class Rows : IDisposable
        {
            readonly List<Achievement> mBefore = new List<Achievement>(AchievementManager.Instance.Achievements);
            public readonly GameObject root = new GameObject("AchievementList");
            public readonly AchievementList list;

            public Rows()
            {
                HostClock.WarmUp();
                list = root.AddComponent<AchievementList>();
                list.grid = Child(root, "Grid").AddComponent<UiGrid>();
                list.rowTemplate = Child(root, "Row");
                list.shownSlot = Child(list.rowTemplate, "Shown").transform;
                list.hiddenSlot = Child(list.rowTemplate, "Hidden").transform;
                list.markOpen = Child(list.rowTemplate, "Open");
                list.markDone = Child(list.rowTemplate, "Done");
                AchievementManager.Instance.Clear();
            }

            static GameObject Child(GameObject parent, string name)
            {
                var go = new GameObject(name);
                go.transform.parent = parent.transform;
                return go;
            }

            public static Achievement Make(int id, bool listed, bool done)
            {
                var a = new OneShotAchievement(id, "title" + id, "text" + id, 0, new List<int>(), new List<int>(), new List<int>(), listed);
                if (done)
                    a.Complete();
                return a;
            }

            // Each row's mark under its shown slot.
            public string Marks()
            {
                var marks = new List<string>();
                foreach (Transform row in list.grid.transform)
                    marks.Add(row.Find("Shown").GetChild(0).name);
                return string.Join(",", marks.ToArray());
            }

            public void Dispose()
            {
                AchievementManager.Instance.Clear();
                foreach (Achievement a in mBefore)
                    AchievementManager.Instance.Add(a);
                TarneEngine.Object.DestroyImmediate(root);
            }
        }

        static AchievementScreen Open(Rows rows)
        {
            var screen = rows.root.AddComponent<AchievementScreen>();
            screen.list = rows.list;
            HostClock.Frames(1, 0.1f);
            return screen;
        }

        public static void ListedAchievementsGetARowWithTheirMark()
        {
            using (var rows = new Rows())
            {
                AchievementManager.Instance.Add(Rows.Make(0, true, false));
                AchievementManager.Instance.Add(Rows.Make(1, false, true));
                AchievementManager.Instance.Add(null);
                AchievementManager.Instance.Add(Rows.Make(3, true, true));
                Open(rows);
                Assert.Equal(2, rows.list.grid.transform.childCount, "the unlisted and the empty place give no row");
                Assert.Equal("Open,Done", rows.Marks(), "the marks differ with the state");
                foreach (Transform row in rows.list.grid.transform)
                    Assert.True(row.gameObject.activeSelf && row.Find("Shown").gameObject.activeSelf && !row.Find("Hidden").gameObject.activeSelf,
                                "a row shows its shown slot and hides its hidden one");
                Assert.True(!rows.list.rowTemplate.activeSelf && rows.list.markDone.transform.parent == rows.list.shownSlot, "the template hidden, with the last row's marks");
            }
        }

        public static void NoListedAchievementsLeaveTheGridEmpty()
        {
            using (var rows = new Rows())
            {
                AchievementManager.Instance.Add(Rows.Make(0, false, false));
                Open(rows);
                Assert.Equal(0, rows.list.grid.transform.childCount, "no row");
            }
        }
    }
}
