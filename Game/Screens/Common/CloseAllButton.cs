using TarneEngine;

namespace TarneGame
{
    // The shared close-all button: a tap closes every registered element and carries out an armed
    // return, unless the screens' input is locked.
    public class CloseAllButton : TouchHandlerBase
    {
        public static CloseAllButton Instance;
        public GameObject Button;

        void Start()
        {
            Instance = this;
            // Content that names its parts instead of referring to them: the child "Button".
            if (Button == null)
                Button = PrefabParts.Child(gameObject, "Button");
            AddListeners(Button);
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public override void OnButtonClick(GameObject button)
        {
            Press();
        }

        // What a tap on the button does; the desktop's menu key does the same.
        public static void Press()
        {
            if (!GameScreenManager.Instance.InputLocked)
                GameScreenManager.Instance.CloseAll();
        }
    }
}
