using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    public static class WidgetToolsOpsTests
    {
        public static void ActivationReachesThreeLevels()
        {
            var top = new GameObject("top");
            try
            {
                GameObject middle = WidgetTools.AddChild(top, "middle");
                GameObject leaf = WidgetTools.AddChild(middle, "leaf");
                leaf.SetActive(false);
                WidgetTools.SetActiveState(top, false);
                Assert.True(!top.activeSelf && !middle.activeSelf && !leaf.activeSelf, "all off");
                WidgetTools.SetActiveState(top, true);
                Assert.True(top.activeSelf && middle.activeSelf && leaf.activeSelf, "all on, the leaf too");
                Assert.Equal(leaf.transform, WidgetTools.FindChild(top.transform, "leaf"), "found two levels down");
                Assert.True(WidgetTools.FindChild(top.transform, "none") == null, "no such child");
                BoxCollider box = WidgetTools.GetOrAddComponent<BoxCollider>(middle);
                Assert.Equal(box, WidgetTools.GetOrAddComponent<BoxCollider>(middle), "got, not added twice");
                Assert.Equal(box, WidgetTools.FindInParents<BoxCollider>(leaf), "in a parent");
                Assert.True(WidgetTools.FindInParents<Camera>(leaf) == null, "in none");
            }
            finally
            {
                Object.DestroyImmediate(top);
            }
        }

        public static void ChildrenTakeTheParentsLayerAndIdentity()
        {
            var parent = new GameObject("parent");
            try
            {
                parent.layer = 5;
                parent.transform.position = new Vector3(3, 4, 5);
                parent.transform.localScale = new Vector3(2, 2, 2);
                GameObject child = WidgetTools.AddChild(parent);
                Assert.Equal(5, child.layer, "the parent's layer");
                Assert.Near(Vector3.zero, child.transform.localPosition, 0, "at the parent");
                Assert.Near(Vector3.one, child.transform.localScale, 0, "unscaled");
                Assert.Equal(parent.transform, child.transform.parent, "parented");
            }
            finally
            {
                Object.DestroyImmediate(parent);
            }
        }

        public static void SymbolsAreStripped()
        {
            Assert.Equal("red and blue", WidgetTools.StripSymbols("[ff0000]red[-] and [0000ff]blue[-]"), "tags gone");
            Assert.Equal("[zz]", WidgetTools.StripSymbols("[zz]"), "not a tag");
        }

        // The bounds of a 100 x 40 widget turned by 90 degrees are 40 x 100.
        public static void RotatedWidgetsHaveTurnedBounds()
        {
            using (var scene = new KitScene())
            {
                UiSprite sprite = scene.Sprite("s", scene.MakeAtlas("A"), "square", 0, new Vector3(10, 0, 0), new Vector3(100, 40, 1));
                sprite.transform.localEulerAngles = new Vector3(0, 0, 90);
                Bounds b = WidgetTools.CalculateRelativeWidgetBounds(scene.panel.transform, sprite.transform);
                Assert.Near(new Vector3(40, 100, 0), b.size, 1e-3f, "turned");
                Assert.Near(new Vector3(10, 0, 0), b.center, 1e-3f, "around the widget's place");
                BoxCollider box = WidgetTools.AddWidgetCollider(sprite.gameObject);
                Assert.Near(new Vector3(1, 1, 1), box.size, 1e-3f, "the collider in the widget's own space");
            }
        }

        public static void TheSoundVolumeIsAPreference()
        {
            float before = WidgetTools.soundVolume;
            try
            {
                WidgetTools.soundVolume = 0.25f;
                Assert.Near(0.25f, PlayerPrefs.GetFloat("WidgetKit.SoundVolume", 1f), 0, "stored");
                Assert.True(WidgetTools.PlaySound(null) == null, "no clip, no sound");
            }
            finally
            {
                WidgetTools.soundVolume = before;
            }
        }
    }
}
