using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The world map list's area group: rows stacked 54 apart, the footer after them, the two-step
    // open and close that ignores taps while it runs; the stage header's arrow.
    public static class MapListGroupToggleTests
    {
        sealed class Group : IDisposable
        {
            public readonly GameObject root = new GameObject("Group");
            public readonly MapListGroup group;

            public Group()
            {
                HostClock.WarmUp();
                group = root.AddComponent<MapListGroup>();
                group.HeaderButton = Child("Header");
                group.FooterButton = Child("Footer");
                group.RowHolder = Child("Rows");
                group.ClosedMark = Child("Closed");
                group.FirstAnimation = Step("First");
                group.SecondAnimation = Step("Second");
                EngineHost.RunFrame(0.1f);
            }

            GameObject Child(string name)
            {
                var go = new GameObject(name);
                go.transform.parent = root.transform;
                return go;
            }

            // A step of 0.5 s on an object of its own.
            TweenPlayer Step(string name)
            {
                GameObject target = Child(name + "Target");
                UiTweenPosition tween = target.AddComponent<UiTweenPosition>();
                tween.enabled = false;
                tween.duration = 0.5f;
                tween.to = new Vector3(10f, 0f, 0f);
                TweenPlayer player = Child(name).AddComponent<TweenPlayer>();
                player.tweenTarget = target;
                return player;
            }

            public void Frames(int count)
            {
                for (int i = 0; i < count; ++i)
                    EngineHost.RunFrame(0.1f);
            }

            public void Dispose()
            {
                TarneEngine.Object.DestroyImmediate(root);
            }
        }

        public static void RowsStackAndTheFooterFollows()
        {
            using (var g = new Group())
            {
                for (int i = 0; i < 3; ++i)
                {
                    var row = new GameObject("Row" + i);
                    row.SetActive(false);
                    g.group.AddChild(row);
                }
                Transform rows = g.group.RowHolder.transform;
                Assert.True(rows.GetChild(0).localPosition == Vector3.zero && rows.GetChild(1).localPosition == new Vector3(0f, -54f, 0f)
                            && rows.GetChild(2).localPosition == new Vector3(0f, -108f, 0f) && rows.GetChild(2).gameObject.activeSelf, "rows at 0, -54, -108, shown");
                rows.localScale = new Vector3(1f, 0.5f, 1f);
                g.Frames(1);
                Assert.Near(new Vector3(0f, -81f, 0f), g.group.FooterButton.transform.localPosition, 1e-3f, "the footer after 162 at half scale");
            }
        }

        public static void TheGroupOpensAndClosesInTwoSteps()
        {
            using (var g = new Group())
            {
                g.group.OnButtonClick(g.group.HeaderButton);
                g.Frames(4);
                Assert.True(g.group.Busy && g.group.Collapsed && g.group.ClosedMark.activeSelf, "opening: the first step");
                g.group.OnButtonClick(g.group.HeaderButton);
                Assert.True(g.group.Busy && g.group.Collapsed, "a tap while busy changes nothing");
                g.Frames(8);
                Assert.True(!g.group.Busy && !g.group.Collapsed && !g.group.ClosedMark.activeSelf, "open after both steps, the closed mark off");
                g.group.OnButtonClick(g.group.FooterButton);
                g.Frames(14);
                Assert.True(!g.group.Busy && g.group.Collapsed && g.group.ClosedMark.activeSelf, "the footer closes it again");
            }
        }

        public static void TheHeadersArrowFlipsAtEachTap()
        {
            var go = new GameObject("Header");
            try
            {
                var header = go.AddComponent<StageHeader>();
                header.Arrow = new GameObject("Arrow");
                header.Arrow.transform.parent = go.transform;
                header.OnButtonClick(null);
                Assert.Near(180f, header.Arrow.transform.localEulerAngles.z, 1e-3f, "flipped");
                header.OnButtonClick(null);
                float z = header.Arrow.transform.localEulerAngles.z;
                Assert.True(Mathf.Abs(z) < 1e-3f || Mathf.Abs(z - 360f) < 1e-3f, "back to its first look: " + z);
            }
            finally
            {
                TarneEngine.Object.DestroyImmediate(go);
            }
        }
    }
}
