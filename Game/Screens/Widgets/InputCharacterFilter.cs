using System.Text.RegularExpressions;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Removes the characters a player name may not hold from a text input as it changes.
    public class InputCharacterFilter : MonoBehaviour
    {
        static readonly Regex s_Refused = new Regex(GameLiterals.ScreenTexts.RefusedNameCharacters);

        // The text input of this object when unset.
        public UiInput input;

        void Start()
        {
            if (input == null)
                input = GetComponent<UiInput>();
            if (input != null)
                input.onChange += Apply;
        }

        void OnDestroy()
        {
            if (input != null)
                input.onChange -= Apply;
        }

        public void Apply(string text, char ignored)
        {
            if (input == null)
                return;
            string typed = input.text ?? "";
            string kept = s_Refused.Replace(typed, "");
            if (kept != typed)
                input.text = kept;
        }
    }
}
