using System;
using GameScripts;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Automatically laid-out controls, spacing and groups, run in a script behaviour's OnGUI as the
    // GUI manager dispatches events: the Layout event records, the event after it reads the placed tree.
    public static class GUILayoutControlTests
    {
        const int kMouseDown = 0;
        const int kMouseUp = 1;

        // Runs body in the OnGUI of a fresh behaviour on a 200 x 100 screen and removes both afterwards.
        internal static void InOnGUI(Action body, Action test)
        {
            GUIRunner runner = new GameObject("layout").AddComponent<GUIRunner>();
            runner.body = body;
            ScreenFixture.Install(200, 100);
            Recorder.Take();
            try
            {
                test();
            }
            finally
            {
                Object.DestroyImmediate(runner.gameObject);
                ScreenFixture.Remove();
                Recorder.Take();
            }
        }

        static GUIStyle Fixed()
        {
            GUIStyle style = new GUIStyle();
            style.stretchWidth = false;
            style.stretchHeight = false;
            return style;
        }

        public static void SpaceIsFixedAlongItsGroupAndZeroAcross()
        {
            GUILayoutGroup top = null;
            InOnGUI(() => {
                GUILayout.BeginHorizontal();
                GUILayout.Space(10f);
                GUILayout.EndHorizontal();
                GUILayout.Space(10f);
                top = GUILayoutUtility.current.topLevel;
            }, () => {
                GUIFixture.Send(kMouseDown, -1f, -1f);
                GUILayoutEntry across = ((GUILayoutGroup)top.entries[0]).entries[0];
                GUILayoutEntry down = top.entries[1];
                Assert.Equal(new Rect(0f, 0f, 10f, 0f), across.rect, "in a row: 10 wide, no height");
                Assert.Equal(new Rect(0f, 0f, 0f, 10f), down.rect, "in a column: 10 high, no width");
                Assert.Equal(0, across.stretchWidth + across.stretchHeight + down.stretchWidth + down.stretchHeight, "spacers never stretch");
            });
        }

        // Two flexible spaces around a fixed control centre it along either axis, and take nearly
        // all spare room from a control that stretches with the ordinary weight.
        public static void FlexibleSpacesCentreAFixedControlAndOutweighAStretchingOne()
        {
            GUILayoutGroup top = null;
            GUIStyle stretching = new GUIStyle();
            stretching.stretchWidth = true;
            InOnGUI(() => {
                GUILayout.BeginHorizontal(GUILayout.Width(200f));
                GUILayout.FlexibleSpace();
                GUILayout.Button("", Fixed(), GUILayout.Width(40f), GUILayout.Height(20f));
                GUILayout.FlexibleSpace();
                GUILayout.EndHorizontal();

                GUILayout.BeginVertical(GUILayout.Height(60f));
                GUILayout.FlexibleSpace();
                GUILayout.Button("", Fixed(), GUILayout.Width(40f), GUILayout.Height(20f));
                GUILayout.FlexibleSpace();
                GUILayout.EndVertical();

                GUILayout.BeginHorizontal(GUILayout.Width(200f));
                GUILayout.Label("", stretching, GUILayout.MinWidth(10f), GUILayout.Height(10f));
                GUILayout.FlexibleSpace();
                GUILayout.EndHorizontal();
                top = GUILayoutUtility.current.topLevel;
            }, () => {
                GUIFixture.Send(kMouseDown, -1f, -1f);
                GUILayoutGroup row = (GUILayoutGroup)top.entries[0];
                GUILayoutGroup column = (GUILayoutGroup)top.entries[1];
                GUILayoutGroup shared = (GUILayoutGroup)top.entries[2];
                Assert.Equal(new Rect(80f, 0f, 40f, 20f), row.entries[1].rect, "centred across the row");
                Assert.Exactly(80f, row.entries[0].rect.width, "the first spacer takes half the spare width");
                Assert.Equal(new Rect(0f, 40f, 40f, 20f), column.entries[1].rect, "centred down the column below the row");
                // 1/10001 of the spare 190 rounds away; an ordinary weight would share it evenly.
                Assert.Exactly(10f, shared.entries[0].rect.width, "the stretching label keeps its minimum");
                Assert.Exactly(190f, shared.entries[1].rect.width, "the flexible space takes the rest");
            });
        }

        // A group's box uses a control id: a vertical group with content but no style draws none,
        // a horizontal one draws its content with the empty style.
        public static void OnlyAStyledVerticalGroupDrawsItsBoxWhileAHorizontalOneDrawsContentToo()
        {
            string ids = "";
            GUIContent content = new GUIContent("text");
            InOnGUI(() => {
                int start = GUIUtility.GetControlID(FocusType.Passive);
                GUILayout.BeginVertical(content, GUIStyle.none);
                int afterVertical = GUIUtility.GetControlID(FocusType.Passive);
                GUILayout.EndVertical();
                GUILayout.BeginHorizontal(content, GUIStyle.none);
                int afterHorizontal = GUIUtility.GetControlID(FocusType.Passive);
                GUILayout.EndHorizontal();
                GUILayout.BeginHorizontal();
                int afterPlain = GUIUtility.GetControlID(FocusType.Passive);
                GUILayout.EndHorizontal();
                GUILayout.BeginVertical(GUIContent.none, Fixed());
                int afterStyled = GUIUtility.GetControlID(FocusType.Passive);
                GUILayout.EndVertical();
                if (Event.current.type == EventType.Repaint)
                    ids = (afterVertical - start) + " " + (afterHorizontal - afterVertical) + " " +
                          (afterPlain - afterHorizontal) + " " + (afterStyled - afterPlain);
            }, () => {
                GUIFixture.Send((int)EventType.Repaint, -1f, -1f);
                Assert.Equal("1 2 1 2", ids, "ids taken between the probes: a box takes one more");
            });
        }

        public static void OptionFunctionsMakeTheirTypeAndValue()
        {
            object[][] cases = {
                new object[] { GUILayout.Width(3f), GUILayoutOptionType.FixedWidth, 3f },
                new object[] { GUILayout.MinWidth(4f), GUILayoutOptionType.MinWidth, 4f },
                new object[] { GUILayout.MaxWidth(5f), GUILayoutOptionType.MaxWidth, 5f },
                new object[] { GUILayout.Height(6f), GUILayoutOptionType.FixedHeight, 6f },
                new object[] { GUILayout.MinHeight(7f), GUILayoutOptionType.MinHeight, 7f },
                new object[] { GUILayout.MaxHeight(8f), GUILayoutOptionType.MaxHeight, 8f },
                new object[] { GUILayout.ExpandWidth(true), GUILayoutOptionType.StretchWidth, 1 },
                new object[] { GUILayout.ExpandWidth(false), GUILayoutOptionType.StretchWidth, 0 },
                new object[] { GUILayout.ExpandHeight(true), GUILayoutOptionType.StretchHeight, 1 },
                new object[] { GUILayout.ExpandHeight(false), GUILayoutOptionType.StretchHeight, 0 },
            };
            foreach (object[] c in cases)
            {
                GUILayoutOption option = (GUILayoutOption)c[0];
                Assert.Equal((GUILayoutOptionType)c[1], option.type, "type of " + c[1] + " " + c[2]);
                Assert.Equal(c[2], option.value, "value of " + c[1]);
            }

            GUIStyle stretching = new GUIStyle();
            stretching.stretchWidth = true;
            stretching.stretchHeight = true;
            GUILayoutEntry entry = new GUILayoutEntry(0f, 0f, 0f, 0f, stretching,
                new[] { GUILayout.ExpandWidth(false), GUILayout.ExpandHeight(false) });
            Assert.Equal(0, entry.stretchWidth + entry.stretchHeight, "a stretching style's weights set to 0");
        }

        // The controls read their placed rectangles back: a press inside the second and third rows
        // reaches the button and the toggle placed there, a press in the first reaches neither.
        public static void LaidOutControlsAnswerPressesAtTheirPlacedRectangles()
        {
            bool toggled = false;
            InOnGUI(() => {
                EventType type = Event.current.type;
                GUILayout.Label("", Fixed(), GUILayout.Width(50f), GUILayout.Height(20f));
                if (GUILayout.Button("b", GUILayout.Width(50f), GUILayout.Height(20f)))
                    Recorder.Add("button on " + type);
                bool now = GUILayout.Toggle(toggled, "t", GUILayout.Width(50f), GUILayout.Height(20f));
                if (now != toggled)
                    Recorder.Add("toggle on " + type);
                toggled = now;
            }, () => {
                foreach (float y in new[] { 10f, 30f, 50f })
                {
                    GUIFixture.Send(kMouseDown, 5f, y);
                    GUIFixture.Send(kMouseUp, 5f, y);
                }
                Assert.Equal("button on MouseUp toggle on MouseUp", Recorder.Take(), "each control once, on the release");
                Assert.True(toggled, "the toggle is on");
            });
        }

        static GUIStyle Cell(string name, int marginLeft, int marginRight, int padding)
        {
            GUIStyle style = new GUIStyle();
            style.name = name;
            style.margin = new RectOffset(marginLeft, marginRight, 0, 0);
            style.padding = new RectOffset(padding, 0, 0, 0);
            return style;
        }

        // Widths: one cell in the given style with its own margins; two cells measured with the
        // middle and last styles; four with the first style up to the second-to-last cell, each gap
        // the larger of the margins that meet there.
        public static void ToolbarMeasuresItsLastTwoCellsWithTheMiddleAndLastStyles()
        {
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            GUIStyle bar = Cell("bar", 1, 2, 10);
            skin.m_CustomStyles = new[] { bar, Cell("barleft", 4, 8, 80), Cell("barmid", 16, 32, 40), Cell("barright", 64, 128, 20) };
            string widths = "";
            InOnGUI(() => {
                GUI.skin = skin;
                foreach (int count in new[] { 1, 2, 4 })
                {
                    GUIContent[] cells = new GUIContent[count];
                    for (int i = 0; i < count; ++i)
                        cells[i] = new GUIContent("");
                    GUILayout.Toolbar(0, cells, bar);
                }
                if (Event.current.type == EventType.Layout)
                    foreach (GUILayoutEntry e in GUILayoutUtility.current.topLevel.entries)
                        widths += e.minWidth + " ";
            }, () => {
                GUIFixture.Send(kMouseDown, -1f, -1f);
            });
            Object.DestroyImmediate(skin);
            // 10 + 1 + 2; 2 x 40 + 4 + max(32, 64) + 128; 4 x 80 + 4 + 16 + 16 + max(32, 64) + 128.
            Assert.Equal("13 276 548 ", widths, "toolbar widths of one, two and four cells");
        }

        // A press at the right end of a laid-out slider moves its value there; the third cell of a
        // laid-out toolbar is picked by a press and release over it.
        public static void LaidOutSliderAndToolbarAnswerPressesAtTheirPlacedRectangles()
        {
            float value = 0f;
            int selected = 0;
            InOnGUI(() => {
                GUILayout.Label("", Fixed(), GUILayout.Width(50f), GUILayout.Height(20f));
                value = GUILayout.HorizontalSlider(value, 0f, 100f, GUILayout.Width(100f), GUILayout.Height(12f));
                selected = GUILayout.Toolbar(selected, new[] { "a", "b", "c" }, GUILayout.Width(90f), GUILayout.Height(20f));
            }, () => {
                GUIFixture.Send(kMouseDown, 95f, 10f);
                GUIFixture.Send(kMouseUp, 95f, 10f);
                Assert.Exactly(0f, value, "a press in the label row leaves the slider");
                GUIFixture.Send(kMouseDown, 95f, 26f);
                GUIFixture.Send(kMouseUp, 95f, 26f);
                Assert.True(value > 80f, "the slider follows a press near its right end: " + value);
                Assert.Equal(0, selected, "the toolbar is untouched so far");
                GUIFixture.Send(kMouseDown, 75f, 40f);
                GUIFixture.Send(kMouseUp, 75f, 40f);
                Assert.Equal(2, selected, "the third cell");
            });
        }

        // A press on a laid-out text field opens the keyboard and the field then returns what the
        // keyboard holds; a password field is measured in the skin's text-field style, not its own.
        public static void LaidOutTextFieldsOpenTheKeyboardAndPasswordsMeasureInTheSkinStyle()
        {
            GUIStyle wide = new GUIStyle();
            wide.padding = new RectOffset(300, 0, 0, 0);
            string text = "";
            string measured = "";
            InOnGUI(() => {
                GUILayout.Label("", Fixed(), GUILayout.Width(50f), GUILayout.Height(20f));
                text = GUILayout.TextField(text, GUILayout.Width(100f), GUILayout.Height(20f));
                GUILayout.PasswordField("abc", '*', wide);
                if (Event.current.type == EventType.Layout)
                    measured = GUILayoutUtility.current.topLevel.entries[2].minWidth + " " +
                               GUI.skin.textField.CalcSize(new GUIContent("abc")).x;
            }, () => {
                GUIFixture.Send(kMouseDown, 5f, 10f);
                Assert.Equal(-1, GUI.activeTextFieldID, "a press in the label row opens nothing");
                GUIFixture.Send(kMouseDown, 5f, 30f);
                TextEditor editor = GUIUtility.QueryStateObject(typeof(TextEditor), GUI.activeTextFieldID) as TextEditor;
                Assert.True(editor != null && editor.keyboard != null, "the press in the field's row opens its keyboard");
                editor.keyboard.text = "typed";
                GUIFixture.Send((int)EventType.Repaint, -1f, -1f);
                Assert.Equal("typed", text, "the field shows the keyboard's text");
                editor.keyboard.active = false;
                editor.keyboard = null;
                GUI.activeTextFieldID = -1;
                string[] widths = measured.Split(' ');
                Assert.Equal(widths[1], widths[0], "the password's entry is as wide as the skin's text field measures it");
            });
        }

        public static void ControlsAndSpacingRaiseOutsideOnGUI()
        {
            GUIStyle style = new GUIStyle();
            Action[] calls = {
                () => GUILayout.Space(4f),
                () => GUILayout.FlexibleSpace(),
                () => GUILayout.Label("x"),
                () => GUILayout.Label(GUIContent.none, style),
                () => GUILayout.Box(GUIContent.none, style),
                () => GUILayout.Button(GUIContent.none, style),
                () => GUILayout.RepeatButton(GUIContent.none, style),
                () => GUILayout.Toggle(false, GUIContent.none, style),
                () => GUILayout.Toolbar(0, new[] { GUIContent.none }, style),
                () => GUILayout.TextField("", style),
                () => GUILayout.PasswordField("", '*', style),
                () => GUILayout.HorizontalSlider(0f, 0f, 1f, style, style),
                () => GUILayout.VerticalSlider(0f, 0f, 1f, style, style),
                () => GUILayout.BeginArea(new Rect(0f, 0f, 1f, 1f)),
                () => GUILayout.EndArea(),
                () => GUILayout.BeginScrollView(Vector2.zero, false, false, style, style, style),
            };
            for (int i = 0; i < calls.Length; ++i)
                Assert.Throws<ArgumentException>(calls[i], "You can only call GUI functions from inside OnGUI.", "call " + i);
        }
    }
}
