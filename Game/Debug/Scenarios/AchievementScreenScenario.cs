using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The achievement screen opened by hand in Area1 on the game's UI root, over a row template of
    // a frame, title and description labels and the two marks: one row per listed achievement of
    // the game's table, in the screen's panel, each drawn at its grid place with its frame, its
    // texts' glyphs and its state's mark (the rows the canvas shows), and nothing at the hidden slot.
    [Scenario("AchievementScreen")]
    public sealed class AchievementScreenScenario : Scenario
    {
        static readonly Color Frame = new Color(0.16f, 0.42f, 0.47f);
        static readonly Color Open = new Color(0.95f, 0.55f, 0.15f);
        static readonly Color Done = new Color(0.35f, 0.85f, 0.35f);
        const float kRowWidth = 640;
        const float kRowHeight = 96;
        const float kMark = 44;
        const int kTolerance = 24;
        // Rows of the grid, from its top at 130, that the 640-high canvas shows whole.
        const int kRowsInView = 4;

        static UiSprite Block(KitBuilder kit, GameObject parent, string name, Color colour, float x, float width, float height, int depth)
        {
            UiSprite sprite = WidgetTools.AddChild(parent, name).AddComponent<UiSprite>();
            sprite.atlas = kit.atlas;
            sprite.spriteName = "white";
            sprite.type = UiSprite.Type.Simple;
            sprite.color = colour;
            sprite.depth = depth;
            sprite.transform.localPosition = new Vector3(x, 0f, 0f);
            sprite.transform.localScale = new Vector3(width, height, 1f);
            return sprite;
        }

        static UiLabel Text(GameObject parent, string name, UiFont font, float y)
        {
            UiLabel label = WidgetTools.AddChild(parent, name).AddComponent<UiLabel>();
            label.font = font;
            label.text = name;
            label.depth = 4;
            label.transform.localPosition = new Vector3(-120f, y, 0f);
            label.MakePixelPerfect();
            return label;
        }

        static AchievementList Build(KitBuilder kit, GameObject host)
        {
            GameObject gridObject = kit.Place(kit.screen, "Grid", 480, 130);
            UiGrid grid = gridObject.AddComponent<UiGrid>();
            grid.arrangement = UiGrid.Arrangement.Vertical;
            grid.cellHeight = kRowHeight + 12;
            GameObject row = kit.Place(kit.screen, "Row", 480, 600);
            Block(kit, row, "Frame", Frame, 0f, kRowWidth, kRowHeight, 2);
            AchievementList list = host.AddComponent<AchievementList>();
            list.grid = grid;
            list.rowTemplate = row;
            list.titleLabel = Text(row, "Title", kit.boldFont, 18f);
            list.descriptionLabel = Text(row, "Description", kit.font, -20f);
            list.shownSlot = WidgetTools.AddChild(row, "Shown").transform;
            list.shownSlot.localPosition = new Vector3(250f, 0f, 0f);
            list.hiddenSlot = WidgetTools.AddChild(row, "Hidden").transform;
            list.hiddenSlot.localPosition = new Vector3(170f, 0f, 0f);
            list.markOpen = Block(kit, list.shownSlot.gameObject, "MarkOpen", Open, 0f, kMark, kMark, 6).gameObject;
            list.markDone = Block(kit, list.hiddenSlot.gameObject, "MarkDone", Done, 0f, kMark, kMark, 6).gameObject;
            return list;
        }

        static Rect Core(Rect at)
        {
            return new Rect(at.x + at.width / 2f - 6f, at.y + at.height / 2f - 6f, 12f, 12f);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return Area1Steps.Ready(driver);
            var listed = new List<Achievement>();
            foreach (Achievement a in AchievementManager.Instance.Achievements)
                if (a != null && a.Enabled)
                    listed.Add(a);
            driver.Check(listed.Count >= 2, "the game's table lists achievements: " + listed.Count);
            // One done beside open ones, so that both marks show.
            listed[1].Complete();

            var kit = new KitBuilder(GameObject.Find(GameLiterals.Managers.UiRoot), "AchievementScreen");
            GameObject host = WidgetTools.AddChild(kit.screen, "Host");
            host.SetActive(false);
            AchievementList list = Build(kit, host);
            host.AddComponent<AchievementScreen>().list = list;
            host.SetActive(true);
            for (int i = 0; i < 3; ++i)
                yield return null;

            Transform grid = list.grid.transform;
            driver.Check(grid.childCount == listed.Count && !list.rowTemplate.activeSelf,
                         listed.Count + " rows under the grid, the template hidden: " + grid.childCount);
            UiPanel panel = kit.screen.GetComponent<UiPanel>();
            driver.Check(panel != null, "the screen's panel");
            ScreenshotCheck shot = driver.Shot("AchievementScreen.png");
            yield return shot;
            for (int i = 0; i < listed.Count; ++i)
            {
                Transform row = grid.GetChild(i);
                string what = "row " + i + " (" + listed[i].Name + ")";
                UiSprite frame = row.Find("Frame").GetComponent<UiSprite>();
                UiLabel title = row.Find("Title").GetComponent<UiLabel>();
                UiLabel description = row.Find("Description").GetComponent<UiLabel>();
                driver.Check(row.GetComponent<UiPanel>() == null && frame.panel == panel && title.panel == panel,
                             what + ": drawn by the screen's panel");
                driver.Check(title.text == listed[i].Name && description.text == listed[i].Description,
                             what + ": its texts, " + title.text + " / " + description.text);
                driver.Check(Mathf.Abs(row.localPosition.y + i * list.grid.cellHeight) < 0.01f, what + " at its cell: " + row.localPosition);
                // The rows past the canvas's foot are laid out but not in the shot.
                if (i >= kRowsInView)
                    continue;

                Rect at = shot.ScreenRect(frame);
                var edge = new Rect(at.x + at.width * 0.02f, at.y + at.height * 0.3f, at.width * 0.04f, at.height * 0.4f);
                float framed = shot.Share(edge, Frame, kTolerance);
                driver.Check(framed > 0.8f, what + ": its frame drawn at " + at + ": " + framed + ", " + shot.DominantColour(edge));
                driver.Check(shot.GlyphShare(title) > 0.05f && shot.GlyphShare(description) > 0.05f,
                             what + ": its texts' glyphs show: " + shot.GlyphShare(title) + ", " + shot.GlyphShare(description));

                Transform shown = row.Find("Shown").GetChild(0);
                bool done = listed[i].Completed;
                driver.Check(shown.name == (done ? "MarkDone" : "MarkOpen"), what + ": the mark of its state, " + shown.name);
                Rect mark = Core(shot.ScreenRect(shown.GetComponent<UiSprite>()));
                float lit = shot.Share(mark, done ? Done : Open, kTolerance);
                driver.Check(lit > 0.8f, what + ": its mark drawn: " + lit + ", " + shot.DominantColour(mark));
                Transform hidden = row.Find("Hidden");
                Rect empty = Core(shot.ScreenRect(hidden.GetChild(0).GetComponent<UiSprite>()));
                float bare = shot.Share(empty, Frame, kTolerance);
                driver.Check(!hidden.gameObject.activeSelf && bare > 0.8f, what + ": nothing at the hidden slot: " + bare + ", " + shot.DominantColour(empty));
            }
            Object.Destroy(kit.screen);
            yield return null;
            FlowLog.Write("achievement screen: checked");
        }
    }
}
