using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The world map's widgets: the area list on the left (its group and label templates, the stage
    // entry templates and the quest badge), the selected stage's header and mini-map on the right
    // with the travel-point and quest markers over it, and the go and close buttons below.
    public class WorldMapLayout : KitPanel
    {
        const float kListX = 230;
        const float kListTop = 150;
        const float kAreaCell = 170;
        const float kMapX = 640;
        const float kMapY = 350;
        public const float kMapSize = 280;
        const float kEntryWidth = 260;
        const float kEntryHeight = 46;
        const float kGoWidth = 150;
        const float kDescriptionWidth = 440;
        static readonly Vector3 kClosedRows = new Vector3(1f, 0.02f, 1f);

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 340, 900, 540, 1);
            WorldMapMotion.Title(Caption(kit, body, "Title", GameLiterals.WorldMap.TitleKey, 480, 100, 3).gameObject);

            GameObject templates = kit.Place(screen, "Templates", 480, 320);
            WorldMapScreen map = host.AddComponent<WorldMapScreen>();
            map.AreaGroupTemplate = AreaGroup(kit, templates);
            map.AreaLabelTemplate = AreaLabel(kit, templates);
            map.StageEntryTemplate = StageEntry(kit, templates, "StageEntry", "tab_idle");
            map.StageEntryTemplateAlt = StageEntry(kit, templates, "StageEntryAlt", "tab_active");
            map.QuestBadgeTemplate = Marker(kit, templates, "QuestBadge", "quest_main", 20);
            map.PointMarkerTemplate = Marker(kit, templates, "PointMarker", "thumb", 26);
            WidgetTools.AddWidgetCollider(map.PointMarkerTemplate);
            map.QuestMarkerTemplate = Marker(kit, templates, "QuestMarker", "quest_main", 22);
            map.QuestMarkerTemplateAlt = Marker(kit, templates, "QuestMarkerAlt", "quest_side", 22);
            templates.SetActive(false);

            GameObject grid = kit.Place(body, "Areas", kListX, kListTop);
            map.AreaGrid = grid.AddComponent<UiGrid>();
            map.AreaGrid.arrangement = UiGrid.Arrangement.Vertical;
            map.AreaGrid.cellHeight = kAreaCell;
            map.AreaGrid.sorted = true;
            WorldMapMotion.List(map.AreaGrid);

            GameObject header = kit.Place(body, "Header", kMapX, 140);
            StageHeader stageHeader = header.AddComponent<StageHeader>();
            stageHeader.NameLabel = kit.Label(header, "Name", kit.boldFont, "", kMapX, 140, 4);
            // Its own clipping panel, whose rectangle the opening unrolls.
            UiPanel description = kit.ClippedPanel(body, "DescriptionClip", new Rect(kMapX - kDescriptionWidth / 2, 160, kDescriptionWidth, 120));
            stageHeader.DescriptionLabel = kit.Label(description.gameObject, "Description", kit.font, "", kMapX, 200, 4);
            stageHeader.DescriptionLabel.lineWidth = 420;
            UiSprite arrow = kit.Sprite(header, "Arrow", "arrow_down", kMapX + 200, 140, 24, 24, 4, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(arrow.gameObject);
            stageHeader.Arrow = arrow.gameObject;
            stageHeader.Button = arrow.gameObject;
            stageHeader.HiddenPart = kit.Place(header, "More", kMapX, 200);
            map.Header = stageHeader;
            WorldMapMotion.Header(header, description, arrow.gameObject);

            // The picture's parent is scaled to the rectangle; the markers sit on an unscaled
            // holder over it, at the projected places.
            kit.Sprite(body, "MapFrame", "panel", kMapX, kMapY + 20, kMapSize + 24, kMapSize + 24, 2);
            map.MiniMapParent = kit.Place(body, "MiniMap", kMapX, kMapY + 20);
            map.MiniMapParent.transform.localScale = new Vector3(kMapSize, kMapSize, 1f);
            map.PointMarkerParent = kit.Place(body, "Points", kMapX, kMapY + 20);
            map.QuestMarkerParent = kit.Place(body, "Quests", kMapX, kMapY + 20);
            map.HiddenObject = kit.Place(body, "Legend", kMapX, kMapY);

            map.GoButton = ButtonWithCaption(kit, body, "Go", GameLiterals.WorldMap.GoKey, 820, 560);
            WorldMapMotion.Go(kit, map.GoButton, 820, 560, kGoWidth);
            map.CloseButton = Button(kit, body, "Close", GameLiterals.WorldMap.CloseKey, 140, 560, 150, 50, 6).gameObject;
        }

        // A button whose caption goes with it when it is hidden: the object holding both takes the
        // taps.
        static GameObject ButtonWithCaption(KitBuilder kit, GameObject parent, string name, string key, float x, float y)
        {
            GameObject holder = kit.Place(parent, name, x, y);
            UiSprite button = Button(kit, holder, name + "Back", key, x, y, kGoWidth, 50, 6);
            Object.Destroy(button.GetComponent<BoxCollider>());
            WidgetTools.AddWidgetCollider(holder);
            return holder;
        }

        // An area with stages: a header with its name and number, the rows below it, opened and
        // closed by scaling the rows' holder.
        static GameObject AreaGroup(KitBuilder kit, GameObject templates)
        {
            GameObject group = kit.Place(templates, "AreaGroup", kListX, kListTop);
            MapListGroup list = group.AddComponent<MapListGroup>();
            UiSprite header = kit.Sprite(group, "Header", "button_normal", kListX, kListTop, kEntryWidth + 20, kEntryHeight, 4);
            WidgetTools.AddWidgetCollider(header.gameObject);
            list.HeaderButton = header.gameObject;
            list.NameLabel = kit.Label(group, "Name", kit.boldFont, "", kListX + 10, kListTop, 5);
            list.NumberLabel = kit.Label(group, "Number", kit.font, "", kListX - 115, kListTop, 5);
            list.ClosedMark = kit.Sprite(group, "Closed", "arrow_right", kListX + 120, kListTop, 20, 20, 5, UiSprite.Type.Simple).gameObject;
            // Closed, the rows are squashed rather than flat: the physics refuses a collider of no
            // height and does not take it back when it grows again.
            GameObject rows = kit.Place(group, "Rows", kListX, kListTop + 50);
            rows.transform.localScale = kClosedRows;
            list.RowHolder = rows;
            UiTweenScale open = rows.AddComponent<UiTweenScale>();
            open.enabled = false;
            open.from = kClosedRows;
            open.to = Vector3.one;
            open.duration = 0.2f;
            TweenPlayer step = group.AddComponent<TweenPlayer>();
            step.tweenTarget = rows;
            list.FirstAnimation = step;
            list.FooterButton = kit.Place(group, "Footer", kListX, kListTop + 50);
            WorldMapMotion.AreaGroup(list.ClosedMark, list.NumberLabel.gameObject);
            return group;
        }

        static GameObject AreaLabel(KitBuilder kit, GameObject templates)
        {
            GameObject entry = kit.Place(templates, "AreaLabel", kListX, kListTop);
            kit.Sprite(entry, "Back", "button_disabled", kListX, kListTop, kEntryWidth + 20, kEntryHeight, 4);
            NumberLabel number = entry.AddComponent<NumberLabel>();
            number.label = kit.Label(entry, "Number", kit.font, "", kListX, kListTop, 5);
            return entry;
        }

        static GameObject StageEntry(KitBuilder kit, GameObject templates, string name, string sprite)
        {
            GameObject entry = kit.Place(templates, name, kListX, kListTop);
            UiSprite back = kit.Sprite(entry, "Back", sprite, kListX, kListTop, kEntryWidth, kEntryHeight, 6);
            StageEntryLabel label = entry.AddComponent<StageEntryLabel>();
            label.Label = kit.Label(entry, "Text", kit.font, "", kListX, kListTop, 7);
            label.BadgeAnchor = kit.Place(entry, "Badge", kListX + kEntryWidth / 2 - 20, kListTop);
            // The entry itself takes the taps: the screen tells its entries apart by their objects.
            WidgetTools.AddWidgetCollider(entry);
            back.depth = 6;
            return entry;
        }

        static GameObject Marker(KitBuilder kit, GameObject templates, string name, string sprite, float size)
        {
            GameObject marker = kit.Place(templates, name, 480, 320);
            kit.Sprite(marker, "Mark", sprite, 480, 320, size, size, 12, UiSprite.Type.Simple);
            return marker;
        }
    }
}
