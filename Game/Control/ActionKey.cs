using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The desktop's action button over the play view: what the crosshair rests on is used as a tap
    // on it uses it (a world prop), since the locked cursor stands at the screen's centre and its
    // click is the attack.
    public static class ActionKey
    {
        public static void Update()
        {
            if (!Input.GetButtonDown(GameLiterals.Buttons.Action))
                return;
            RaycastHit hit;
            if (!WidgetCamera.Raycast(new Vector2(Screen.width / 2, Screen.height / 2), out hit))
                return;
            // The kit's click, so that whatever answers a finger's tap on the prop answers the key.
            if (hit.collider.GetComponent<TappedProp>() != null)
                WidgetCamera.Notify(hit.collider.gameObject, "OnClick", null);
        }
    }
}
