using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The selected slot's details: name, balance, quest and a preview model for a filled slot,
    // the empty group otherwise. A drag over the figure turns it.
    public class CharacterInfoPanel : MonoBehaviour
    {
        // The figure's box on the 960 x 640 canvas (x, y from the top left): it stands on (200, 520).
        static readonly Rect kFigureBox = new Rect(80f, 180f, 240f, 360f);
        const float kCanvasWidth = 960f;
        const float kCanvasHeight = 640f;
        // Degrees the figure turns per pixel of drag.
        const float kTurnPerPixel = 0.5f;

        public readonly TouchInput touch = new TouchInput();

        public UiLabel NameLabel;
        public UiLabel BalanceLabel;
        public UiLabel QuestLabel;
        public GameObject ModelParent;
        public GameObject FilledGroup;
        public GameObject EmptyGroup;
        // Null while no model is shown (or none could be built).
        public GameObject Model;

        public void ShowCharacter(CharacterSlot slot)
        {
            DestroyModel();
            CharacterSelectScreen.SetShown(FilledGroup, true);
            CharacterSelectScreen.SetShown(EmptyGroup, false);
            SetText(NameLabel, slot.GetName());
            SetText(BalanceLabel, slot.GetBalance().ToString());
            SetText(QuestLabel, slot.GetQuestTitle());
            Model = CharacterModelBuilder.SpawnPreview(slot.GetRecord(), ModelParent, GameLiterals.Layers.Preview, true);
        }

        void Start()
        {
            touch.Init(gameObject, FigureArea(Screen.width, Screen.height));
        }

        void Update()
        {
            touch.Update();
        }

        // The figure's box in screen pixels (origin bottom left): the canvas fits the screen's
        // height, centred across it.
        public static Rect FigureArea(int width, int height)
        {
            float scale = height / kCanvasHeight;
            float left = (width - kCanvasWidth * scale) / 2f;
            return new Rect(left + kFigureBox.x * scale, (kCanvasHeight - kFigureBox.yMax) * scale, kFigureBox.width * scale,
                            kFigureBox.height * scale);
        }

        // The gesture relay's drag: a drag to the right turns the figure to its left.
        void OnTouchDrag(Vector2 drag)
        {
            if (ModelParent != null)
                ModelParent.transform.Rotate(0f, -drag.x * kTurnPerPixel, 0f);
        }

        public void ShowEmpty()
        {
            DestroyModel();
            CharacterSelectScreen.SetShown(FilledGroup, false);
            CharacterSelectScreen.SetShown(EmptyGroup, true);
        }

        void DestroyModel()
        {
            if (Model != null)
                Destroy(Model);
            Model = null;
        }

        static void SetText(UiLabel label, string text)
        {
            if (label != null)
                label.text = text;
        }
    }
}
