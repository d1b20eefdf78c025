using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A text list over a label of the fixture font (10-pixel advances, 20-pixel lines) 50 pixels
    // wide and three lines high.
    public static class TextListLinesTests
    {
        static UiTextList Make(KitScene scene, UiTextList.Style style, float maxHeight)
        {
            UiLabel label = scene.Label("Lines", scene.MakeFont("F"), "", 1, Vector3.zero);
            label.lineWidth = 50;
            UiTextList list = label.gameObject.AddComponent<UiTextList>();
            list.textLabel = label;
            list.style = style;
            list.maxHeight = maxHeight;
            return list;
        }

        public static void ParagraphsWrapAndScrollByLines()
        {
            using (var scene = new KitScene())
            {
                UiTextList list = Make(scene, UiTextList.Style.Text, 60);
                list.Add("aaa bbb ccc");
                list.Add("dd");
                Assert.Equal(4, list.lineCount, "three lines of the wrapped paragraph and one");
                Assert.Equal(3, list.visibleLines, "60 pixels of 20-pixel lines");
                Assert.Equal("aaa\nbbb\nccc", list.textLabel.text, "the first three lines");
                list.scrollValue = 1;
                Assert.Equal("bbb\nccc\ndd", list.textLabel.text, "scrolled a line");
                list.scrollValue = 5;
                Assert.Exactly(1f, list.scrollValue, "no further than the last line");
                list.Clear();
                Assert.True(list.lineCount == 0 && list.textLabel.text == "", "cleared");
            }
        }

        public static void ChatKeepsTheNewestAtTheBottom()
        {
            using (var scene = new KitScene())
            {
                UiTextList list = Make(scene, UiTextList.Style.Chat, 60);
                list.Add("aaa bbb ccc");
                list.Add("dd");
                Assert.Equal("bbb\nccc\ndd", list.textLabel.text, "the newest three lines");
                list.scrollValue = 1;
                Assert.Equal("aaa\nbbb\nccc", list.textLabel.text, "a line back");
                list.scrollValue = 0;
                list.Add("ee");
                Assert.Equal("ccc\ndd\nee", list.textLabel.text, "a new line at the bottom");
            }
        }

        public static void TheOldestEntriesGo()
        {
            using (var scene = new KitScene())
            {
                UiTextList list = Make(scene, UiTextList.Style.Text, 0);
                for (int i = 0; i <= 50; ++i)
                    list.Add("p" + i);
                Assert.Equal(50, list.paragraphCount, "51 entries keep 50");
                Assert.Equal(50, list.lineCount, "a line each");
                Assert.True(list.textLabel.text.StartsWith("p1\np2\n") && list.textLabel.text.EndsWith("\np50"),
                            "without a height every line shows, the first gone");
            }
        }
    }
}
