using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The achievement screen's widgets: an opaque shade that keeps the screen beneath out of sight
    // and out of reach, the backdrop and its heading, and the rows' list, clipped to its frame and
    // dragged up and down through it. The template row holds a frame, the title and description
    // labels and the two state marks, the open one in the shown slot.
    public class AchievementLayout : KitPanel
    {
        // The list's frame in canvas points, and each row's height and the room between rows.
        static readonly Rect kListArea = new Rect(110f, 120f, 740f, 480f);
        const float kRowHeight = 64f, kRowGap = 8f, kRowWidth = 720f;
        const float kMarkSize = 32f;
        // Above the title's panel and below the shared close button's (16).
        const int kPanelDepth = 5;
        const int kBackdropDepth = 10;
        static readonly Color kShade = new Color(0.06f, 0.08f, 0.13f, 1f);

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            // Its own panels over the title's, the clipped rows over the screen's backdrop.
            WidgetTools.GetOrAddComponent<UiPanel>(screen).depth = kPanelDepth;
            // An opaque shade over the whole canvas: the title beneath neither shows nor takes taps.
            UiSprite shade = kit.Sprite(screen, "Shade", "white", 480, 320, GameLiterals.Ui.CanvasWidth + 40, GameLiterals.Ui.CanvasHeight + 40,
                                        kBackdropDepth - 1, UiSprite.Type.Simple);
            shade.color = kShade;
            WidgetTools.AddWidgetCollider(shade.gameObject);
            kit.Sprite(screen, "Backdrop", "panel", 480, 330, 820, 580, kBackdropDepth);
            Caption(kit, screen, "Heading", GameLiterals.TextKeys.TitleAchievements, 480, 85, kBackdropDepth + 2);

            // The frame takes the drags: it stays where it is while the clipped rows move.
            float centreX = kListArea.x + kListArea.width / 2f, centreY = kListArea.y + kListArea.height / 2f;
            UiSprite frame = kit.Sprite(screen, "ListFrame", "frame", centreX, centreY, kListArea.width, kListArea.height, kBackdropDepth + 1);
            WidgetTools.AddWidgetCollider(frame.gameObject);
            UiPanel clip = kit.ClippedPanel(screen, "Rows", kListArea);
            clip.depth = kPanelDepth + 1;
            DragPanel drag = clip.gameObject.AddComponent<DragPanel>();
            drag.scale = new Vector3(0f, 1f, 0f);
            frame.gameObject.AddComponent<DragPanelContents>().draggablePanel = drag;

            float firstRowY = kListArea.y + kRowGap + kRowHeight / 2f;
            GameObject gridObject = kit.Place(clip.gameObject, "Grid", centreX, firstRowY);
            UiGrid grid = gridObject.AddComponent<UiGrid>();
            grid.arrangement = UiGrid.Arrangement.Vertical;
            grid.cellHeight = kRowHeight + kRowGap;

            GameObject row = kit.Place(clip.gameObject, "Row", centreX, firstRowY);
            AchievementList list = host.AddComponent<AchievementList>();
            list.grid = grid;
            list.rowTemplate = row;
            RowPart(kit.Sprite(row, "Frame", "panel", 0, 0, kRowWidth, kRowHeight, kBackdropDepth + 3), 0f, 0f);
            list.titleLabel = RowLabel(kit, row, "Title", kit.boldFont, 13f);
            list.descriptionLabel = RowLabel(kit, row, "Description", kit.font, -14f);
            list.shownSlot = WidgetTools.AddChild(row, "Shown").transform;
            list.shownSlot.localPosition = new Vector3(kRowWidth / 2f - 36f, 0f, 0f);
            list.hiddenSlot = WidgetTools.AddChild(row, "Hidden").transform;
            list.hiddenSlot.localPosition = new Vector3(kRowWidth / 2f - 84f, 0f, 0f);
            list.markOpen = Mark(kit, list.shownSlot.gameObject, "MarkOpen", "quest_open");
            list.markDone = Mark(kit, list.hiddenSlot.gameObject, "MarkDone", "quest_done");

            AchievementScreen achievements = host.AddComponent<AchievementScreen>();
            achievements.list = list;
            achievements.layout = gameObject;
        }

        static void RowPart(UiWidget widget, float x, float y)
        {
            widget.transform.localPosition = new Vector3(x, y, 0f);
        }

        // Left-aligned from the row's left edge, the title above the description.
        static UiLabel RowLabel(KitBuilder kit, GameObject row, string name, UiFont font, float y)
        {
            UiLabel label = kit.Label(row, name, font, "", 0, 0, kBackdropDepth + 4);
            label.pivot = UiWidget.Pivot.Left;
            RowPart(label, -kRowWidth / 2f + 24f, y);
            return label;
        }

        static GameObject Mark(KitBuilder kit, GameObject slot, string name, string sprite)
        {
            UiSprite mark = kit.Sprite(slot, name, sprite, 0, 0, kMarkSize, kMarkSize, kBackdropDepth + 5, UiSprite.Type.Simple);
            RowPart(mark, 0f, 0f);
            return mark.gameObject;
        }
    }
}
