using TarneEngine;

namespace TarneGame
{
    // The character menu of state 18: owns the selection and creation panels, shows one at a
    // time, and starts play with the profile's current character. Showing a panel runs its
    // enable step, where it refreshes itself and plays its opening fades.
    public class CharacterMenu : MonoBehaviour
    {
        public static CharacterMenu Instance;

        public GameObject SelectionPanel;
        public GameObject CreationPanel;

        void Start()
        {
            Instance = this;
            if (CreationPanel != null)
                CreationPanel.SetActive(false);
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public void ShowSelection()
        {
            Switch(SelectionPanel, CreationPanel);
        }

        public void ShowCreation()
        {
            Switch(CreationPanel, SelectionPanel);
        }

        // Hidden first, so that a single enable step of the shown panel follows the other's disable.
        static void Switch(GameObject shown, GameObject hidden)
        {
            if (hidden != null)
                hidden.SetActive(false);
            if (shown != null)
                shown.SetActive(true);
        }

        // Loads the current character, clears what the last play left (the session's records, the
        // session achievements, the HUD's state) and loads the level of the character's saved
        // area. A character that does not load leaves the flag set and both panels as they are;
        // the caller tells the player (box 58).
        public bool TryStartGame()
        {
            GameApp app = GameApp.Instance;
            string name = app.profile.saveName;
            if (!app.LoadCharacter(name))
            {
                CloudSaveManager.characterLoadFailed = true;
                Debug.Log("character menu: \"" + name + "\" does not load, no game started");
                return false;
            }
            PlayerData data = app.playerData;
            data.PrepareForPlay();
            AchievementManager.Instance.ResetAll();
            UserStateHUD.Instance.ResetForward();
            FlowLog.Write("starting " + name);
            data.LoadCurrentLevel();
            return true;
        }
    }
}
