using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The lottery scene's panel: the widget kit builds the lottery machine's screen, or the prize
    // board's when the board asked for the scene. The play view's heads-up display is put away
    // while the panel is up, so that no touch reaches it through the machine.
    public class LotteryLayout : KitPanel
    {
        public const int kSlots = 12;
        // Canvas points (960 x 640, y down) of the ring's centre and radius, and of the lever.
        public static readonly Vector2 RingCentre = new Vector2(400f, 320f);
        public const float RingRadius = 170f;
        const float kSlotScale = 0.6f;
        // How far outside (A) and inside (B) of its prize a slot's light sits, in the slot's units.
        const float kLightOffset = 80f;
        public static readonly Vector2 LeverPlace = new Vector2(780f, 300f);
        public const float LeverTravel = 240f;
        public static readonly Vector2 BoardCentre = new Vector2(480f, 300f);
        public const float BoardRadius = 220f;
        // A card's face sits this far behind its prize model, in the card's units.
        const float kCardFaceBehind = 40f;

        public LotteryScreen lottery;
        public PrizeBoardScreen board;
        GameObject mHud;

        protected override bool NeedsMessageBox { get { return true; } }

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameHudRoot hud = GameHudRoot.Instance;
            if (hud != null && hud.gameObject.activeSelf)
            {
                mHud = hud.gameObject;
                mHud.SetActive(false);
            }
            if (PrizeBoardScreen.IsOpen && !LotteryScreen.IsOpen)
                BuildBoard(kit, host);
            else
                BuildLottery(kit, host);
        }

        protected override void OnDestroy()
        {
            base.OnDestroy();
            if (mHud != null)
                mHud.SetActive(true);
        }

        // Canvas point to a child's place: the parents' places up to the screen are taken off, so
        // that any depth of grouping keeps the canvas layout (the groups are unscaled).
        static GameObject Node(KitBuilder kit, GameObject parent, string name, float x, float y)
        {
            GameObject go = WidgetTools.AddChild(parent != null ? parent : kit.screen, name);
            Vector3 at = new Vector3(x - GameLiterals.Ui.CanvasWidth / 2f, GameLiterals.Ui.CanvasHeight / 2f - y, 0f);
            for (Transform t = go.transform.parent; t != null && t.gameObject != kit.screen; t = t.parent)
                at -= t.localPosition;
            go.transform.localPosition = at;
            return go;
        }

        public static UiSprite Sprite(KitBuilder kit, GameObject parent, string name, string sprite, float x, float y, float width, float height,
                               int depth, UiSprite.Type type = UiSprite.Type.Sliced)
        {
            UiSprite widget = Node(kit, parent, name, x, y).AddComponent<UiSprite>();
            widget.atlas = kit.atlas;
            widget.spriteName = sprite;
            widget.type = type;
            widget.depth = depth;
            widget.transform.localScale = new Vector3(width, height, 1f);
            return widget;
        }

        static UiLabel Label(KitBuilder kit, GameObject parent, string name, UiFont font, string text, float x, float y, int depth)
        {
            UiLabel label = Node(kit, parent, name, x, y).AddComponent<UiLabel>();
            label.font = font;
            label.text = text;
            label.depth = depth;
            label.MakePixelPerfect();
            return label;
        }

        // A button's object: its collider, its face and its caption (the text of a key) go together.
        public static GameObject ButtonNode(KitBuilder kit, GameObject parent, string name, string key, float x, float y, float width,
                                     float height, int depth)
        {
            GameObject go = Node(kit, parent, name, x, y);
            Sprite(kit, go, "Face", "button_normal", x, y, width, height, depth);
            if (key != null)
                Label(kit, go, "Caption", kit.font, key, x, y, depth + 1).gameObject.AddComponent<LocalizedLabel>();
            var box = (BoxCollider)go.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(width, height, 1f);
            return go;
        }

        // The panel's face twice over: the play view hardly shows through.
        static void Back(KitBuilder kit, GameObject g)
        {
            Sprite(kit, g, "Shade", "panel", 480, 320, 950, 630, 0);
            Sprite(kit, g, "Back", "panel", 480, 320, 950, 630, 0);
        }

        void BuildLottery(KitBuilder kit, GameObject host)
        {
            GameObject g = Node(kit, null, "Lottery", 480, 320);
            Back(kit, g);

            // The ring: twelve prizes with a light outside each (A) and inside each (B).
            GameObject ringA = Node(kit, g, "SlotsA", RingCentre.x, RingCentre.y);
            GameObject ringB = Node(kit, g, "SlotsB", RingCentre.x, RingCentre.y);
            for (int i = 0; i < kSlots; ++i)
            {
                Slot(kit, ringA, "SlotA" + i, i, kLightOffset);
                Slot(kit, ringB, "SlotB" + i, i, -kLightOffset);
            }

            // Two decorative rows of lights above and below the ring.
            GameObject lights = Node(kit, g, "Lights", 480, 320);
            LightRow(kit, lights, "RowTop", 40f);
            LightRow(kit, lights, "RowBottom", 600f);

            GameObject tiers = Node(kit, g, "Tiers", 90, 320);
            var badges = new UiSprite[4];
            for (int i = 0; i < 4; ++i)
                badges[i] = Tier(kit, tiers, i, 170f + 100f * i);

            LotteryLever lever = Lever(kit, g);

            UiLabel price = Label(kit, g, "PlayPrice", kit.boldFont, "", LeverPlace.x, 470, 3);
            UiLabel leverHint = Label(kit, g, "LeverHint", kit.font, "", LeverPlace.x, LeverPlace.y - LeverTravel / 2f - 60f, 4);
            Sprite(kit, g, "MithrilIcon", "currency_mithril", 640, 80, 24, 24, 2, UiSprite.Type.Simple);
            UiLabel mithril = Label(kit, g, "Mithril", kit.font, "", 700, 80, 3);
            Sprite(kit, g, "BalanceIcon", "currency_gold", 780, 80, 24, 24, 2, UiSprite.Type.Simple);
            UiLabel balance = Label(kit, g, "Balance", kit.font, "", 850, 80, 3);

            GameObject close = ButtonNode(kit, g, "Close", GameLiterals.Lottery.CloseKey, 880, 560, 120, 48, 3);
            GameObject reroll = ButtonNode(kit, g, "Reroll", GameLiterals.Lottery.RerollKey, 700, 560, 150, 48, 3);
            UiLabel rerollPrice = Label(kit, reroll, "RerollPrice", kit.font, "", 700, 524, 4);
            GameObject stop = ButtonNode(kit, g, "Stop", GameLiterals.Lottery.StopKey, RingCentre.x, RingCentre.y, 130, 56, 5);

            GameObject award = Award(kit, g);

            LotteryScreen screen = host.AddComponent<LotteryScreen>();
            screen.Lever = lever;
            screen.SpinLight = lights.AddComponent<LotterySpinLight>();
            screen.TierWidgetRoot = tiers;
            screen.SlotRootA = ringA;
            screen.SlotRootB = ringB;
            screen.CloseButton = close;
            screen.RerollButton = reroll;
            screen.StopButton = stop;
            screen.AwardPanel = award;
            screen.PlayPriceLabel = price;
            screen.MithrilAmountLabel = mithril;
            screen.BalanceAmountLabel = balance;
            screen.TierSprites = badges;
            screen.RerollPriceLabel = rerollPrice;
            screen.LeverHint = leverHint;
            lottery = screen;
        }

        // The canvas point of ring position i, clockwise from the top, `outward` units of a slot
        // beyond the ring.
        public static Vector2 SlotPoint(int i, float outward)
        {
            float angle = Mathf.PI / 2f - i * 2f * Mathf.PI / kSlots;
            float r = RingRadius + outward * kSlotScale;
            return new Vector2(RingCentre.x + r * Mathf.Cos(angle), RingCentre.y - r * Mathf.Sin(angle));
        }

        // A slot holds its prize at its own place (the screen parents the prize's model to it) and
        // its light beside it; it is scaled, so its light is placed in its own units.
        static void Slot(KitBuilder kit, GameObject ring, string name, int i, float lightOffset)
        {
            Vector2 at = SlotPoint(i, 0f);
            GameObject slot = Node(kit, ring, name, at.x, at.y);
            slot.transform.localScale = new Vector3(kSlotScale, kSlotScale, 1f);
            Vector2 light = SlotPoint(i, lightOffset) - at;
            UiSprite sprite = LightSprite(kit, slot, "Light");
            sprite.transform.localPosition = new Vector3(light.x / kSlotScale, -light.y / kSlotScale, 0f);
            slot.AddComponent<LotterySlotHighlight>().sprite = sprite;
        }

        // A light with a pointer turning round it while the reveal holds the board, as a wait's
        // does; the holder shows and hides both.
        static GameObject RevealMark(KitBuilder kit, GameObject parent, string name, float x, float y)
        {
            GameObject mark = Node(kit, parent, name, x, y);
            Sprite(kit, mark, "Light", GameLiterals.Lottery.LightOn, x, y, 24, 24, 6, UiSprite.Type.Simple);
            GameObject turn = Node(kit, mark, "Pointer", x, y);
            Sprite(kit, turn, "Arrow", "arrow_up", x, y - 22, 16, 16, 7, UiSprite.Type.Simple);
            turn.AddComponent<SpinningIcon>();
            return mark;
        }

        static UiSprite LightSprite(KitBuilder kit, GameObject parent, string name)
        {
            UiSprite sprite = WidgetTools.AddChild(parent, name).AddComponent<UiSprite>();
            sprite.atlas = kit.atlas;
            sprite.spriteName = GameLiterals.Lottery.LightOff;
            sprite.type = UiSprite.Type.Simple;
            sprite.depth = 2;
            sprite.MakePixelPerfect();
            return sprite;
        }

        static void LightRow(KitBuilder kit, GameObject lights, string name, float y)
        {
            GameObject row = Node(kit, lights, name, 480, y);
            row.AddComponent<LotteryLightPattern>();
            for (int i = 0; i < 12; ++i)
            {
                GameObject bulb = Node(kit, row, "Bulb" + i, 150f + 60f * i, y);
                bulb.AddComponent<LotterySlotHighlight>().sprite = LightSprite(kit, bulb, "Light");
            }
        }

        // Widget i stands for tier i + 2: its badge, level, bar and blinking icon, tapped to claim.
        static UiSprite Tier(KitBuilder kit, GameObject tiers, int i, float y)
        {
            GameObject go = Node(kit, tiers, "Tier" + i, 90, y);
            Sprite(kit, go, "Back", "panel", 90, y, 150, 84, 1);
            UiSprite badge = Sprite(kit, go, "Badge", GameLiterals.Lottery.MithrilBadge, 40, y - 14, 32, 32, 2, UiSprite.Type.Simple);
            UiSprite icon = Sprite(kit, go, "Icon", GameLiterals.Lottery.TierIconOff, 140, y - 14, 32, 32, 2, UiSprite.Type.Simple);
            UiLabel level = Label(kit, go, "Level", kit.font, "", 90, y - 14, 3);
            Sprite(kit, go, "BarBack", "bar_back", 90, y + 22, 120, 16, 2);
            UiSprite bar = Sprite(kit, go, "Bar", "bar_fill", 90, y + 22, 120, 16, 3, UiSprite.Type.Filled);
            bar.fillDirection = UiSprite.FillDirection.Horizontal;
            var box = (BoxCollider)go.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(150f, 84f, 1f);
            LotteryTierWidget widget = go.AddComponent<LotteryTierWidget>();
            widget.icon = icon;
            widget.levelLabel = level;
            widget.progressBar = bar;
            widget.tier = i + 2;
            return badge;
        }

        // The lever: a handle on a track between its two marks, dragged down anywhere on the track.
        static LotteryLever Lever(KitBuilder kit, GameObject g)
        {
            float x = LeverPlace.x, y = LeverPlace.y, half = LeverTravel / 2f;
            GameObject go = Node(kit, g, "Lever", x, y);
            Sprite(kit, go, "Track", "bar_back", x, y, 24, LeverTravel + 40f, 1);
            UiSprite top = Sprite(kit, go, "TopMark", "bar_fill", x, y - half, 64, 8, 2);
            UiSprite bottom = Sprite(kit, go, "BottomMark", "bar_fill", x, y + half, 64, 8, 2);
            UiSprite handle = Sprite(kit, go, "Handle", GameLiterals.Lottery.TierIconOn, x, y - half, 56, 56, 3, UiSprite.Type.Simple);
            var box = (BoxCollider)go.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(120f, LeverTravel + 80f, 1f);
            LotteryLever lever = go.AddComponent<LotteryLever>();
            lever.handle = handle.gameObject;
            lever.topMark = top.transform;
            lever.bottomMark = bottom.transform;
            return lever;
        }

        // The award: the won item's name in a frame, closed by its button, which tells the panel's
        // owner.
        static GameObject Award(KitBuilder kit, GameObject g)
        {
            GameObject award = Node(kit, g, "Award", 480, 320);
            UiSprite frame = Sprite(kit, award, "Frame", "panel", 480, 320, 420, 240, 20);
            GameObject detail = Node(kit, award, "Detail", 480, 320);
            NameDetailPanel panel = detail.AddComponent<NameDetailPanel>();
            panel.nameLabel = Label(kit, detail, "Name", kit.boldFont, "", 480, 290, 22);
            GameObject collect = ButtonNode(kit, detail, "Collect", GameLiterals.Lottery.CollectKey, 480, 380, 160, 52, 22);
            UiButtonMessage message = collect.AddComponent<UiButtonMessage>();
            message.target = detail;
            message.functionName = "NotifyListener";
            AwardPopup popup = award.AddComponent<AwardPopup>();
            // One layout for every kind: the name says what was won.
            popup.PanelDefault = popup.PanelKind8 = popup.PanelKind9 = popup.PanelKind10 = panel;
            popup.Frame = frame.gameObject;
            return award;
        }

        void BuildBoard(KitBuilder kit, GameObject host)
        {
            GameObject g = Node(kit, null, "Board", 480, 320);
            Back(kit, g);

            GameObject carouselGo = Node(kit, g, "Carousel", BoardCentre.x, BoardCentre.y);
            // The ring's depth pressed flat, so that its back cards stay within the widget camera's
            // depth range.
            carouselGo.transform.localScale = new Vector3(1f, 1f, 0.05f);
            var area = (BoxCollider)carouselGo.AddComponent(typeof(BoxCollider));
            area.size = new Vector3(2f * BoardRadius + 120f, 300f, 20f);
            // The ring stands a radius towards the view, so that its back cards are in front of the
            // panel's face too.
            GameObject ring = WidgetTools.AddChild(carouselGo, "Ring");
            ring.transform.localPosition = new Vector3(0f, 0f, -BoardRadius);
            var slots = new Transform[PrizeBoard.kCards];
            var faces = new UiSprite[PrizeBoard.kCards];
            for (int i = 0; i < PrizeBoard.kCards; ++i)
            {
                // Card i comes to the front when the ring turns by PrizeCarousel.FrontAngle(i).
                float angle = 2f * Mathf.PI / PrizeBoard.kCards * i;
                GameObject card = WidgetTools.AddChild(ring, "Card" + i);
                card.transform.localPosition = new Vector3(BoardRadius * Mathf.Sin(angle), 0f, -BoardRadius * Mathf.Cos(angle));
                slots[i] = card.transform;
                // The face behind the card's prize model; the screen names its sprite by the prize.
                UiSprite face = WidgetTools.AddChild(card, "Face").AddComponent<UiSprite>();
                face.type = UiSprite.Type.Simple;
                face.depth = 1;
                face.transform.localPosition = new Vector3(0f, 0f, kCardFaceBehind);
                faces[i] = face;
            }
            PrizeCarousel carousel = carouselGo.AddComponent<PrizeCarousel>();
            carousel.Ring = ring.transform;
            carousel.Radius = BoardRadius;

            GameObject markA = RevealMark(kit, g, "RevealA", BoardCentre.x - 90, BoardCentre.y + 80);
            GameObject markB = RevealMark(kit, g, "RevealB", BoardCentre.x + 90, BoardCentre.y + 80);
            UiSprite tint = Sprite(kit, g, "RevealTint", "frame", BoardCentre.x, BoardCentre.y, 150, 150, 5);

            GameObject payGo = Node(kit, g, "Pay", 480, 560);
            GameObject pay = ButtonNode(kit, payGo, "PayButton", null, 480, 560, 180, 56, 3);
            UiLabel payPrice = Label(kit, pay, "Price", kit.boldFont, "", 480, 560, 5);
            GameObject paid = Sprite(kit, payGo, "Paid", "checkbox_check", 480, 560, 40, 40, 3, UiSprite.Type.Simple).gameObject;
            UiLabel hint = Label(kit, g, "Hint", kit.font, GameLiterals.Lottery.BoardHintKey, 480, 490, 3);
            hint.gameObject.AddComponent<LocalizedLabel>();
            GameObject reset = ButtonNode(kit, g, "NewBoard", GameLiterals.Lottery.NewBoardKey, 140, 580, 200, 48, 3);
            // The balances a round or a new board is paid from, kept up to date as they change.
            Sprite(kit, g, "MithrilIcon", "currency_mithril", 640, 80, 24, 24, 2, UiSprite.Type.Simple);
            UiLabel mithril = Label(kit, g, "Mithril", kit.font, "", 700, 80, 3);
            mithril.gameObject.AddComponent<MithrilLabel>().Label = mithril;
            Sprite(kit, g, "BalanceIcon", "currency_gold", 780, 80, 24, 24, 2, UiSprite.Type.Simple);
            UiLabel balance = Label(kit, g, "Balance", kit.font, "", 850, 80, 3);
            balance.gameObject.AddComponent<BalanceLabel>().Label = balance;
            GameObject award = Award(kit, g);

            PrizeBoardPayButton payButton = payGo.AddComponent<PrizeBoardPayButton>();
            payButton.PayButton = pay;
            payButton.PaidMark = paid;
            payButton.PriceLabel = payPrice;

            PrizeBoardScreen screen = host.AddComponent<PrizeBoardScreen>();
            screen.ResetButton = (Collider)reset.GetComponent(typeof(BoxCollider));
            screen.CardSlots = slots;
            screen.CardSprites = faces;
            screen.Carousel = carousel;
            screen.RevealMarkA = markA;
            screen.RevealMarkB = markB;
            screen.RevealTint = tint;
            screen.AwardPanel = award;
            screen.ArmedHint = hint.gameObject;
            board = screen;
        }
    }
}
