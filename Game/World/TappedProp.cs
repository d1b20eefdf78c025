using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // A world prop that the hero uses by a tap on it (the world-object camera's click): the tap
    // sends "Interact" to the state machine on the prop.
    public class TappedProp : MonoBehaviour
    {
        void OnClick()
        {
            Use();
        }

        public bool Use()
        {
            FlowLog.Write("world: " + name + " tapped");
            return StatechartFSM.Send(gameObject, TriggerZone.InteractEvent);
        }
    }
}
