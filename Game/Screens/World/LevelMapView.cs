using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The current level's map in a framed window, seen through its own orthographic camera that
    // the player pans by dragging and zooms by pinching, by two buttons or by a slider. World
    // positions are projected onto the map plane: the left reference's x is the map's left edge,
    // the right reference's x its right edge and its z the top, the bottom reference's z the
    // bottom. Lives on the map camera's object.
    public class LevelMapView : TouchHandlerBase
    {
        const string kLog = "level map: ";
        public const float kZoomStep = 0.1f;
        public const float kPinchDivisor = 8f;
        const float kMarkerPeriod = 0.05f;
        // The window's frame around the camera's view, and the strip on its left the gestures leave.
        const float kWindowMarginX = 220f;
        const float kWindowMarginY = 20f;
        const float kGestureStrip = 100f;
        const float kFar = 1000000f;

        public GameObject zoomInButton;
        public GameObject zoomOutButton;
        public GameObject legendButton;
        public GameObject legendPanel;
        public UiSlider zoomSlider;
        public Transform frame;
        // Their child marker components, one per party slot, become the two marker arrays.
        public GameObject ownMarkerRoot;
        public GameObject otherMarkerRoot;
        // Its local scale is the map's size.
        public GameObject mapRoot;
        public GameObject markerParent;
        public GameObject objectMarkerTemplate;
        public GameObject questMarkerTemplate;
        public GameObject otherQuestMarkerTemplate;
        public GameObject levelObjectMarkerTemplate;
        public GameObject specialMarkerTemplate;
        public GameObject taggedMarkerTemplate;
        public MarkerComponent[] ownMarkers = new MarkerComponent[0];
        public MarkerComponent[] otherMarkers = new MarkerComponent[0];

        public float minZoom = 0.5f;
        public float maxZoom = 2f;
        public float uiWidth;
        public float uiHeight;
        public float mapWidth;
        public float mapHeight;
        public float scaleX;
        public float scaleY;
        public float offsetX;
        public float offsetY;
        public Vector3 worldRight;
        public Vector3 worldLeft;
        public float lastMarkerUpdate;
        // Reused by each refresh of the other players' markers.
        bool[] mUsed = new bool[0];

        Camera View { get { return GetComponent<Camera>(); } }

        void Awake()
        {
            Hide(objectMarkerTemplate);
            Hide(questMarkerTemplate);
            Hide(otherQuestMarkerTemplate);
            Hide(levelObjectMarkerTemplate);
            Hide(specialMarkerTemplate);
            Hide(taggedMarkerTemplate);
            CollectMarkers();
            if (zoomSlider != null)
                zoomSlider.onValueChange += OnZoomSlider;
            if (zoomInButton != null)
                AddListeners(zoomInButton);
            if (zoomOutButton != null)
                AddListeners(zoomOutButton);
            if (legendButton != null)
                AddListeners(legendButton);
            LoadMap();
            SetupViewport();
        }

        void Start()
        {
            LocalHero hero = Hero();
            PlaceOwnMarker(hero);
            MarkerComponent own = hero != null ? Slot(ownMarkers, hero.playerSlot) : null;
            if (own != null)
                transform.localPosition = own.transform.localPosition;
            ClampView();
            PlaceSpecialMarker();
            PlaceLevelObjectMarkers();
            PlaceObjectMarkers();
            PlayerData player = GameApp.Instance.playerData;
            StageQuestList.Refresh(player != null ? player.questLog : null);
            PlaceQuestMarkers();
            PlaceTaggedMarkers();
        }

        void Update()
        {
            if (Time.time - lastMarkerUpdate <= kMarkerPeriod)
                return;
            lastMarkerUpdate = Time.time;
            RefreshOtherMarkers();
        }

        // The party markers under their roots, hidden until placed.
        public void CollectMarkers()
        {
            ownMarkers = Markers(ownMarkerRoot);
            otherMarkers = Markers(otherMarkerRoot);
            mUsed = new bool[otherMarkers.Length];
        }

        static void Hide(GameObject go)
        {
            if (go != null)
                go.SetActive(false);
        }

        static MarkerComponent[] Markers(GameObject root)
        {
            if (root == null)
                return new MarkerComponent[0];
            MarkerComponent[] found = root.GetComponentsInChildren<MarkerComponent>();
            foreach (MarkerComponent marker in found)
                marker.gameObject.SetActive(false);
            return found;
        }

        static LocalHero Hero()
        {
            WorldState world = GameApp.Instance.worldState;
            return world != null ? world.LocalPlayer : null;
        }

        // The marker of a party slot; null (the slot skipped) past the array.
        static MarkerComponent Slot(MarkerComponent[] markers, int slot)
        {
            return slot >= 0 && slot < markers.Length ? markers[slot] : null;
        }

        // The current level's map picture under the map root, sized to the level's map, and the
        // projection between its edges.
        public void LoadMap()
        {
            LocalHero hero = Hero();
            LevelConfig level = hero != null ? hero.GetCurrentLevelConfig() : null;
            if (level == null || mapRoot == null || string.IsNullOrEmpty(level.mapPrefab))
                return;
            Transform root = mapRoot.transform;
            if (root.childCount > 0)
                SceneUtil.DestroyTree(root.GetChild(0).gameObject);
            root.localScale = new Vector3(level.mapSize.x, level.mapSize.y, 0f);
            var prefab = Resources.Load(GameLiterals.WorldMap.MiniMapFolder + level.mapPrefab) as GameObject;
            if (prefab != null)
            {
                var picture = (GameObject)Instantiate(prefab);
                picture.transform.parent = root;
                picture.transform.position = Vector3.zero;
                picture.transform.localPosition = Vector3.zero;
                picture.transform.localRotation = Quaternion.identity;
                picture.transform.localScale = Vector3.one;
                picture.SetActive(true);
            }
            SetProjection(level.mapSize, level.mapLeft, level.mapRight, level.mapBottom);
        }

        // The camera's rectangle inside the window, the gesture area over it less a strip on the
        // left, and the zoom-out limit.
        public void SetupViewport()
        {
            UiRoot kitRoot = frame != null ? FindRoot(frame) : null;
            if (frame == null || kitRoot == null || mapRoot == null || Screen.height == 0)
                return;
            uiHeight = kitRoot.activeHeight;
            uiWidth = uiHeight * Screen.width / Screen.height;
            Vector3 window = frame.localScale;
            float w = window.x - kWindowMarginX, h = window.y - kWindowMarginY;
            float v = h / window.y * ScreenFitter.DesignHeight / uiHeight;
            View.rect = new Rect((1f - w / uiWidth) / 2f, (1f - v) / 2f, w / uiWidth, h / uiHeight);
            GestureArea gestures = WidgetTools.GetOrAddComponent<GestureArea>(mapRoot);
            gestures.onDrag = OnMapDrag;
            gestures.onZoom = OnMapPinch;
            float cx = Screen.width / 2;
            float cy = ScreenFitter.DesignHeight / 2;
            for (Transform t = frame; t != null && t.GetComponent<UiRoot>() == null; t = t.parent)
                cy += t.localPosition.y;
            float k = Screen.height / uiHeight;
            cy *= k;
            w *= k;
            h *= k;
            gestures.Area = new Vector4(cx - w / 2f + kGestureStrip, cy - h / 2f, w - kGestureStrip, h);
            SetSizes(uiHeight, (float)Screen.width / Screen.height, mapRoot.transform.localScale.x, mapRoot.transform.localScale.y);
        }

        static UiRoot FindRoot(Transform from)
        {
            for (Transform t = from; t != null; t = t.parent)
            {
                UiRoot root = t.GetComponent<UiRoot>();
                if (root != null)
                    return root;
            }
            return null;
        }

        // The marker's heading follows the unit's, against the direction to the map's middle.
        public void PlaceMarker(Transform unit, Transform marker, bool rotate)
        {
            if (unit == null || marker == null)
                return;
            if (rotate)
            {
                Vector3 middle = (worldRight + worldLeft) * 0.5f;
                marker.eulerAngles = new Vector3(0f, 0f, FacingAngles.HeadingDelta(unit.forward, (middle - unit.position).normalized));
            }
            ProjectToMap(unit.position.x, unit.position.z, marker);
        }

        public void PlaceOwnMarker(LocalHero hero)
        {
            MarkerComponent own = hero != null ? Slot(ownMarkers, hero.playerSlot) : null;
            if (own == null || hero.transform == null)
                return;
            own.gameObject.SetActive(true);
            PlaceMarker(hero.transform, own.transform, true);
        }

        // The allies the HUD lists move their markers; the markers of slots no ally holds go.
        public void RefreshOtherMarkers()
        {
            if (mUsed.Length != otherMarkers.Length)
                mUsed = new bool[otherMarkers.Length];
            for (int i = 0; i < mUsed.Length; ++i)
                mUsed[i] = false;
            foreach (HudTarget target in UserStateHUD.Instance.GetPartyTargets().Values)
            {
                var ally = target.Unit as Player;
                MarkerComponent marker = ally != null ? Slot(otherMarkers, ally.playerSlot) : null;
                if (marker == null || ally.transform == null)
                    continue;
                PlaceMarker(ally.transform, marker.transform, true);
                mUsed[ally.playerSlot] = true;
            }
            for (int i = 0; i < otherMarkers.Length; ++i)
            {
                GameObject shown = otherMarkers[i].gameObject;
                if (mUsed[i] != shown.activeSelf)
                    WidgetTools.SetActiveState(shown, mUsed[i]);
            }
        }

        // A clone of the template under the marker parent, placed at the world point without rotation.
        public GameObject PlaceClone(GameObject template, Vector3 world)
        {
            if (template == null || markerParent == null)
                return null;
            // Parented before it wakes: activated at the root its widgets would make a panel of
            // their own instead of joining the map's.
            var clone = (GameObject)Instantiate(template);
            clone.transform.parent = markerParent.transform;
            clone.SetActive(true);
            clone.transform.localScale = template.transform.localScale;
            clone.transform.rotation = template.transform.rotation;
            clone.transform.position = template.transform.position;
            ProjectToMap(world.x, world.z, clone.transform);
            return clone;
        }

        public void PlaceObjectMarkers()
        {
            LevelContext level = GameApp.Instance.levelContext;
            if (level == null)
                return;
            foreach (GameObject marked in level.FindMarkerObjects())
                PlaceClone(objectMarkerTemplate, marked.transform.position);
        }

        public void PlaceSpecialMarker()
        {
            LevelContext level = GameApp.Instance.levelContext;
            GameObject special = level != null ? level.GetFirstKindNpcObject() : null;
            if (special != null)
                PlaceClone(specialMarkerTemplate, special.transform.position);
        }

        public void PlaceLevelObjectMarkers()
        {
            if (GameApp.Instance.levelContext == null)
                return;
            foreach (GameObject found in GameObject.FindGameObjectsWithTag(TagNames.npc))
                PlaceClone(levelObjectMarkerTemplate, found.transform.position);
        }

        public void PlaceTaggedMarkers()
        {
            foreach (GameObject found in GameObject.FindGameObjectsWithTag(GameLiterals.Tags.Portal))
                PlaceClone(taggedMarkerTemplate, found.transform.position);
        }

        // The open targets of the quests in this level; a quest elsewhere marks the marked object
        // nearest to the hero, once.
        public void PlaceQuestMarkers()
        {
            bool online = StageQuestList.Online;
            GameObject template = StageQuestList.OpenKind(online) == 1 ? questMarkerTemplate : otherQuestMarkerTemplate;
            WorldState world = GameApp.Instance.worldState;
            int here = world != null ? world.LevelId : -1;
            bool elsewhere = false;
            foreach (StageQuest quest in StageQuestList.List(online))
            {
                if (quest.stage != here)
                {
                    elsewhere = true;
                    continue;
                }
                foreach (StageQuest.Target target in quest.targets)
                    if (!target.done)
                        PlaceClone(template, new Vector3(target.x, 0f, target.z));
            }
            LevelContext level = GameApp.Instance.levelContext;
            LocalHero hero = Hero();
            if (!elsewhere || level == null || hero == null || hero.transform == null)
                return;
            GameObject nearest = null;
            float best = kFar;
            foreach (GameObject marked in level.FindMarkerObjects())
            {
                float d = Vector3.Distance(marked.transform.position, hero.transform.position);
                if (d < best)
                {
                    best = d;
                    nearest = marked;
                }
            }
            if (nearest != null)
                PlaceClone(template, nearest.transform.position);
        }

        // The projection of a map of the given size between the references. Equal references
        // along an axis give that axis scale 0 (every point on the map's middle line), logged.
        public void SetProjection(Vector2 mapSize, Vector3 left, Vector3 right, Vector3 bottom)
        {
            float width = right.x - left.x, height = right.z - bottom.z;
            if (width == 0f || height == 0f)
                Debug.LogError(kLog + "equal reference points (" + width + " wide, " + height + " high), the markers sit on the middle");
            scaleX = width == 0f ? 0f : mapSize.x / width;
            offsetX = mapSize.x / 2f - right.x * scaleX;
            scaleY = height == 0f ? 0f : mapSize.y / height;
            offsetY = mapSize.y / 2f - right.z * scaleY;
            if (width == 0f)
                offsetX = 0f;
            if (height == 0f)
                offsetY = 0f;
            worldRight = right;
            worldLeft = left;
        }

        public Vector3 Project(float x, float z)
        {
            return new Vector3(offsetX + scaleX * x, offsetY + scaleY * z, 0f);
        }

        public void ProjectToMap(float x, float z, Transform marker)
        {
            if (marker != null)
                marker.localPosition = Project(x, z);
        }

        // The view's size in UI units and the map's; the zoom-out limit keeps the view inside
        // the map.
        public void SetSizes(float viewHeight, float aspect, float width, float height)
        {
            uiHeight = viewHeight;
            uiWidth = viewHeight * aspect;
            mapWidth = width;
            mapHeight = height;
            Rect rect = View.rect;
            float viewAspect = rect.height > 0f ? rect.width / rect.height : 1f;
            maxZoom = Mathf.Min(maxZoom, Mathf.Min(mapWidth / (uiWidth * viewAspect), mapHeight / uiHeight));
            View.orthographicSize = maxZoom;
        }

        public void ClampView()
        {
            Camera view = View;
            float size = Mathf.Clamp(view.orthographicSize, minZoom, maxZoom);
            view.orthographicSize = size;
            // No zoom range leaves the slider at its start rather than dividing by zero.
            float range = maxZoom - minZoom;
            if (zoomSlider != null)
                zoomSlider.sliderValue = range > 0f ? (size - minZoom) / range : 0f;
            Rect rect = view.rect;
            float viewAspect = rect.height > 0f ? rect.width / rect.height : 1f;
            float slackX = Mathf.Abs((uiWidth * viewAspect * size - mapWidth) * 0.5f);
            float slackY = Mathf.Abs((uiHeight * size - mapHeight) * 0.5f);
            Vector3 p = transform.localPosition;
            transform.localPosition = new Vector3(Mathf.Clamp(p.x, -slackX, slackX), Mathf.Clamp(p.y, -slackY, slackY), p.z);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == zoomInButton)
                Zoom(-kZoomStep);
            else if (button == zoomOutButton)
                Zoom(kZoomStep);
            else if (button == legendButton && legendPanel != null)
            {
                WidgetTools.SetActiveState(legendPanel, !legendPanel.activeSelf);
                foreach (UiTween tween in legendPanel.GetComponentsInChildren<UiTween>())
                {
                    tween.Reset();
                    tween.Play(true);
                }
            }
        }

        void Zoom(float by)
        {
            View.orthographicSize += by;
            ClampView();
        }

        public void OnZoomSlider(float v)
        {
            Debug.Log(kLog + "zoom " + v);
            View.orthographicSize = minZoom + (maxZoom - minZoom) * v;
            ClampView();
        }

        public void OnMapDrag(Vector2 delta)
        {
            transform.localPosition -= new Vector3(delta.x, delta.y, 0f);
            ClampView();
        }

        public void OnMapPinch(float amount)
        {
            Zoom(-amount / kPinchDivisor);
        }
    }
}
