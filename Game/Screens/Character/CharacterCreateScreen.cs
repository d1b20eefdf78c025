using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The creation panel of the character menu: four classes in two variants as models on two
    // turntables that share one index, the class's texts, a name and the create button. A created
    // character starts play at once; one that then fails to load stays saved and the panel opens
    // again after box 58.
    public class CharacterCreateScreen : CharacterMenuPanel
    {
        // Loop.
        const int kLoopWrapMode = 2;

        // The pose of each model in creation order: four classes of the first variant, then the second.
        public static readonly int[] PoseTable = { 5, 3, 6, 2, 5, 4, 6, 1 };

        public UiImageButton FirstVariantButton;
        public UiImageButton SecondVariantButton;
        public GameObject CreateButton;
        public GameObject BackButton;
        public ItemCarousel FirstCarousel;
        public ItemCarousel SecondCarousel;
        public TwoPoseMover FirstMover;
        public TwoPoseMover SecondMover;
        public UiLabel ClassNameLabel;
        public UiLabel ClassDescriptionLabel;
        public UiLabel NameLabel;
        // The kit's input that writes into NameLabel; its text is the name without the caret.
        public UiInput NameInput;
        public string EnteredName;
        public List<GameObject> Models;
        public List<int> ModelPoses;
        public bool Variant;
        public int ClassIndex = -1;

        void Start()
        {
            AddListeners(FirstVariantButton != null ? FirstVariantButton.gameObject : null);
            AddListeners(SecondVariantButton != null ? SecondVariantButton.gameObject : null);
            AddListeners(CreateButton);
            AddListeners(BackButton);
            AddListeners(FirstCarousel != null ? FirstCarousel.gameObject : null);
            AddListeners(SecondCarousel != null ? SecondCarousel.gameObject : null);
            Models = new List<GameObject>();
            for (int v = 0; v < 2; ++v)
                for (int c = 0; c < CharacterSlotList.ClassCount; ++c)
                    Models.Add(CreateClassModel(c, v == 1));
            ModelPoses = new List<int>(PoseTable);
            // The enable step showed the variant before the models existed: pose them now.
            ShowVariant(Variant);
            if (Tweens == null)
                Tweens = GetComponent<TweenPlayer>();
            // Busy is left as the first enable step set it: the start comes after it.
        }

        void OnEnable()
        {
            Open();
        }

        // The enable step, run again after box 58 is answered.
        void Open()
        {
            ShowVariant(true);
            ClassIndex = -1;
            EnteredName = null;
            SetName("");
            Fade(0, true, () => Fade(1, true, () => Busy = false));
            GameScreenManager.PlayScreenSound();
        }

        // A class without a model gets the carousel's empty place, so the indices stay the classes'.
        GameObject CreateClassModel(int classIndex, bool variant)
        {
            ItemCarousel carousel = variant ? SecondCarousel : FirstCarousel;
            GameObject model = CharacterSlotList.CreatePreviewModel(variant, classIndex);
            if (carousel == null)
                return model;
            if (model != null)
            {
                int layer = LayerMask.NameToLayer(GameLiterals.Layers.Preview);
                foreach (Transform t in model.GetComponentsInChildren<Transform>(true))
                    t.gameObject.layer = layer;
            }
            carousel.AddItem(model);
            if (model != null)
            {
                Vector3 world = model.transform.position;
                model.transform.localPosition = new Vector3(world.x, 0f, world.z);
                model.transform.localScale = Vector3.one;
                Component removed = model.GetComponent(GameLiterals.PreviewRemovedComponent);
                if (removed != null)
                    Destroy(removed);
            }
            carousel.Layout();
            return model;
        }

        public void ShowVariant(bool variant)
        {
            SetCarousel(FirstCarousel, FirstMover, !variant);
            SetCarousel(SecondCarousel, SecondMover, variant);
            Variant = variant;
            if (Models == null)
                return;
            for (int i = 0; i < Models.Count; ++i)
            {
                GameObject model = Models[i];
                if (model == null || !model.activeSelf)
                    continue;
                // Our figures carry their clips on the builder's animated root, not on a "Body" child.
                Transform body = model.transform.Find(GameLiterals.PreviewAnimatedChild);
                GameObject animated = body != null ? body.gameObject : CharacterModelBuilder.AnimatedRoot(model);
                Animation animation = animated.GetComponent<Animation>();
                if (animation == null)
                    continue;
                animation.wrapMode = (WrapMode)kLoopWrapMode;
                animation.Play(PoseClipName(ModelPoses[i]));
            }
        }

        static void SetCarousel(ItemCarousel carousel, TwoPoseMover mover, bool shown)
        {
            if (carousel != null)
                carousel.gameObject.SetActive(shown);
            if (mover != null && mover.target != null)
                mover.target.enabled = shown;
        }

        // The clip of pose 1-7; any other pose plays the first.
        public static string PoseClipName(int pose)
        {
            string[] clips = GameLiterals.PoseClips;
            return pose >= 1 && pose <= clips.Length ? clips[pose - 1] : clips[0];
        }

        public void ShowClassTexts(int classIndex)
        {
            if (ClassNameLabel != null)
                ClassNameLabel.text = CharacterSlotList.GetClassName(classIndex);
            if (ClassDescriptionLabel != null)
                ClassDescriptionLabel.text = CharacterSlotList.GetClassDescription(classIndex);
        }

        void Update()
        {
            int i = ItemCarousel.currentIndex;
            if (i != ClassIndex)
            {
                ClassIndex = i;
                ShowClassTexts(i);
            }
            ShowTab(FirstVariantButton, !Variant);
            ShowTab(SecondVariantButton, Variant);
            EnteredName = NameInput != null ? NameInput.text : NameLabel != null ? NameLabel.text : null;
        }

        // The chosen look's tab shows pressed and takes no tap, which could change nothing.
        static void ShowTab(UiImageButton tab, bool pressed)
        {
            if (tab == null || tab.target == null)
                return;
            Collider hit = tab.GetComponent<Collider>();
            if (hit != null)
                hit.enabled = !pressed;
            string sprite = pressed ? tab.pressedSprite : tab.normalSprite;
            if (string.IsNullOrEmpty(sprite) || tab.target.spriteName == sprite)
                return;
            tab.target.spriteName = sprite;
            tab.target.MarkAsChanged();
        }

        void SetName(string text)
        {
            if (NameInput != null)
                NameInput.text = text;
            else if (NameLabel != null)
                NameLabel.text = text;
        }

        public override void OnButtonClick(GameObject button)
        {
            if (Busy || button == null)
                return;
            if (FirstVariantButton != null && button == FirstVariantButton.gameObject)
                ShowVariant(false);
            else if (SecondVariantButton != null && button == SecondVariantButton.gameObject)
                ShowVariant(true);
            else if (button == BackButton)
                BackSequence();
            else if (button == CreateButton)
                AskToCreate();
        }

        void AskToCreate()
        {
            MessageBox box = MessageBox.Instance;
            if (box == null)
                return;
            switch (CharacterSlotList.Instance.ValidateName(EnteredName))
            {
                case CharacterSlotList.NameAccepted:
                    box.Show(this, Text(GameLiterals.TextKeys.CreateQuestion), QuestionKind, MessageId.ConfirmName);
                    break;
                case CharacterSlotList.NameTaken:
                    box.Show(this, Text(GameLiterals.TextKeys.NameTaken), NoticeKind, MessageId.NameTaken);
                    break;
                case CharacterSlotList.NameHasBadCharacter:
                    box.Show(this, Text(GameLiterals.TextKeys.NameInvalid), NoticeKind, MessageId.NameTaken);
                    break;
                default:
                    box.Show(this, Text(GameLiterals.TextKeys.NameEmpty), NoticeKind, MessageId.NameTaken);
                    break;
            }
        }

        public override void OnButtonDoubleClick(GameObject button)
        {
            if (button == null)
                return;
            if ((FirstCarousel != null && button == FirstCarousel.gameObject) || (SecondCarousel != null && button == SecondCarousel.gameObject))
            {
                if (FirstMover != null)
                    FirstMover.Toggle(false);
                if (SecondMover != null)
                    SecondMover.Toggle(false);
                if (FirstMover != null)
                    FlowLog.Write("character create: turntables to their " + (FirstMover.state == TwoPoseMover.ToSecond ? "second" : "first") + " pose");
            }
        }

        public override void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null)
                return;
            switch (panel.MessageId)
            {
                case MessageId.ConfirmName:
                    HideBox();
                    if (value != 1)
                        CreateSequence();
                    break;
                case MessageId.NameTaken:
                    if (value != 0)
                        return;
                    HideBox();
                    SetName("");
                    break;
                case MessageId.StartGameFailed:
                    HideBox();
                    Open();
                    break;
            }
        }

        void BackSequence()
        {
            Fade(1, false, () => Fade(0, false, () =>
            {
                Busy = false;
                if (CharacterMenu.Instance != null)
                    CharacterMenu.Instance.ShowSelection();
            }));
        }

        void CreateSequence()
        {
            Fade(1, false, () =>
            {
                if (FirstCarousel != null)
                    FirstCarousel.gameObject.SetActive(false);
                if (SecondCarousel != null)
                    SecondCarousel.gameObject.SetActive(false);
                Fade(0, false, Create);
            });
        }

        // The name was checked before the question: the creation's code is not read again.
        void Create()
        {
            CharacterSlotList.Instance.CreateCharacter(EnteredName, Variant, ClassIndex);
            StartGame();
        }

    }
}
