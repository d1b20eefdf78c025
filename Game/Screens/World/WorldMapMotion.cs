using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The world map's motion, added to its built widgets: the title drops in and holds, the stage
    // header fades in with its description unrolled from the middle, the list settles from a
    // slightly smaller size, a closed area's arrow glows, wobbles and its number nods, the header's
    // arrow bobs, and the go button breathes with a glint circling its end. Each tween runs as its
    // object is enabled; the looping ones keep to their object's rest values, so that taps and the
    // list's layout find every control where the layout put it.
    public static class WorldMapMotion
    {
        // Seconds of the opening moves; they end before a player's first tap settles.
        const float kOpening = 0.4f;
        const float kTitleDrop = 30f;
        const float kTitleHold = 0.15f;
        static readonly Vector3 kListStart = new Vector3(0.96f, 0.96f, 1f);
        static readonly Vector3 kArrowBob = new Vector3(0f, 5f, 0f);
        static readonly Vector3 kNumberNod = new Vector3(0f, 4f, 0f);
        static readonly Vector3 kGoBreath = new Vector3(0.05f, 0.05f, 0f);
        // Degrees either way of the closed mark's rest.
        const float kWobble = 8f;
        const float kGlintRadius = 10f;
        const float kGlintSize = 8f;

        public static void Title(GameObject title)
        {
            HoldEndPositionTween drop = title.AddComponent<HoldEndPositionTween>();
            drop.to = title.transform.localPosition;
            drop.from = drop.to + new Vector3(0f, kTitleDrop, 0f);
            drop.hold = kTitleHold;
            drop.duration = kOpening;
            title.transform.localPosition = drop.from;
        }

        // The header's group fades in; the description (in its own clipping panel) unrolls
        // from a strip at its middle to its full width.
        public static void Header(GameObject header, UiPanel description, GameObject arrow)
        {
            WidgetGroupAlphaTween fade = header.AddComponent<WidgetGroupAlphaTween>();
            fade.from = 0f;
            fade.to = 1f;
            fade.duration = kOpening;
            if (description != null)
            {
                PanelClipTween unroll = description.gameObject.AddComponent<PanelClipTween>();
                unroll.panel = description;
                unroll.to = description.clipRange;
                unroll.from = new Vector4(unroll.to.x, unroll.to.y, 0f, unroll.to.w);
                unroll.duration = kOpening;
                unroll.method = UiTween.Method.EaseOut;
                description.clipRange = unroll.from;
            }
            if (arrow != null)
                Bob(arrow.AddComponent<HopPositionTween>(), arrow.transform.localPosition, kArrowBob, 0.9f);
        }

        static void Bob(HopPositionTween hop, Vector3 rest, Vector3 amplitude, float seconds)
        {
            hop.from = rest;
            hop.to = rest;
            hop.amplitude = amplitude;
            Looping(hop, seconds);
        }

        static void Looping(UiTween tween, float seconds)
        {
            tween.duration = seconds;
            tween.style = UiTween.Style.Loop;
        }

        public static void List(UiGrid grid)
        {
            GridScaleTween settle = grid.gameObject.AddComponent<GridScaleTween>();
            settle.from = kListStart;
            settle.to = grid.transform.localScale;
            settle.grids.Add(grid);
            settle.duration = kOpening;
            settle.method = UiTween.Method.EaseOut;
            grid.transform.localScale = settle.from;
        }

        // On the area group's template: every copy's closed mark and number move with it.
        public static void AreaGroup(GameObject closedMark, GameObject number)
        {
            PingPongAlphaTween glow = closedMark.AddComponent<PingPongAlphaTween>();
            glow.from = 0.35f;
            glow.to = 1f;
            glow.pingPong = true;
            Looping(glow, 1.4f);
            EulerRotationTween wobble = closedMark.AddComponent<EulerRotationTween>();
            wobble.from = new Vector3(0f, 0f, -kWobble);
            wobble.to = new Vector3(0f, 0f, kWobble);
            wobble.duration = 0.7f;
            wobble.method = UiTween.Method.EaseInOut;
            wobble.style = UiTween.Style.PingPong;
            ArcPositionTween nod = number.AddComponent<ArcPositionTween>();
            nod.from = number.transform.localPosition;
            nod.to = nod.from;
            nod.amplitude = kNumberNod;
            Looping(nod, 1.2f);
        }

        // The go button breathes; a glint circles its right end.
        public static void Go(KitBuilder kit, GameObject holder, float canvasX, float canvasY, float width)
        {
            PulseScaleTween breath = holder.AddComponent<PulseScaleTween>();
            breath.from = holder.transform.localScale;
            breath.to = breath.from;
            breath.amplitude = kGoBreath;
            Looping(breath, 1.2f);
            UiSprite glint = kit.Sprite(holder, "Glint", "thumb", canvasX + width / 2f - 2f * kGlintRadius, canvasY, kGlintSize, kGlintSize, 8,
                                        UiSprite.Type.Simple);
            OrbitPositionTween orbit = glint.gameObject.AddComponent<OrbitPositionTween>();
            orbit.center = glint.transform.localPosition;
            orbit.radius = kGlintRadius;
            orbit.from = 0f;
            orbit.to = 360f;
            Looping(orbit, 1.6f);
        }
    }
}
