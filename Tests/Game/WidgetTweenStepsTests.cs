using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The screen tweens' update steps sampled directly at chosen factors, the tweens disabled so
    // that no frame moves them.
    public static class WidgetTweenStepsTests
    {
        static void Run(System.Action<List<Object>> test)
        {
            var made = new List<Object>();
            try
            {
                test(made);
            }
            finally
            {
                foreach (Object o in made)
                    if (o != null)
                        Object.DestroyImmediate(o);
            }
        }

        static T Tween<T>(List<Object> made, string name) where T : UiTween
        {
            var go = new GameObject(name);
            made.Add(go);
            T tween = go.AddComponent<T>();
            tween.enabled = false;
            return tween;
        }

        public static void PositionTweensFollowTheirFormulas()
        {
            Run(made =>
            {
                OrbitPositionTween orbit = Tween<OrbitPositionTween>(made, "Orbit");
                orbit.center = new Vector3(1, 2, 3);
                orbit.radius = 10;
                orbit.to = 90;
                HopPositionTween hop = Tween<HopPositionTween>(made, "Hop");
                hop.from = new Vector3(0, 0, 0);
                hop.to = new Vector3(100, 0, 0);
                hop.amplitude = new Vector3(0, 30, 0);
                ArcPositionTween arc = Tween<ArcPositionTween>(made, "Arc");
                arc.from = new Vector3(10, 10, 0);
                arc.to = new Vector3(50, 10, 0);
                arc.amplitude = new Vector3(0, 0, 8);
                EulerRotationTween euler = Tween<EulerRotationTween>(made, "Euler");
                euler.to = new Vector3(0, 0, 90);
                PulseScaleTween pulse = Tween<PulseScaleTween>(made, "Pulse");
                pulse.from = Vector3.one;
                pulse.to = new Vector3(2, 2, 1);
                pulse.amplitude = new Vector3(0.5f, 0.5f, 0);
                var cases = new[]
                {
                    new { tween = (UiTween)orbit, f = 0f, want = new Vector3(11, 2, 3), scaleCase = false },
                    new { tween = (UiTween)orbit, f = 0.5f, want = new Vector3(8.071f, 9.071f, 3), scaleCase = false },
                    new { tween = (UiTween)orbit, f = 1f, want = new Vector3(1, 12, 3), scaleCase = false },
                    new { tween = (UiTween)hop, f = 0.5f, want = new Vector3(50, 30, 0), scaleCase = false },
                    new { tween = (UiTween)hop, f = 1f, want = new Vector3(100, 0, 0), scaleCase = false },
                    new { tween = (UiTween)arc, f = 0.5f, want = new Vector3(30, 10, 8), scaleCase = false },
                    new { tween = (UiTween)arc, f = 1f, want = new Vector3(50, 10, 0), scaleCase = false },
                    new { tween = (UiTween)pulse, f = 0.5f, want = new Vector3(2, 2, 1), scaleCase = true },
                    new { tween = (UiTween)pulse, f = 1f, want = new Vector3(2, 2, 1), scaleCase = true },
                };
                foreach (var c in cases)
                {
                    c.tween.Sample(c.f, false);
                    Transform t = c.tween.transform;
                    Assert.Near(c.want, c.scaleCase ? t.localScale : t.localPosition, 1e-3f, c.tween.name + " at " + c.f);
                }
                euler.Sample(0.5f, false);
                Assert.Near(45f, euler.transform.eulerAngles.z, 1e-3f, "the rotation half way");
            });
        }

        public static void HoldEndArrivesEarlyAndAHoldAsLongAsTheRunJumps()
        {
            Run(made =>
            {
                HoldEndPositionTween hold = Tween<HoldEndPositionTween>(made, "Hold");
                hold.duration = 2f;
                hold.hold = 0.5f;
                hold.to = new Vector3(100, 0, 0);
                hold.Sample(0.375f, false);
                Assert.Near(new Vector3(50, 0, 0), hold.position, 1e-3f, "half way at f = 0.375 with p = 0.25");
                foreach (float f in new[] { 0.76f, 0.9f, 1f })
                {
                    hold.Sample(f, false);
                    Assert.Equal(new Vector3(100, 0, 0), hold.position, "held at to at f = " + f);
                }
                foreach (float h in new[] { 2f, 3f })
                {
                    hold.hold = h;
                    hold.Sample(0f, false);
                    Assert.Equal(Vector3.zero, hold.position, "hold " + h + " of 2 s: from at f = 0, no NaN");
                    hold.Sample(0.01f, false);
                    Assert.Equal(new Vector3(100, 0, 0), hold.position, "hold " + h + " of 2 s: to once f > 0");
                }
            });
        }

        public static void AlphaClipAndGridTweensSetTheirTargets()
        {
            Run(made =>
            {
                PingPongAlphaTween ping = Tween<PingPongAlphaTween>(made, "Ping");
                UiSprite own = ping.gameObject.AddComponent<UiSprite>();
                var child = new GameObject("Child");
                child.transform.parent = ping.transform;
                UiSprite inner = child.AddComponent<UiSprite>();
                inner.color = new Color(0.2f, 0.4f, 0.6f, 1f);
                ping.from = 0.2f;
                ping.to = 1f;
                ping.pingPong = true;
                ping.CollectWidgets();
                Assert.Equal(3, ping.widgets.Count, "the object's own widget is listed twice, the child's once");
                foreach (var c in new[] { new { f = 0f, a = 1f }, new { f = 0.5f, a = 0.2f }, new { f = 1f, a = 1f }, new { f = 0.75f, a = 0.6f } })
                {
                    ping.Sample(c.f, false);
                    Assert.Near(c.a, own.alpha, 1e-5f, "ping-pong alpha at " + c.f);
                    Assert.Near(c.a, inner.alpha, 1e-5f, "the child's too at " + c.f);
                }
                Assert.Near(0.4f, inner.color.g, 1e-6f, "only alpha changes");

                WidgetGroupAlphaTween group = Tween<WidgetGroupAlphaTween>(made, "Group");
                UiSprite groupSprite = group.gameObject.AddComponent<UiSprite>();
                group.from = 1f;
                group.to = 0f;
                group.CollectWidgets();
                group.Sample(0.25f, false);
                Assert.Near(0.75f, groupSprite.alpha, 1e-5f, "group alpha a quarter of the way");

                PanelClipTween clip = Tween<PanelClipTween>(made, "Clip");
                clip.panel = clip.gameObject.AddComponent<UiPanel>();
                clip.from = new Vector4(0, 0, 100, 100);
                clip.to = new Vector4(50, -20, 200, 100);
                clip.Sample(0.5f, false);
                Assert.Equal(new Vector4(25, -10, 150, 100), clip.panel.clipRange, "clip half way");

                GridScaleTween scale = Tween<GridScaleTween>(made, "Scale");
                scale.to = new Vector3(3, 3, 1);
                scale.Sample(0.5f, false);
                Assert.Equal(new Vector3(2, 2, 1), scale.transform.localScale, "no grids: only scales");
                UiGrid grid = scale.gameObject.AddComponent<UiGrid>();
                grid.repositionNow = false;
                scale.grids.Add(grid);
                scale.Sample(1f, false);
                Assert.True(grid.repositionNow, "a listed grid lays out again");
            });
        }
    }
}
