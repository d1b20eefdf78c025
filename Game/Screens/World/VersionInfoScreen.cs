using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A page with the game's version in a localized text, and two close buttons that return to
    // the scene that opened it once the closing animation has played.
    public class VersionInfoScreen : TouchHandlerBase
    {
        public GameObject closeButton1;
        public GameObject closeButton2;
        public UiLabel infoLabel;
        public TweenPlayer transition;

        public static string closeButton1Name;
        public static string closeButton2Name;

        void Awake()
        {
            RegisterButton(closeButton1, out closeButton1Name);
            RegisterButton(closeButton2, out closeButton2Name);
            transition = GetComponent<TweenPlayer>();
            if (infoLabel != null)
                infoLabel.text = InfoText(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.VersionInfo), PlayerProfile.currentFormatTag);
        }

        // The separator goes two characters before the version's end; into a shorter version at
        // its start.
        public static string VersionText(string version)
        {
            version = version ?? "";
            int at = version.Length >= 2 ? version.Length - 2 : 0;
            return version.Insert(at, GameLiterals.ScreenTexts.VersionSeparator);
        }

        public static string InfoText(string text, string version)
        {
            return (text ?? "").Replace(GameLiterals.ScreenTexts.VersionPlaceholder, VersionText(version));
        }

        // The launch shows the same page again when it returns to it: each showing is a start.
        void OnEnable()
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(GameLiterals.Sounds.ScreenChange);
            if (transition != null)
                transition.PlayForward();
        }

        public override void OnButtonClick(GameObject button)
        {
            if (!IsNamed(button, closeButton1Name) && !IsNamed(button, closeButton2Name))
                return;
            if (transition != null)
                transition.PlayReverseThen(FlowRequests.ReturnToPrevious);
            else
                FlowRequests.ReturnToPrevious();
        }
    }
}
