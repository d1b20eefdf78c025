using TarneEngine;

namespace TarneGame
{
    // Switches the text language when a scene event asks for it by name.
    public class LanguageSwitcher : MonoBehaviour
    {
        public void SetLanguage(string language)
        {
            LocalizationManager.Instance.LoadLanguage(language);
        }
    }
}
