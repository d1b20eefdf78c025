using System;
using GameScripts;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Areas and scroll views of automatic layout, run in a script behaviour as the GUI manager
    // dispatches events.
    public static class GUILayoutAreaTests
    {
        const int kMouseDown = 0;
        const int kMouseUp = 1;

        // An area is placed at its rectangle and lays its controls out from its own origin: the
        // button filling its top row takes presses there and nowhere else.
        public static void AnAreaPlacesItsControlsFromItsOwnCorner()
        {
            GUILayoutGroup area = null;
            Rect origin = new Rect();
            GUILayoutControlTests.InOnGUI(() => {
                GUILayout.Label("", GUILayout.Height(30f));
                GUILayout.BeginArea(new Rect(40f, 20f, 100f, 50f));
                origin = GUIClip.Unclip(new Rect(0f, 0f, 0f, 0f));
                if (GUILayout.Button("in the area", GUILayout.Height(20f)))
                    Recorder.Add("pressed");
                area = GUILayoutUtility.current.topLevel;
                GUILayout.EndArea();
            }, () => {
                foreach (float x in new[] { 20f, 60f })
                {
                    GUIFixture.Send(kMouseDown, x, 25f);
                    GUIFixture.Send(kMouseUp, x, 25f);
                }
                Assert.Equal("pressed", Recorder.Take(), "pressed inside the area only");
                Assert.Equal(new Rect(40f, 20f, 100f, 50f), area.rect, "the area keeps its rectangle");
                Assert.Equal(new Rect(40f, 20f, 0f, 0f), origin, "its group starts at its corner");
                Assert.Exactly(0f, area.entries[0].rect.y, "the button's rectangle is relative to the area");
            });
        }

        // A window's function lays its controls out in the window's own tree, from the window's
        // corner and as wide as the window: a stretching button there takes presses across it.
        public static void AWindowsControlsAreLaidOutInsideTheWindow()
        {
            GUILayoutControlTests.InOnGUI(() => {
                GUI.Window(5, new Rect(40f, 10f, 100f, 60f), id => {
                    GUILayout.Label("", GUIStyle.none, GUILayout.Height(20f));
                    if (GUILayout.Button("in the window", GUILayout.Height(20f)))
                        Recorder.Add("pressed at " + Event.current.mousePosition.x);
                }, "", GUIStyle.none);
            }, () => {
                foreach (float x in new[] { 20f, 45f, 135f, 150f })
                {
                    GUIFixture.Send(kMouseDown, x, 40f);
                    GUIFixture.Send(kMouseUp, x, 40f);
                }
                Assert.Equal("pressed at 5 pressed at 95", Recorder.Take(), "inside the window only, in its coordinates");
            });
        }

        // In a used event EndArea neither pops the group stack nor ends the clip group (the test ends it).
        public static void EndAreaInAUsedEventLeavesTheGroupStack()
        {
            string seen = "";
            GUILayoutControlTests.InOnGUI(() => {
                GUILayout.BeginArea(new Rect(0f, 0f, 50f, 50f));
                bool used = Event.current.type == EventType.MouseDown;
                if (used)
                    Event.current.Use();
                int before = GUILayoutUtility.current.groupStack.Count;
                GUILayout.EndArea();
                seen += Event.current.type + ":" + (before - GUILayoutUtility.current.groupStack.Count) + " ";
                if (used)
                    GUI.EndGroup();
            }, () => {
                GUIFixture.Send(kMouseDown, 10f, 10f);
                Assert.Equal("Layout:1 Used:0 ", seen, "popped in the layout pass, kept in the used one");
                Assert.Equal(0, GUIUtility.Internal_GetGUIDepth(), "the pass is closed");
            });
        }

        // A scroll view sized smaller than its content reports the content as its client size, shows
        // the content scrolled by the wheel, and a scroll view over a plain recorded group is refused.
        public static void AScrollViewShowsItsContentAndScrollsWithTheWheel()
        {
            Vector2 position = Vector2.zero;
            GUIScrollLayoutGroup view = null;
            bool mismatch = false;
            string caught = "";
            GUILayoutControlTests.InOnGUI(() => {
                if (mismatch && Event.current.type != EventType.Layout)
                {
                    try
                    {
                        GUILayout.BeginScrollView(position, GUILayout.Height(50f));
                    }
                    catch (InvalidCastException)
                    {
                        caught = "cast refused";
                    }
                    return;
                }
                if (mismatch)
                {
                    GUILayout.BeginVertical();
                    GUILayout.EndVertical();
                    return;
                }
                position = GUILayout.BeginScrollView(position, GUILayout.Width(100f), GUILayout.Height(50f));
                view = (GUIScrollLayoutGroup)GUILayoutUtility.current.topLevel;
                for (int i = 0; i < 10; ++i)
                    GUILayout.Label("", GUIStyle.none, GUILayout.Width(50f), GUILayout.Height(20f));
                GUILayout.EndScrollView();
            }, () => {
                GUIFixture.Send(kMouseDown, -1f, -1f);
                Assert.Exactly(200f, view.clientHeight, "ten rows of 20");
                Assert.Exactly(50f, view.rect.height, "the view keeps its height");
                GUIWheelFixture.Send(20f, 20f, 0f, 1f);
                GUIFixture.Send((int)EventType.Repaint, -1f, -1f);
                Assert.Exactly(20f, position.y, "one wheel step down");

                mismatch = true;
                GUIFixture.Send(kMouseDown, -1f, -1f);
                Assert.Equal("cast refused", caught, "a plain group recorded where the scroll view is asked");
            });
        }
    }
}
