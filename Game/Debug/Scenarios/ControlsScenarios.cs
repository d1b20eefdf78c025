using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Tests/Game/Scenarios/KitControls.input plays on the ControlsGallery level at time scale 0:
    // taps on the checkbox and the second radio, the slider's thumb dragged from a quarter to three
    // quarters, "Hero" typed into the name field and submitted with Return, the list dragged 300
    // points down past its top, and the cube turned by a sideways drag across its pad.
    [Scenario("KitControls")]
    public sealed class KitControlsScenario : Scenario
    {
        static bool InBounds(UiDraggablePanel list)
        {
            Bounds b = list.bounds;
            return list.panel.CalculateConstrainOffset(b.min, b.max).magnitude < 0.5f;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            Time.timeScale = 0;
            Application.LoadLevel("ControlsGallery");
            yield return driver.WaitFor(() => ControlsGallery.Current != null, 5, "the ControlsGallery level");
            ControlsGallery g = ControlsGallery.Current;
            Quaternion cubeAtStart = g.cube.localRotation;
            List<string> lines = ControlsLog.Lines;
            Func<string> log = () => string.Join("\n", lines.ToArray());
            yield return driver.WaitFor(() => g.wheel != null && g.wheel.SlotCount == 6, 5, "the gallery's wheel of six slots");
            driver.Check(g.wheel.AnglePerSlot == 60f && g.wheel.settled, "six slots of 60 degrees, settled");

            yield return driver.WaitFor(() => g.list.isDragging, 5, "the drag of the list");
            float startY = g.list.transform.localPosition.y;
            yield return driver.WaitFor(() => !g.list.isDragging, 5, "the list's release");
            float released = Time.realtimeSinceStartup;
            driver.Check(!InBounds(g.list), "the list dragged past its end: moved by " + (g.list.transform.localPosition.y - startY));
            yield return driver.WaitFor(() => InBounds(g.list), 5, "the list back within its bounds");
            float back = Time.realtimeSinceStartup - released;
            driver.Check(back <= 1f, "back within its bounds in " + back + " s");
            driver.Check(Time.timeScale == 0f, "time scale 0 throughout");

            Action<string> has = line => driver.Check(lines.Contains(line), "the log has \"" + line + "\":\n" + log());
            has("Controls: Check OnActivate True");
            driver.Check(!g.radioA.isChecked && g.radioB.isChecked, "the second radio checked and the first not");
            has("Controls: RadioA OnActivate False");
            has("Controls: RadioB OnActivate True");
            driver.Check(Math.Abs(g.slider.sliderValue - 0.75f) <= 0.02f, "the slider at 0.75: " + g.slider.sliderValue);
            has("Controls: Name OnSubmit Hero");
            driver.Check(!g.nameInput.selected && g.nameInput.label.text == "Hero", "the field left with its text: " + g.nameInput.label.text);
            yield return driver.WaitFor(() => g.cube.localRotation != cubeAtStart, 5, "the cube turned by the drag");
            yield return driver.WaitFor(() => WidgetCamera.currentTouch == null && Input.touchCount == 0, 5, "the drag's end");
            Vector3 up = g.cube.up;
            driver.Check(Vector3.Dot(up, cubeAtStart * Vector3.up) > 0.999f, "about its own up axis");
            foreach (UiTween tween in g.tweens)
                driver.Check(!tween.enabled && tween.factor == 1f, tween.name + "'s tween finished");
            driver.Check(g.moveBox.cachedTransform.localPosition == g.tweens[0].GetComponent<UiTweenPosition>().to, "the box at its end");
        }
    }

    // The moving box half-way through its 1 s position tween, and the checked checkbox's mark.
    [Scenario("KitTween")]
    public sealed class KitTweenScenario : Scenario
    {
        static readonly Color Mark = new Color32(0xf2, 0xf2, 0xf2, 255);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            Application.LoadLevel("ControlsGallery");
            yield return driver.WaitFor(() => ControlsGallery.Current != null, 5, "the ControlsGallery level");
            ControlsGallery g = ControlsGallery.Current;
            var move = (UiTweenPosition)g.tweens[0];
            yield return driver.WaitFor(() => !move.enabled, 5, "the gallery's own tweens to end");
            g.check.isChecked = true;
            yield return driver.WaitFor(() => g.check.checkSprite.alpha == 1f, 5, "the check mark faded in");

            Vector3 from = g.kit.Place(null, "From", ControlsGallery.MoveFrom.x, ControlsGallery.MoveFrom.y).transform.localPosition;
            Vector3 to = move.to;
            move.cachedTransform.localPosition = from;
            UiTweenPosition.Begin(move.gameObject, 1f, to);
            float started = Time.realtimeSinceStartup;
            // The shot is of the next frame drawn: asked for a frame before half way.
            yield return driver.WaitFor(() => Time.realtimeSinceStartup - started >= 0.5f - 1f / 60f, 5, "0.5 s into the tween");
            ScreenshotCheck shot = driver.Shot("kit-tween.png");
            yield return shot;

            Transform parent = move.cachedTransform.parent;
            Camera ui = WidgetCamera.FindCameraForLayer(move.gameObject.layer).cachedCamera;
            Rect path = shot.ScreenRect(ui, new[] { parent.TransformPoint(from), parent.TransformPoint(to) });
            Vector2 half = new Vector2(path.x + path.width / 2, path.y + path.height / 2);
            var search = new Rect(path.x - 40, path.y - 40, path.width + 80, path.height + 80);
            List<ScreenshotBlob> blobs = shot.Blobs(search, ControlsGallery.MoveColour, 10, 100);
            driver.Check(blobs.Count > 0, "the moving box in the shot near its path " + path);
            float off = (blobs[0].Centre - half).magnitude;
            driver.Check(off <= 12f, "the box " + blobs[0] + " is " + off + " pixels from half-way " + half);

            Rect box = shot.ScreenRect(g.check.checkSprite);
            driver.Check(shot.Share(box, Mark, 16) > 0.05f, "the checked checkbox shows its mark: " + shot.MeanColour(box));
        }
    }
}
