using TarneEngine;

namespace SampleScripts
{
    // The game's heads-up display in the default skin: the title and a start button.
    public class Hud : MonoBehaviour
    {
        public static readonly Rect kTitle = new Rect(20f, 20f, 200f, 40f);
        public static readonly Rect kStart = new Rect(20f, 80f, 200f, 80f);

        void OnGUI()
        {
            GUI.Label(kTitle, "Tarne");
            if (GUI.Button(kStart, "Start"))
                SampleLog.Line("Hud: Start pressed");
        }
    }
}
