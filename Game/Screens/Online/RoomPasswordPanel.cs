using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Asks for the password of the locked room selected in the list and joins it when the typed
    // number matches. Closing it turns the list's periodic refresh back on.
    public class RoomPasswordPanel : MonoBehaviour
    {
        public UiLabel roomNameLabel;
        public UiInput passwordInput;
        public GameObject okButton;
        public GameObject cancelButton;
        // A full-screen input blocker.
        public GameObject blocker;
        public UiLabel statusLabel;

        [NonSerialized] public RoomInfo room;

        void Awake()
        {
            ScreenParts.FillScreen(blocker != null ? blocker.GetComponent<Collider>() as BoxCollider : null);
        }

        void Start()
        {
            if (okButton != null)
                UiEventListener.Get(okButton).onClick += delegate { Confirm(); };
            if (cancelButton != null)
                UiEventListener.Get(cancelButton).onClick += delegate { Cancel(); };
        }

        void OnEnable()
        {
            if (CoopLobbyScreen.Instance == null)
                return;
            RoomListPanel list = RoomListPanel.Current;
            RoomInfo selected = list != null ? list.FindSelectedRoom() : null;
            if (selected == null)
                Cancel();
            else
                SetRoom(selected);
        }

        public void SetRoom(RoomInfo value)
        {
            room = value;
            if (roomNameLabel != null)
                roomNameLabel.text = value.name ?? "";
            if (statusLabel != null)
                statusLabel.text = "";
        }

        // A typed text that is not a 16-bit number is a wrong password.
        public void Confirm()
        {
            string typed = passwordInput != null ? passwordInput.text.Trim() : "";
            short password = 0;
            bool number = typed.Length > 0 && short.TryParse(typed, System.Globalization.NumberStyles.AllowLeadingSign,
                System.Globalization.CultureInfo.InvariantCulture, out password);
            if (room != null && number && password == room.modeValue)
            {
                RoomListPanel.Join(room.roomId);
                return;
            }
            if (statusLabel != null)
                statusLabel.text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LobbyWrongPassword);
        }

        public void Cancel()
        {
            RoomListPanel list = RoomListPanel.Current;
            if (list != null)
                list.set_AutoRefresh(true);
            gameObject.SetActive(false);
        }
    }
}
