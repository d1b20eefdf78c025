namespace TarneGame
{
    // A start-up panel whose screen is not built yet: says when it shows.
    public class FlowPanel : TarneEngine.MonoBehaviour
    {
        public string panelName;

        void OnEnable()
        {
            FlowLog.Write("panel " + panelName + " shown");
        }
    }
}
