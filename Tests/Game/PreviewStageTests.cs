using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A panel's preview camera over the rig's widget camera: its picture is the UI camera's over
    // its (clipped) part of the screen, and it is off while the panel is hidden or a box or the shop is up.
    public static class PreviewStageTests
    {
        public static void ClipsItsRectangleAndLinesUpWithTheUiCamera()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                GameObject panel = rig.Keep(new GameObject("Panel"));
                panel.layer = WidgetRig.UiLayer;
                PreviewStage stage = PreviewStage.Attach(panel, null);
                Assert.True(stage != null && stage.PreviewCamera != null, "the content's camera");
                rig.Keep(stage.PreviewCamera.gameObject);
                Camera preview = stage.PreviewCamera;
                Assert.True(preview.cullingMask == 1 << LayerMask.NameToLayer(GameLiterals.Layers.Preview), "the preview layer only");
                // A placement that runs past the screen's left and top, as an anchor's may.
                preview.rect = new Rect(-0.25f, 0.5f, 1f, 1f);
                rig.Step();
                Rect r = preview.rect;
                Assert.True(preview.enabled && Mathf.Abs(r.x) < 1e-5f && Mathf.Abs(r.y - 0.5f) < 1e-5f && Mathf.Abs(r.width - 0.75f) < 1e-5f &&
                            Mathf.Abs(r.height - 0.5f) < 1e-5f, "clipped to the screen: " + r);
                Camera ui = rig.camera.cachedCamera;
                foreach (Vector3 point in new[] { new Vector3(2f, 3f, 0f), new Vector3(7f, 0.5f, 2f), new Vector3(-3f, 7f, -1f) })
                {
                    Vector3 a = ui.WorldToScreenPoint(point), b = preview.WorldToScreenPoint(point);
                    Assert.True(Mathf.Abs(a.x - b.x) < 0.01f && Mathf.Abs(a.y - b.y) < 0.01f, point + " shown at " + b + ", the UI at " + a);
                }

                preview.rect = new Rect(1.2f, 0.1f, 1f, 1f);
                rig.Step();
                Assert.True(!preview.enabled, "off with no part of the screen");
            }
        }

        public static void OffWhileHiddenOrABoxIsUp()
        {
            using (var rig = new WidgetRig())
            {
                rig.runScripts = true;
                GameObject panel = rig.Keep(new GameObject("Panel"));
                panel.layer = WidgetRig.UiLayer;
                PreviewStage stage = PreviewStage.Attach(panel, null);
                Camera preview = stage.PreviewCamera;
                GameObject eye = preview.gameObject;
                rig.Step();
                Assert.True(preview.enabled, "on with its panel");
                MessageBox box = rig.Keep(new GameObject("Box")).AddComponent<MessageBox>();
                box.Current = rig.Keep(new GameObject("Notice")).AddComponent<MessageBoxPanel>();
                rig.Step();
                Assert.True(!preview.enabled, "off under a box");
                box.Current = null;
                rig.Step();
                Assert.True(preview.enabled, "on again once the box is gone");
                // The shop opened over the screen (the appearance screen's Get Mithril).
                ShopPanel.OpenPanel = rig.Keep(new GameObject("Shop"));
                rig.Step();
                Assert.True(!preview.enabled, "off under the shop panel");
                ShopPanel.OpenPanel = null;
                rig.Step();
                Assert.True(preview.enabled, "on again once the shop is closed");
                panel.SetActive(false);
                rig.Step();
                Assert.True(!preview.enabled, "off with its panel hidden");
                Object.DestroyImmediate(panel);
                rig.Step();
                Assert.True(eye == null, "gone with its panel");
            }
        }
    }
}
