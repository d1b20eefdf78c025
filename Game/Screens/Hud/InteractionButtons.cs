using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // Up to three buttons for the object the hero stands next to: use (or its alternate) and take.
    // One take per nearby object: the button stays down until another object is near, so pressing
    // it again cannot add the same item twice.
    public class InteractionButtons : MonoBehaviour
    {
        public GameObject useButton;
        public GameObject takeButton;
        public GameObject altUseButton;
        // Shown while something is near: the pickup prompt, in the content.
        public Component marker;

        // The object last taken from; null once another is near.
        object mTakenFrom;

        void Start()
        {
            foreach (GameObject button in new[] { useButton, takeButton, altUseButton })
                if (button != null)
                    UiEventListener.Get(button).onClick += OnPressed;
        }

        void OnDisable()
        {
            HideAll();
        }

        static IHudInteraction Nearby
        {
            get { return UserStateHUD.Instance.NearbyComponent as IHudInteraction; }
        }

        void Update()
        {
            UserStateHUD state = UserStateHUD.Instance;
            // The prompt would take taps meant for a screen open over the play view (the skill tree
            // leaves the HUD up under it).
            if (marker != null)
                marker.gameObject.SetActive(state.NearbyObject != null && !GameMenuKey.ScreenOrMenuOpen() && !GameMenuKey.MessageShown());
            IHudInteraction near = Nearby;
            if (!ReferenceEquals(near, mTakenFrom))
                mTakenFrom = null;
            if (near == null || near.Disabled)
            {
                HideAll();
                return;
            }
            QuestLog log = GameApp.Instance.playerData.questLog;
            if (log != null && near.QuestId != 0 && log.IsActiveAndMet(near.QuestId))
            {
                Show(useButton, false);
                Show(altUseButton, false);
                Show(takeButton, mTakenFrom == null);
                return;
            }
            bool eligible = near.QuestId == 0 && near.Value == 0;
            if (!eligible && (near.QuestId == 0 || (log != null && log.IsActive(near.QuestId))) && log != null && near.QuestIds != null)
                foreach (int id in near.QuestIds)
                    if (log.IsActive(id))
                    {
                        eligible = true;
                        break;
                    }
            Show(takeButton, false);
            Show(useButton, eligible && near.ButtonVariant == 0);
            Show(altUseButton, eligible && near.ButtonVariant != 0);
        }

        public void OnPressed(GameObject pressed)
        {
            IHudInteraction near = Nearby;
            if (pressed == useButton || pressed == altUseButton)
            {
                if (near != null)
                {
                    near.Use();
                    UserStateHUD.Instance.SetNearbyObject(UserStateHUD.Instance.NearbyObject, null);
                }
                Show(pressed, false);
                return;
            }
            if (pressed != takeButton || near == null || near.ItemId == 0 || ReferenceEquals(near, mTakenFrom))
                return;
            mTakenFrom = near;
            Show(takeButton, false);
            GameApp app = GameApp.Instance;
            app.playerData.itemBag.AddItem(near.ItemId);
            app.playerData.questLog.OnItemsChanged(near.ItemId);
            if (app.netSession.IsOnline() && app.netClient != null)
                app.netClient.Send(new ItemPickedRequest(near.ItemId));
            FlowLog.Write("hud: took item " + near.ItemId);
        }

        void HideAll()
        {
            Show(useButton, false);
            Show(takeButton, false);
            Show(altUseButton, false);
        }

        static void Show(GameObject button, bool shown)
        {
            if (button != null && button.activeSelf != shown)
                button.SetActiveRecursively(shown);
        }
    }
}
