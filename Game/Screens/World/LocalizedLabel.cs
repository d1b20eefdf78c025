using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A label that shows the text of its key in the current language. The key is the label's
    // authored text unless set; it is stored on the first refresh, so that a language switch looks
    // the key up again rather than the translated text.
    public class LocalizedLabel : MonoBehaviour
    {
        // The language of the text last applied; null before the first refresh.
        public string AppliedLanguage;
        public string Key;

        void OnEnable()
        {
            Refresh();
        }

        void Update()
        {
            Refresh();
        }

        // Shows another key's text now, and keeps that key for a language switch.
        public void SetKey(string key)
        {
            Key = key;
            AppliedLanguage = null;
            Refresh();
        }

        public void Refresh()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            string language = texts.GetLanguage();
            if (AppliedLanguage == language)
                return;
            UiLabel label = GetComponent<UiLabel>();
            if (string.IsNullOrEmpty(Key) && label != null)
                Key = label.text;
            if (label != null && !string.IsNullOrEmpty(Key))
                label.text = texts.GetText(Key);
            AppliedLanguage = language;
        }
    }
}
