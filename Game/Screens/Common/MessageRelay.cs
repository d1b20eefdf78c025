using TarneEngine;

namespace TarneGame
{
    // Passes the widget kit's on/off notification on as a message of its own name, to a target or
    // to its own object; a target without a receiver is no error.
    public class MessageRelay : MonoBehaviour
    {
        public GameObject target;
        public string functionName = GameLiterals.ScreenTexts.RelayMessage;

        public void OnActivate(bool state)
        {
            if (target == null)
                target = gameObject;
            target.SendMessage(functionName, RelayArgument.None, SendMessageOptions.DontRequireReceiver);
        }
    }
}
