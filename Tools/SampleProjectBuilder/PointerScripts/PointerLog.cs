using TarneEngine;

namespace PointerScripts
{
    // One line per pointer message, with the frame it came in.
    public class PointerLog : MonoBehaviour
    {
        void OnMouseEnter() { Line("OnMouseEnter"); }
        void OnMouseOver() { Line("OnMouseOver"); }
        void OnMouseExit() { Line("OnMouseExit"); }
        void OnMouseDown() { Line("OnMouseDown"); }
        void OnMouseUp() { Line("OnMouseUp"); }
        void OnMouseUpAsButton() { Line("OnMouseUpAsButton"); }
        void OnMouseDrag() { Line("OnMouseDrag"); }

        static void Line(string message)
        {
            TarneLogWriter.WriteStringToTarneLog("PointerLog: " + message + " at frame " + Time.frameCount + "\n");
        }
    }
}
