using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // A player's look at the level map: the heads-up strip's Map opens it, then a zoom-in tap, a
    // drag across the map, a two-finger pinch, a drag of the zoom slider, a zoom-out tap and the
    // legend, each told with the view it left, and the shared close button closes it. Shots of the
    // map as it opened and with its legend.
    public static class LevelMapTour
    {
        const string kLog = "levelmap: ";
        // Frames a screen is up before a player's tap on it lands.
        const int kSettle = 30;

        static LevelMapView View()
        {
            return (LevelMapView)Object.FindObjectOfType(typeof(LevelMapView));
        }

        static string Told(LevelMapView view)
        {
            Camera camera = view.GetComponent<Camera>();
            Vector3 at = view.transform.localPosition;
            return "size " + camera.orthographicSize.ToString("0.00") + " of " + view.minZoom.ToString("0.00") + "-" + view.maxZoom.ToString("0.00") +
                   ", slider " + view.zoomSlider.sliderValue.ToString("0.00") + ", view at " + at.x.ToString("0") + "," + at.y.ToString("0");
        }

        static IEnumerator Settle(int frames)
        {
            for (int i = 0; i < frames; ++i)
                yield return null;
        }

        static bool Fail(string why)
        {
            FlowLog.Write(kLog + "failed: " + why);
            return false;
        }

        // The collider's screen rectangle through the camera that draws its layer.
        static bool ScreenBox(GameObject control, out Rect box)
        {
            box = new Rect();
            Collider collider = control != null ? control.GetComponent<Collider>() : null;
            WidgetCamera view = control != null ? WidgetCamera.FindCameraForLayer(control.layer) : null;
            if (collider == null || view == null)
                return false;
            Vector3 a = view.cachedCamera.WorldToScreenPoint(collider.bounds.min);
            Vector3 b = view.cachedCamera.WorldToScreenPoint(collider.bounds.max);
            box = new Rect(Mathf.Min(a.x, b.x), Mathf.Min(a.y, b.y), Mathf.Abs(b.x - a.x), Mathf.Abs(b.y - a.y));
            return true;
        }

        public static IEnumerator Run(MonoBehaviour host, string shotPrefix)
        {
            var button = (LevelMapButton)Object.FindObjectOfType(typeof(LevelMapButton));
            Vector2 at;
            if (button == null || !BotScreen.CentreOf(button.gameObject, out at))
            {
                Fail("no Map button on the heads-up strip");
                yield break;
            }
            yield return host.StartCoroutine(BotGestures.Tap(at));
            yield return Settle(kSettle);
            LevelMapView view = View();
            if (LevelMapScreen.Current == null || view == null)
            {
                Fail("the Map button opened no map");
                yield break;
            }
            int clones = view.markerParent.transform.childCount, quests = 0;
            foreach (Transform marker in view.markerParent.transform)
                quests += marker.name.StartsWith("QuestMarker") || marker.name.StartsWith("OtherQuestMarker") ? 1 : 0;
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            MarkerComponent own = view.ownMarkers.Length > hero.playerSlot ? view.ownMarkers[hero.playerSlot] : null;
            FlowLog.Write(kLog + "open, " + clones + " markers (" + quests + " of quests), the hero's " + (own != null && own.gameObject.activeSelf ? "shown" : "missing") +
                          "; " + Told(view));
            Application.CaptureScreenshot(shotPrefix + "-open.png");
            yield return null;

            if (!BotScreen.CentreOf(view.zoomInButton, out at))
            {
                Fail("no zoom-in button");
                yield break;
            }
            yield return host.StartCoroutine(BotGestures.Tap(at));
            yield return host.StartCoroutine(BotGestures.Tap(at));
            FlowLog.Write(kLog + "zoomed in twice: " + Told(view));

            // The gestures' rectangle, less a margin: a drag, then two fingers spread apart.
            Vector4 area = view.mapRoot.GetComponent<GestureArea>().Area;
            var middle = new Vector2(area.x + area.z / 2f, area.y + area.w / 2f);
            float reach = Mathf.Min(area.z, area.w) * 0.2f;
            yield return host.StartCoroutine(BotGestures.Drag(middle, middle + new Vector2(reach, reach * 0.5f), 0.5f));
            yield return Settle(2);
            FlowLog.Write(kLog + "dragged: " + Told(view));
            yield return host.StartCoroutine(Pinch(middle, reach * 0.3f, reach));
            FlowLog.Write(kLog + "pinched apart: " + Told(view));

            Rect slider;
            if (!ScreenBox(view.zoomSlider.gameObject, out slider))
            {
                Fail("no zoom slider");
                yield break;
            }
            float across = slider.x + slider.width / 2f;
            var low = new Vector2(across, slider.y + slider.height * 0.2f);
            var high = new Vector2(across, slider.y + slider.height * 0.75f);
            yield return host.StartCoroutine(BotGestures.Drag(low, high, 0.5f));
            yield return Settle(2);
            FlowLog.Write(kLog + "slider dragged: " + Told(view));

            if (!BotScreen.CentreOf(view.zoomOutButton, out at))
            {
                Fail("no zoom-out button");
                yield break;
            }
            yield return host.StartCoroutine(BotGestures.Tap(at));
            FlowLog.Write(kLog + "zoomed out: " + Told(view));
            if (!BotScreen.CentreOf(view.legendButton, out at))
            {
                Fail("no legend button");
                yield break;
            }
            yield return host.StartCoroutine(BotGestures.Tap(at));
            yield return Settle(kSettle);
            FlowLog.Write(kLog + "legend " + (view.legendPanel.activeSelf ? "shown" : "hidden"));
            Application.CaptureScreenshot(shotPrefix + "-legend.png");
            yield return null;

            CloseAllButton close = CloseAllButton.Instance;
            if (close == null || !BotScreen.CentreOf(close.Button, out at))
            {
                Fail("no close button over the map");
                yield break;
            }
            yield return host.StartCoroutine(BotGestures.Tap(at));
            yield return Settle(2);
            FlowLog.Write(kLog + (LevelMapScreen.Current == null && View() == null ? "closed" : "failed: still open after its close"));
        }

        // Two fingers either side of the point, moved apart from the gap to the spread.
        static IEnumerator Pinch(Vector2 centre, float gap, float spread)
        {
            const int moves = 20;
            var side = new Vector2(1f, 0f);
            BotInput.TouchDown(0, centre - side * gap);
            BotInput.TouchDown(1, centre + side * gap);
            for (int i = 1; i <= moves; ++i)
            {
                yield return null;
                float d = Mathf.Lerp(gap, spread, i / (float)moves);
                BotInput.TouchMove(0, centre - side * d);
                BotInput.TouchMove(1, centre + side * d);
            }
            yield return null;
            BotInput.TouchUp(0, centre - side * spread);
            BotInput.TouchUp(1, centre + side * spread);
            yield return null;
        }
    }
}
