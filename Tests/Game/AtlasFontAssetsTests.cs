using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Replacements of atlases and fonts. The generated assets themselves are checked in the player by
    // the KitGallery scenario: this host cannot load prefabs whose scripts carry nested fields.
    public static class AtlasFontAssetsTests
    {
        public static void ReplacementsRedirectAndRefuseLoops()
        {
            using (var scene = new KitScene())
            {
                UiAtlas first = scene.MakeAtlas("First"), second = scene.MakeAtlas("Second");
                second.spriteList = new List<UiAtlas.Sprite> { new UiAtlas.Sprite { name = "square", outer = new Rect(60, 60, 20, 20), inner = new Rect(60, 60, 20, 20) } };
                UiSprite sprite = scene.Sprite("s", first, "square", 0, Vector3.zero, new Vector3(20, 20, 1));
                scene.panel.Refresh();
                int uploads = scene.panel.uploadCount;
                first.replacement = second;
                scene.panel.Refresh();
                Assert.Equal(uploads + 1, scene.panel.uploadCount, "its widgets redrawn");
                Assert.Equal(second.material, sprite.material, "the replacement's material");
                Assert.Near(0.6f, scene.panel.drawCalls[0].mesh.uv[0].x, 1e-5f, "the replacement's sprite");
                var log = TarneEngine.Tests.EngineHost.CaptureLog(() => second.replacement = first);
                Assert.True(second.replacement == null, "a loop refused");
                Assert.True(log.Count == 1 && log[0].Key == LogType.Error && log[0].Value.Contains("loop"), "and logged");

                UiFont f1 = scene.MakeFont("F1"), f2 = scene.MakeFont("F2");
                f1.replacement = f2;
                log = TarneEngine.Tests.EngineHost.CaptureLog(() => f2.replacement = f1);
                Assert.True(f2.replacement == null && log.Count == 1, "a font loop refused");
                f1.replacement = f1;
                Assert.Equal(f2, f1.replacement, "no font replaces itself");
            }
        }
    }
}
