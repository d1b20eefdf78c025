using TarneEngine;

namespace TarneGame
{
    // The appearance screen of scene 39: a preview of the current character that the variant
    // shop and the item carousel shop change through two flags, polled five times a second.
    // Closing returns to the scene shown before.
    public class AppearanceScreen : InteractiveElement
    {
        public const int Scene = 39;
        public const float PollSeconds = 0.2f;

        public static AppearanceScreen Instance;

        public GameObject ModelParent;
        public GameObject FirstPanel;
        public GameObject SecondPanel;
        GameObject mModel;
        bool mEquipmentChanged;
        bool mModelChanged;
        // Real time (Time.realtimeSinceStartup) of the last poll of the two flags.
        public float LastCheckTime;

        // Null while no model is shown (or none could be built).
        public GameObject Model { get { return mModel; } }
        public bool EquipmentChanged { get { return mEquipmentChanged; } set { mEquipmentChanged = value; } }
        public bool ModelChanged { get { return mModelChanged; } set { mModelChanged = value; } }

        public static void OpenFor()
        {
            OpenFor(null);
        }

        // A named character is loaded first; an empty name shows the one already loaded.
        public static void OpenFor(string characterName)
        {
            if (Instance != null)
                return;
            if (!string.IsNullOrEmpty(characterName))
                GameApp.Instance.LoadCharacter(characterName);
            GameScreenManager.RequestScene(Scene, false, false, false);
        }

        public static void Close()
        {
            if (Instance == null)
                return;
            SceneChangeRequest controller = GameApp.Instance.MainController;
            GameScreenManager.RequestScene(controller != null ? controller.Previous : -1, false, false, false);
        }

        public override void RequestClose()
        {
            ClosePending = true;
            Close();
        }

        protected override void Open()
        {
            base.Open();
            Instance = this;
            SpawnModel();
            ApplyEquipment();
            GameScreenManager.PlayScreenSound();
        }

        protected override void CloseIfPending()
        {
            base.CloseIfPending();
            if (Instance == this)
                Instance = null;
        }

        // No character is loaded while the record's name is empty.
        public CharacterRecord GetRecord()
        {
            CharacterRecord record = GameApp.Instance.playerData.record;
            return record.name == "" ? null : record;
        }

        void SpawnModel()
        {
            CharacterRecord record = GetRecord();
            if (record != null)
                mModel = CharacterModelBuilder.SpawnPreview(record, ModelParent, GameLiterals.Layers.Preview, true);
        }

        void DestroyModel()
        {
            if (mModel != null)
                Destroy(mModel);
            mModel = null;
        }

        void ApplyEquipment()
        {
            CharacterRecord record = GetRecord();
            if (record != null)
                CharacterModelBuilder.ApplyEquipment(mModel, record);
        }

        // The kit's tab toggles report their state by these messages.
        public void ShowFirstPanel(bool on)
        {
            if (FirstPanel != null)
                FirstPanel.SetActive(on);
        }

        public void ShowSecondPanel(bool on)
        {
            if (SecondPanel != null)
                SecondPanel.SetActive(on);
        }

        // On real time: the screen pauses the game, and game time stands still while it is open.
        // The equipment goes onto the old model first; a rebuilt model comes with its equipment.
        void Update()
        {
            float now = Time.realtimeSinceStartup;
            if (now - LastCheckTime <= PollSeconds)
                return;
            LastCheckTime = now;
            if (mEquipmentChanged)
            {
                mEquipmentChanged = false;
                ApplyEquipment();
            }
            if (mModelChanged)
            {
                mModelChanged = false;
                DestroyModel();
                SpawnModel();
                FlowLog.Write("appearance: preview rebuilt");
            }
        }
    }
}
