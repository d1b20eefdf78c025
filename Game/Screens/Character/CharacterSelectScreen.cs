using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The selection panel of the character menu: ten slot buttons in a scrollable row, the
    // selected character's details, and play, create, delete (two questions), appearance and
    // back. Every action that leaves the panel plays its closing fades first and acts when they
    // end; taps during any fade are dropped, not queued.
    public class CharacterSelectScreen : CharacterMenuPanel
    {
        public const int SlotCount = CharacterSlotList.Capacity;
        // The row's step index at its two ends.
        public const int FirstStep = 0;
        public const int LastStep = 5;
        const string kLog = "character select: ";

        public GameObject[] SlotButtons = new GameObject[SlotCount];
        public GameObject[] DeleteButtons = new GameObject[SlotCount];
        public GameObject PlayButton;
        public GameObject BackButton;
        public GameObject StepForwardButton;
        public GameObject StepBackButton;
        public GameObject AppearanceButton;
        public CharacterInfoPanel InfoPanel;
        public DragPanel SlotRow;
        public UiLabel BalanceLabel;
        public Camera PreviewCamera;
        public Component PreviewAnchor;
        public bool DeleteConfirmed;
        public int SelectedIndex;
        public int DeleteIndex;

        void Start()
        {
            for (int i = 0; i < SlotCount; ++i)
            {
                AddListeners(SlotButtons[i]);
                AddListeners(DeleteButtons[i]);
            }
            AddListeners(PlayButton);
            AddListeners(StepForwardButton);
            AddListeners(StepBackButton);
            AddListeners(BackButton);
            AddListeners(AppearanceButton);
            if (Tweens == null)
                Tweens = GetComponent<TweenPlayer>();
            PreviewViewport.Place(PreviewCamera, PreviewAnchor, false);
        }

        void OnEnable()
        {
            Open();
        }

        // The enable step, run again after box 58 is answered.
        void Open()
        {
            CharacterSlotList list = CharacterSlotList.Instance;
            list.Refresh();
            if (BalanceLabel != null)
                BalanceLabel.text = GameApp.Instance.profile.GetValue().ToString();
            SelectSlot(list.CurrentSlot());
            SetShown(StepForwardButton, false);
            Fade(0, true, () => Fade(1, true, () => Busy = false));
            GameScreenManager.PlayScreenSound();
        }

        public bool SelectSlot(int index)
        {
            ShowSlotSprite(SelectedIndex, false);
            SelectedIndex = index;
            CharacterSlot slot = CharacterSlotList.Instance.SelectSlot(index);
            if (InfoPanel != null)
            {
                if (slot.IsUsed())
                    InfoPanel.ShowCharacter(slot);
                else
                    InfoPanel.ShowEmpty();
            }
            return slot.IsUsed();
        }

        public bool IsSelectedUsed()
        {
            return CharacterSlotList.Instance.SelectSlot(SelectedIndex).IsUsed();
        }

        void ShowSlotSprite(int index, bool pressed)
        {
            GameObject button = index >= 0 && index < SlotButtons.Length ? SlotButtons[index] : null;
            UiImageButton look = button != null ? button.GetComponent<UiImageButton>() : null;
            if (look == null || look.target == null)
                return;
            string sprite = pressed ? look.pressedSprite : look.normalSprite;
            if (!string.IsNullOrEmpty(sprite) && look.target.spriteName != sprite)
                look.target.spriteName = sprite;
        }

        void Update()
        {
            UpdateStepButtons();
            if (IsSelectedUsed())
                ShowSlotSprite(SelectedIndex, true);
        }

        public void UpdateStepButtons()
        {
            ShowStepButtons(SlotRow != null ? SlotRow.CurrentIndex : FirstStep);
        }

        // At the first step only "back", at the last only "forward".
        public void ShowStepButtons(int step)
        {
            SetShown(StepForwardButton, step != FirstStep);
            SetShown(StepBackButton, step != LastStep);
        }

        public static void SetShown(GameObject obj, bool on)
        {
            if (obj != null && obj.activeSelf != on)
                obj.SetActive(on);
        }

        public override void OnButtonClick(GameObject button)
        {
            if (Busy || button == null)
                return;
            for (int i = 0; i < SlotCount; ++i)
            {
                if (button == SlotButtons[i])
                {
                    TapSlot(i);
                    return;
                }
                if (button == DeleteButtons[i])
                {
                    DeleteIndex = i;
                    Ask(GameLiterals.TextKeys.DeleteQuestion);
                    return;
                }
            }
            if (button == PlayButton)
            {
                if (IsSelectedUsed())
                    Fade(1, false, StartSequence);
            }
            else if (button == BackButton)
                Fade(1, false, () => Fade(0, false, () => GameScreenManager.RequestScene(2, false, false, false)));
            // The row's step index counts the later slots up from 0: the back button, shown at
            // 0, brings them in, the forward button, shown at 5, returns towards the first.
            else if (button == StepForwardButton)
            {
                if (SlotRow != null)
                    SlotRow.ScrollPrevious();
            }
            else if (button == StepBackButton)
            {
                if (SlotRow != null)
                    SlotRow.ScrollNext();
            }
            else if (button == AppearanceButton)
                Fade(1, false, () => Fade(0, false, () => AppearanceScreen.OpenFor(GameApp.Instance.profile.saveName)));
        }

        // A second tap on the selected filled slot starts; an empty slot opens the creation panel.
        void TapSlot(int i)
        {
            if (i == SelectedIndex)
            {
                if (IsSelectedUsed())
                    Fade(1, false, StartSequence);
                else
                    Fade(1, false, CreationSequence);
                return;
            }
            if (!SelectSlot(i))
                Fade(1, false, CreationSequence);
        }

        void StartSequence()
        {
            Fade(0, false, StartGame);
        }

        void CreationSequence()
        {
            Fade(0, false, () =>
            {
                if (CharacterMenu.Instance != null)
                    CharacterMenu.Instance.ShowCreation();
            });
        }

        void Ask(string key)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.ShowSimple(this, Text(key), QuestionKind);
        }

        public override void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            CharacterSlotList list = CharacterSlotList.Instance;
            if (panel != null && panel.MessageId == MessageId.StartGameFailed)
            {
                // The character that failed to load leaves the row; its files are kept aside.
                Debug.Log(kLog + "slot " + SelectedIndex + " did not load, set aside");
                HideBox();
                list.SetAsideSlot(SelectedIndex);
                Open();
                return;
            }
            if (value == 1)
            {
                DeleteConfirmed = false;
                HideBox();
                return;
            }
            if (value != 0)
                return;
            if (!DeleteConfirmed)
            {
                DeleteConfirmed = true;
                HideBox();
                Ask(GameLiterals.TextKeys.DeleteConfirm);
                return;
            }
            DeleteConfirmed = false;
            HideBox();
            list.DeleteSlot(DeleteIndex);
            list.Refresh();
            FlowLog.Write("character select: slot " + DeleteIndex + " deleted, " + list.usedCount + " left");
            // The selection follows its character, which moved up a place.
            if (SelectedIndex == DeleteIndex)
                SelectSlot(0);
            else if (SelectedIndex > DeleteIndex)
                SelectSlot(SelectedIndex - 1);
        }
    }
}
