using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The switcher's scene table, its armed return and its element list, over a recording scene
    // controller.
    public static class ScreenSwitcherTests
    {
        static void Run(System.Action<GameScreenManager, SceneRecord> test)
        {
            ScreenState.Reset();
            using (var record = new SceneRecord())
            {
                try
                {
                    test(GameScreenManager.Instance, record);
                }
                finally
                {
                    ScreenState.Reset();
                }
            }
        }

        public static void TheSceneTableWithItsFlags()
        {
            Run((screens, record) =>
            {
                var table = new[] { new[] { 0, 22 }, new[] { 1, 25 }, new[] { 2, 24 }, new[] { 3, 23 }, new[] { 4, 26 }, new[] { 5, 15 } };
                foreach (int[] row in table)
                {
                    screens.OpenScreen(row[0]);
                    Assert.Equal(row[1] + ",False,True,True", record.Take(), "OpenScreen " + row[0]);
                    screens.SwitchTo(row[0]);
                    Assert.Equal(row[1] + ",False,False,True", record.Take(), "SwitchTo " + row[0]);
                }
                screens.OpenScreen(99);
                Assert.Equal("28,False,True,False", record.Take(), "OpenScreen 99 keeps no previous scene");
                screens.SwitchTo(99);
                Assert.Equal("28,False,False,True", record.Take(), "SwitchTo 99");
                foreach (int other in new[] { 7, -1, 6 })
                {
                    screens.OpenScreen(other);
                    screens.SwitchTo(other);
                    Assert.Equal("", record.Take(), "screen " + other + " requests nothing");
                }
            });
        }

        public static void RequestScreenArmsTheReturnCarriedOutOnce()
        {
            Run((screens, record) =>
            {
                screens.RequestScreen(3);
                Assert.Equal(3, ScreenTabs.SelectedScreen, "the tab bar's screen");
                Assert.Equal("23,False,True,True", record.Take(), "its scene");
                Assert.True(screens.ReturnPending && screens.ReturnScene == 6, "the return to 6 armed");
                screens.RequestScreen(1);
                Assert.Equal("25,False,True,True", record.Take(), "a second request goes through");
                screens.CloseAll();
                Assert.Equal("6,False,False,True", record.Take(), "the return");
                screens.CloseAll();
                Assert.Equal("", record.Take(), "once");

                screens.RequestScreen(99);
                Assert.Equal(0, ScreenTabs.SelectedScreen, "99 is the main menu: screen 0");
                Assert.Equal("28,False,False,True", record.Take(), "switched to the main menu");
                Assert.True(screens.ReturnPending, "armed");
                var element = new CountingElement();
                screens.AddElement(element);
                screens.CloseAll(false);
                Assert.Equal(1, element.requests, "CloseAll (false) still asks the elements");
                Assert.True(!screens.ReturnPending && record.Take() == "", "and drops the return");
            });
        }

        public static void ListChangesDuringTheWalkAreRefused()
        {
            Run((screens, record) =>
            {
                var a = new CountingElement();
                var b = new CountingElement();
                screens.AddElement(a);
                screens.AddElement(a);
                screens.AddElement(null);
                Assert.Equal(1, screens.Elements.Count, "one entry for a twice, none for null");
                screens.AddElement(b);
                a.onRequest = () =>
                {
                    screens.RemoveElement(a);
                    screens.ClearElements();
                };
                screens.CloseAll();
                Assert.Equal(2, screens.Elements.Count, "the entries stay through the walk");
                Assert.True(a.requests == 1 && b.requests == 1, "each asked once");
                Assert.True(!screens.Notifying, "the walk is over");
                screens.RemoveElement(a);
                Assert.Equal(1, screens.Elements.Count, "removed after it");
            });
        }
    }
}
