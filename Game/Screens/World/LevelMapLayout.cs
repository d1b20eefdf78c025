using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The level map window: a frame the height of the canvas with the zoom buttons and the zoom
    // slider in its left strip and the legend on its right, and, on the map layer that only the
    // window's own camera draws, the level's picture with the party's and the level's markers. The
    // camera sits on a rig 1000 units in front of the map, so that the view's panning (the camera's
    // local x and y) leaves its distance alone. The shared close button closes it.
    public class LevelMapLayout : KitPanel
    {
        // The window's size: LevelMapView's margins (220 across, 20 down) leave the camera 740 x 620.
        const float kWidth = 960;
        const float kHeight = 640;
        // Party slots: one own and one other-player marker each.
        const int kSlots = 4;
        const float kStripLeft = 55;
        const float kStripRight = 905;
        const float kMarker = 36;
        const float kCameraDistance = -1000;
        static readonly Color kOwn = new Color(0.94f, 0.75f, 0.38f);
        static readonly Color kOther = new Color(0.61f, 0.76f, 0.94f);
        static readonly Color kObject = new Color(0.91f, 0.91f, 0.91f);
        static readonly Color kNpc = new Color(0.45f, 0.85f, 0.45f);
        static readonly Color kSpecial = new Color(0.8f, 0.45f, 0.85f);
        static readonly Color kPortal = new Color(0.35f, 0.55f, 0.95f);

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            UiSprite frame = kit.Sprite(body, "Frame", "panel", 480, 320, kWidth, kHeight, 1);

            var prefab = Resources.Load(GameLiterals.ResourcePaths.LevelMapCamera) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("level map: no camera prefab " + GameLiterals.ResourcePaths.LevelMapCamera);
                return;
            }
            int layer = LayerMask.NameToLayer(GameLiterals.Layers.LevelMap);
            GameObject stage = WidgetTools.AddChild(host, "MapStage");
            stage.layer = layer;
            stage.AddComponent<UiPanel>();
            GameObject rig = WidgetTools.AddChild(stage, "CameraRig");
            rig.transform.localPosition = new Vector3(0f, 0f, kCameraDistance);
            // Parented before its components wake: the view's wake-up needs every reference below.
            var made = (GameObject)Instantiate(prefab);
            made.name = "MapCamera";
            made.transform.parent = rig.transform;
            made.transform.localPosition = Vector3.zero;
            made.transform.localRotation = Quaternion.identity;
            made.transform.localScale = Vector3.one;
            made.GetComponent<Camera>().eventMask = 0;
            LevelMapView view = made.AddComponent<LevelMapView>();

            view.frame = frame.transform;
            view.mapRoot = WidgetTools.AddChild(stage, "MapRoot");
            view.markerParent = WidgetTools.AddChild(stage, "Markers");
            view.ownMarkerRoot = PartyMarkers(kit, stage, "Own", kOwn);
            view.otherMarkerRoot = PartyMarkers(kit, stage, "Others", kOther);
            GameObject templates = WidgetTools.AddChild(stage, "Templates");
            view.objectMarkerTemplate = Marker(kit, templates, "ObjectMarker", "thumb", kObject, 24);
            view.questMarkerTemplate = Marker(kit, templates, "QuestMarker", "quest_main", Color.white, kMarker);
            view.otherQuestMarkerTemplate = Marker(kit, templates, "OtherQuestMarker", "quest_side", Color.white, kMarker);
            view.levelObjectMarkerTemplate = Marker(kit, templates, "NpcMarker", "thumb", kNpc, 28);
            view.specialMarkerTemplate = Marker(kit, templates, "SpecialMarker", "thumb", kSpecial, 28);
            view.taggedMarkerTemplate = Marker(kit, templates, "PortalMarker", "thumb", kPortal, 32);

            view.zoomInButton = kit.Button(body, "ZoomIn", "+", kStripLeft, 90, 72, 72, 3).gameObject;
            view.zoomOutButton = kit.Button(body, "ZoomOut", "-", kStripLeft, 550, 72, 72, 3).gameObject;
            view.zoomSlider = ZoomSlider(kit, body, 320, 340);
            // Below the shared close button, which stands over the frame's top right corner.
            view.legendButton = kit.Button(body, "Legend", "?", kStripRight, 108, 72, 72, 3).gameObject;
            view.legendPanel = Legend(kit, body);
            host.AddComponent<LevelMapScreen>().Layout = gameObject;
        }

        // One marker per party slot, each a marker component whose arrow turns with its unit.
        static GameObject PartyMarkers(KitBuilder kit, GameObject stage, string name, Color colour)
        {
            GameObject root = WidgetTools.AddChild(stage, name);
            for (int i = 0; i < kSlots; ++i)
            {
                GameObject slot = WidgetTools.AddChild(root, name + i);
                slot.AddComponent<MarkerComponent>();
                Mark(kit, slot, "arrow_up", colour, kMarker + 8);
            }
            return root;
        }

        static GameObject Marker(KitBuilder kit, GameObject templates, string name, string sprite, Color colour, float size)
        {
            GameObject marker = WidgetTools.AddChild(templates, name);
            Mark(kit, marker, sprite, colour, size);
            return marker;
        }

        // The map's widgets sit at the local origin of their marker: the projection places the marker.
        static void Mark(KitBuilder kit, GameObject parent, string sprite, Color colour, float size)
        {
            UiSprite mark = WidgetTools.AddChild(parent, "Mark").AddComponent<UiSprite>();
            mark.atlas = kit.atlas;
            mark.spriteName = sprite;
            mark.type = UiSprite.Type.Simple;
            mark.depth = 20;
            mark.color = colour;
            mark.transform.localScale = new Vector3(size, size, 1f);
        }

        // Upwards from zoomed in (0) to zoomed out (1).
        static UiSlider ZoomSlider(KitBuilder kit, GameObject parent, float y, float length)
        {
            GameObject go = kit.Place(parent, "ZoomSlider", kStripLeft, y);
            UiSprite back = kit.Sprite(go, "ZoomBack", "bar_back", kStripLeft, y, 20, length, 3);
            UiSprite fill = kit.Sprite(go, "ZoomFill", "bar_fill", kStripLeft, y, 20, length, 4, UiSprite.Type.Filled);
            fill.fillDirection = UiSprite.FillDirection.Vertical;
            UiSprite thumb = kit.Sprite(go, "ZoomThumb", "thumb", kStripLeft, y + length / 2, 36, 36, 6, UiSprite.Type.Simple);
            WidgetTools.AddWidgetCollider(thumb.gameObject);
            WidgetTools.AddSliderCollider(go, back.cachedTransform, thumb.cachedTransform, false);
            UiSlider slider = go.AddComponent<UiSlider>();
            slider.direction = UiSlider.Direction.Vertical;
            slider.foreground = fill.cachedTransform;
            slider.thumb = thumb.cachedTransform;
            return slider;
        }

        // What the markers stand for, down the right strip beside the map (the map's camera draws
        // over everything inside the strips); shown and hidden by the legend button.
        static GameObject Legend(KitBuilder kit, GameObject parent)
        {
            const float top = 200, row = 96;
            GameObject legend = kit.Place(parent, "LegendPanel", kStripRight, top + 1.5f * row);
            kit.Sprite(legend, "LegendBack", "panel", kStripRight, top + 1.5f * row, 104, 4 * row + 16, 30);
            Entry(kit, legend, "arrow_up", kOwn, GameLiterals.LevelMap.OwnKey, top);
            Entry(kit, legend, "quest_main", Color.white, GameLiterals.LevelMap.QuestKey, top + row);
            Entry(kit, legend, "thumb", kPortal, GameLiterals.LevelMap.PortalKey, top + 2 * row);
            Entry(kit, legend, "thumb", kNpc, GameLiterals.LevelMap.NpcKey, top + 3 * row);
            legend.SetActive(false);
            return legend;
        }

        // The mark over its caption, the caption shrunk to the strip.
        static void Entry(KitBuilder kit, GameObject legend, string sprite, Color colour, string key, float y)
        {
            kit.Sprite(legend, key + "Mark", sprite, kStripRight, y - 16, 30, 30, 31, UiSprite.Type.Simple).color = colour;
            UiLabel caption = Caption(kit, legend, key + "Caption", key, kStripRight, y + 22, 32);
            caption.transform.localScale *= 0.7f;
        }
    }
}
