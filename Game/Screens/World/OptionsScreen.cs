using TarneEngine;
using TarneKits;
using TarneKits.Widgets;

namespace TarneGame
{
    // The player's settings on two tab pages: options A and B on switches, C and D on sliders used
    // as two-position switches, value E and the two volumes F and G on sliders. The volumes apply as
    // they move; everything reaches the profile file when the screen is left. Two cloud operations:
    // reloading the saves, and restoring them from the cloud copy behind a wait indicator.
    public class OptionsScreen : TouchHandlerBase, IMessageBoxHandler
    {
        public const float RestoreTimeout = 60f;
        const byte kNoticeKind = 2;
        const byte kQuestionKind = 3;
        const string kLog = "options: ";

        public GameObject[] firstPage = new GameObject[0];
        public GameObject[] secondPage = new GameObject[0];
        public UiImageButton switchA;
        public UiImageButton switchB;
        public UiSlider sliderC;
        public UiSlider sliderD;
        public UiSlider sliderE;
        public UiSlider sliderF;
        public UiSlider sliderG;
        // What each slider stands at, shown beside it; each may be unset.
        public UiLabel labelC;
        public UiLabel labelD;
        public UiLabel labelE;
        public UiLabel labelF;
        public UiLabel labelG;
        public GameObject firstTabButton;
        public GameObject secondTabButton;
        public GameObject toggleA;
        public GameObject toggleB;
        public GameObject closeButton;
        public GameObject backButton;
        // Each may be unset.
        public GameObject cloudLoadButton;
        public GameObject cloudRestoreButton;
        public TweenPlayer transition;
        public bool optionA = true;
        public bool optionB = true;
        public bool optionC;
        public bool optionD = true;
        public float valueE = 0.5f;
        public float valueF = 0.5f;
        public float valueG = 0.5f;

        void Awake()
        {
            AddListeners(firstTabButton);
            AddListeners(secondTabButton);
            AddListeners(toggleA);
            AddListeners(toggleB);
            AddListeners(closeButton);
            AddListeners(backButton);
            if (cloudLoadButton != null)
                AddListeners(cloudLoadButton);
            if (cloudRestoreButton != null)
                AddListeners(cloudRestoreButton);
            transition = GetComponent<TweenPlayer>();
        }

        // The launch shows the same screen again when it returns to it: each showing is a start.
        void OnEnable()
        {
            ShowFirstPage(true);
            LoadFromProfile();
            if (transition != null)
                transition.PlayForward();
            PlaySound(GameLiterals.Sounds.ScreenChange);
        }

        // The page's tab shows chosen and takes no tap; the other's is the way to its page.
        void ShowFirstPage(bool first)
        {
            ShowPage(firstPage, first);
            ShowPage(secondPage, !first);
            ShowTab(firstTabButton, first);
            ShowTab(secondTabButton, !first);
        }

        static void ShowTab(GameObject tab, bool chosen)
        {
            if (tab == null)
                return;
            UiSprite face = tab.GetComponent<UiSprite>();
            if (face != null)
                face.spriteName = chosen ? GameLiterals.ScreenTexts.ChosenTab : GameLiterals.ScreenTexts.OpenTab;
            Collider hit = tab.GetComponent<Collider>();
            if (hit != null)
                hit.enabled = !chosen;
        }

        public static void ShowPage(GameObject[] page, bool shown)
        {
            if (page == null)
                return;
            foreach (GameObject go in page)
                if (go != null)
                    go.SetActive(shown);
        }

        public void LoadFromProfile()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            optionA = profile.switch1;
            optionB = profile.switch2;
            optionC = profile.switch3;
            optionD = profile.switch4;
            valueE = profile.sliderValue;
            valueF = profile.MusicVolume;
            valueG = profile.SoundVolume;
            SetSwitchSprites(switchA, optionA);
            SetSwitchSprites(switchB, optionB);
            SetSlider(sliderC, optionC ? 0f : 1f);
            SetSlider(sliderD, optionD ? 0f : 1f);
            SetSlider(sliderE, valueE);
            SetSlider(sliderF, valueF);
            SetSlider(sliderG, valueG);
            ShowValues();
        }

        // The two-position sliders read on or off, the others a percentage.
        public void ShowValues()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            string on = texts.GetText(GameLiterals.TextKeys.OptionsOn), off = texts.GetText(GameLiterals.TextKeys.OptionsOff);
            SetLabel(labelC, optionC ? on : off);
            SetLabel(labelD, optionD ? on : off);
            SetLabel(labelE, Percent(valueE));
            SetLabel(labelF, Percent(valueF));
            SetLabel(labelG, Percent(valueG));
        }

        static string Percent(float v)
        {
            return Mathf.RoundToInt(Mathf.Clamp01(v) * 100f) + "%";
        }

        // Only a changed text: the label's panel rebuilds its mesh for each change.
        static void SetLabel(UiLabel label, string text)
        {
            if (label != null && label.text != text)
                label.text = text;
        }

        static void SetSlider(UiSlider slider, float value)
        {
            if (slider != null)
                slider.sliderValue = value;
        }

        public static void SetSwitchSprites(UiImageButton button, bool on)
        {
            if (button == null)
                return;
            button.normalSprite = button.hoverSprite = on ? GameLiterals.ScreenTexts.SwitchOn : GameLiterals.ScreenTexts.SwitchOff;
            button.pressedSprite = on ? GameLiterals.ScreenTexts.SwitchOnPressed : GameLiterals.ScreenTexts.SwitchOffPressed;
            button.gameObject.SendMessage("OnHover", false, SendMessageOptions.DontRequireReceiver);
        }

        // A two-position slider: the first half is on (shown at 0.25), the second off (0.75);
        // only a change of half sounds.
        static bool SnapSwitch(UiSlider slider, float v, bool option)
        {
            bool on = v >= 0f && v <= 0.5f;
            if (on != option)
                PlaySound(GameLiterals.Sounds.Switch);
            if (slider != null)
                slider.sliderValue = on ? 0.25f : 0.75f;
            return on;
        }

        public void OnSliderC(float v)
        {
            optionC = SnapSwitch(sliderC, v, optionC);
            ShowValues();
        }

        public void OnSliderD(float v)
        {
            optionD = SnapSwitch(sliderD, v, optionD);
            ShowValues();
        }

        // The slider sounds only for a change, so that showing the stored values is silent.
        public void OnSliderE(float v)
        {
            if (v != valueE)
                PlaySound(GameLiterals.Sounds.Slider);
            valueE = v;
            ShowValues();
        }

        public void OnSliderF(float v)
        {
            if (v != valueF)
                PlaySound(GameLiterals.Sounds.Slider);
            valueF = v;
            GameApp.Instance.profile.MusicVolume = v;
            ShowValues();
        }

        public void OnSliderG(float v)
        {
            if (v != valueG)
                PlaySound(GameLiterals.Sounds.Slider);
            valueG = v;
            GameApp.Instance.profile.SoundVolume = v;
            ShowValues();
        }

        public void SaveToProfile()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            profile.switch1 = optionA;
            profile.switch2 = optionB;
            profile.switch3 = optionC;
            profile.sliderValue = valueE;
            profile.MusicVolume = valueF;
            profile.SoundVolume = valueG;
            profile.switch4 = optionD;
            FlowLog.Write(app.SaveProfileFile() ? "options: saved" : "options: the profile could not be saved");
        }

        public override void OnButtonClick(GameObject button)
        {
            if (button == null)
                return;
            if (button == firstTabButton)
                ShowFirstPage(true);
            else if (button == secondTabButton)
                ShowFirstPage(false);
            else if (button == toggleA)
            {
                optionA = !optionA;
                SetSwitchSprites(switchA, optionA);
            }
            else if (button == toggleB)
            {
                optionB = !optionB;
                SetSwitchSprites(switchB, optionB);
            }
            else if (button == closeButton || button == backButton)
            {
                if (transition != null)
                    transition.PlayReverseThen(FlowRequests.ReturnToPrevious);
                else
                    FlowRequests.ReturnToPrevious();
                SaveToProfile();
            }
            else if (button == cloudLoadButton)
                CloudLoad();
            else if (button == cloudRestoreButton)
            {
                if (CloudStorage.IsAvailable() && GameApp.IsReachable())
                    Box(MessageId.ConfirmCloudRestore, GameLiterals.TextKeys.CloudRestoreQuestion, kQuestionKind);
                else
                    Box(MessageId.CloudUnavailable, GameLiterals.TextKeys.CloudUnavailable, kNoticeKind);
            }
        }

        void CloudLoad()
        {
            if (!CloudStorage.IsAvailable())
            {
                Box(MessageId.CloudUnavailable, GameLiterals.TextKeys.CloudUnavailable, kNoticeKind);
                return;
            }
            Debug.Log(kLog + "reloading the saves");
            if (GameApp.Instance.LoadAll())
                Box(MessageId.CloudLoaded, GameLiterals.TextKeys.CloudLoaded, kNoticeKind);
            else
                Box(MessageId.CloudLoadFailed, GameLiterals.TextKeys.CloudLoadFailed, kNoticeKind);
        }

        void Box(MessageId id, string key, byte kind)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.ShowModal(this, LocalizationManager.Instance.GetText(key), kind, id);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            MessageBox box = MessageBox.Instance;
            if (panel == null || box == null)
                return;
            switch (panel.MessageId)
            {
                case MessageId.ConfirmCloudRestore:
                    box.Hide();
                    if (value == 0)
                        StartRestore();
                    break;
                case MessageId.CloudRestoreWait:
                    CloudSaveManager.restorePending = CloudSaveManager.queryStarted = false;
                    CloudSaveManager.restoreIdle = true;
                    box.Hide();
                    break;
                case MessageId.CloudRestoredNeedsReset:
                    box.Hide();
                    GameApp.Instance.profile.ResetDefaults();
                    break;
                case MessageId.CloudUnavailable:
                case MessageId.CloudLoadFailed:
                case MessageId.CloudLoaded:
                case MessageId.CloudNoFiles:
                case MessageId.CloudRestoreFailed:
                case MessageId.CloudRestored:
                case MessageId.CloudRestoreMissing:
                    box.Hide();
                    break;
            }
        }

        void StartRestore()
        {
            WaitIndicator wait = WaitIndicator.Instance;
            if (wait != null)
                wait.ShowModal(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.CloudRestoreWait), RestoreTimeout,
                               MessageId.CloudRestoreWait, this);
            CloudSaveManager.restoreIdle = false;
            CloudSaveManager.restorePending = true;
            CloudSaveManager.queryStarted = false;
            CloudSaveManager.restoreStatus = 0;
            CloudSaveManager.queryAnswered = false;
            CloudSaveManager.queryTimedOut = false;
            CloudSaveManager.Instance.StartCloudQuery();
            CloudSaveManager.queryStarted = true;
            Debug.Log(kLog + "cloud restore started");
        }

        void Update()
        {
            if (!CloudSaveManager.restorePending || !CloudSaveManager.queryStarted)
                return;
            CloudSaveManager cloud = CloudSaveManager.Instance;
            cloud.CheckTimeout();
            if (CloudSaveManager.queryTimedOut)
                CloudSaveManager.restoreStatus = 4;
            else if (CloudSaveManager.queryAnswered)
            {
                if (cloud.IsCloudCopyReady())
                    CloudSaveManager.restoreStatus = 3;
            }
            else
                CloudSaveManager.restoreStatus = cloud.fileIndex.Count != 0 ? 2 : 1;
            int status = CloudSaveManager.restoreStatus;
            if (status < 1 || status > 4)
                return;
            CloudSaveManager.restorePending = CloudSaveManager.queryStarted = false;
            CloudSaveManager.restoreIdle = true;
            HideWait();
            switch (status)
            {
                case 1:
                    Box(MessageId.CloudNoFiles, GameLiterals.TextKeys.CloudNoFiles, kNoticeKind);
                    break;
                case 2:
                case 3:
                    ShowRestoreResult(Restore());
                    break;
                case 4:
                    Box(MessageId.CloudRestoreFailed, GameLiterals.TextKeys.CloudRestoreFailed, kNoticeKind);
                    break;
            }
            Debug.Log(kLog + "cloud restore ended with status " + status);
        }

        // 1 restored and read, 2 no usable cloud copy, 3 failed.
        static int Restore()
        {
            GameApp app = GameApp.Instance;
            int result = app.RestoreFromCloud();
            return result == 1 && !app.LoadAll() ? 3 : result;
        }

        void ShowRestoreResult(int result)
        {
            switch (result)
            {
                case 1:
                    if (GameApp.Instance.ProfileNeedsReset())
                    {
                        Box(MessageId.CloudRestoredNeedsReset, GameLiterals.TextKeys.CloudRestoredNeedsReset, kNoticeKind);
                        return;
                    }
                    LoadFromProfile();
                    Box(MessageId.CloudRestored, GameLiterals.TextKeys.CloudRestored, kNoticeKind);
                    break;
                case 2:
                    Box(MessageId.CloudRestoreMissing, GameLiterals.TextKeys.CloudRestoreMissing, kNoticeKind);
                    break;
                default:
                    Box(MessageId.CloudRestoreFailed, GameLiterals.TextKeys.CloudRestoreFailed, kNoticeKind);
                    break;
            }
        }

        static void HideWait()
        {
            if (WaitIndicator.Instance != null)
                WaitIndicator.Instance.Hide();
        }

        static void PlaySound(string sound)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(sound);
        }
    }
}
