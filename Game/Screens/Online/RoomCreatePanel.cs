using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The lobby's panel that opens a room: name, comment, minimum level and an optional numeric
    // password. It checks the minimum level against the player's, sends the request and, once the
    // server made the room, shows its name for two seconds, closes and starts the room (message 9).
    // Numbers that are not 16-bit say so on the status line and send nothing.
    public class RoomCreatePanel : MonoBehaviour, IMessageBoxHandler
    {
        public const float StartDelaySeconds = 2f;
        public const float ReplyTimeout = 10f;
        // The request's fixed values.
        const byte kRequestKind = 4;
        const short kRequestLimit = 999;

        public UiInput nameInput;
        public UiInput commentInput;
        public UiInput minLevelInput;
        // Enabled only while the password option is on.
        public Behaviour passwordInputControl;
        public UiInput passwordInput;
        // The check box of the password option, with its sprite.
        public GameObject passwordToggle;
        public GameObject cancelButton;
        public GameObject createButton;
        public UiLabel statusLabel;

        // Unscaled real time of the reply: a clock change neither shortens nor stretches the wait.
        [NonSerialized] public float waitStart;
        [NonSerialized] public bool waiting;
        [NonSerialized] public bool passwordOn;

        void Start()
        {
            if (cancelButton != null)
                UiEventListener.Get(cancelButton).onClick += OnCancelClicked;
            if (createButton != null)
                UiEventListener.Get(createButton).onClick += OnCreateClicked;
        }

        void OnEnable()
        {
            if (CoopLobbyScreen.Instance != null)
                ResetForm();
        }

        public void ResetForm()
        {
            if (nameInput != null)
                nameInput.text = GameApp.Instance.playerData.record.name;
            SetPasswordOn(false);
            SetStatus("");
            waiting = false;
        }

        public void SetPasswordOn(bool on)
        {
            UiSprite check = passwordToggle != null ? passwordToggle.GetComponentInChildren<UiSprite>() : null;
            if (check != null)
            {
                check.spriteName = on ? GameLiterals.Sprites.CheckBox[0] : GameLiterals.Sprites.CheckBox[1];
                check.MakePixelPerfect();
            }
            if (passwordInputControl != null)
                passwordInputControl.enabled = on;
            passwordOn = on;
        }

        // The check box's change notification, by name from the prefab.
        public void OnPasswordToggle(bool on)
        {
            SetPasswordOn(on);
        }

        void SetStatus(string text)
        {
            if (statusLabel != null)
                statusLabel.text = text;
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        static string InputText(UiInput input)
        {
            return input != null ? input.text.Trim() : "";
        }

        // A 16-bit number, or empty as the given value; false for anything else.
        public static bool TryNumber(string text, short empty, out short value)
        {
            value = empty;
            if (text.Length == 0)
                return true;
            return short.TryParse(text, System.Globalization.NumberStyles.AllowLeadingSign, System.Globalization.CultureInfo.InvariantCulture, out value);
        }

        // The minimum level passes when it is empty (0) or a 16-bit number not above the player's
        // level; a level too high asks box 20, a bad number says so.
        public bool CheckLevel(out short minLevel)
        {
            if (!TryNumber(InputText(minLevelInput), 0, out minLevel))
            {
                Debug.LogWarning("lobby: minimum level \"" + InputText(minLevelInput) + "\" is not a number");
                SetStatus(Text(GameLiterals.TextKeys.LobbyBadNumber));
                return false;
            }
            if (minLevel > GameApp.Instance.playerData.record.level)
            {
                RoomListPanel.ShowBox(this, Text(GameLiterals.TextKeys.LobbyCreateLevelTooLow), MessageId.Message20);
                return false;
            }
            return true;
        }

        void OnCreateClicked(GameObject button)
        {
            Create();
        }

        public void Create()
        {
            short password;
            if (!TryNumber(InputText(passwordInput), 0, out password))
            {
                Debug.LogWarning("lobby: password \"" + InputText(passwordInput) + "\" is not a number");
                SetStatus(Text(GameLiterals.TextKeys.LobbyBadNumber));
                return;
            }
            short minLevel;
            if (!CheckLevel(out minLevel))
                return;
            LobbyJoin.PrepareJoin();
            GameApp app = GameApp.Instance;
            CharacterRecord record = app.playerData.record;
            string roomName = nameInput != null ? nameInput.text : record.name;
            string comment = commentInput != null ? commentInput.text : "";
            RoomListPanel.Send(new CreateRoomMessage(roomName, password, kRequestKind, passwordOn, 0, record.byteB, record.level,
                NetworkSession.Instance.LastPing, minLevel, kRequestLimit, record.trackedChain, comment, record.byteB,
                app.GetWorldState().LevelId));
            app.netSession.counter = 0;
            ScreenWait.Show(Text(GameLiterals.TextKeys.LobbyCreating), ReplyTimeout, MessageId.Message12, this);
        }

        // The create reply after GameFlags took the room.
        public void OnRoomCreated(string roomName)
        {
            waiting = true;
            waitStart = Time.realtimeSinceStartup;
            if (nameInput != null)
                nameInput.text = GameFlags.Instance.roomName;
        }

        void Update()
        {
            if (!waiting)
                return;
            SetStatus(Text(GameLiterals.TextKeys.LobbyRoomCreated));
            if (Time.realtimeSinceStartup - waitStart < StartDelaySeconds)
                return;
            waiting = false;
            ScreenWait.Hide();
            gameObject.SetActive(false);
            RoomListPanel.Send(new Message9());
        }

        void OnCancelClicked(GameObject button)
        {
            gameObject.SetActive(false);
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby != null && lobby.roomList != null)
                lobby.roomList.gameObject.SetActive(true);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            int id = panel != null ? (int)panel.MessageId : 0;
            if (id == 12 || id == 19 || id == 20)
                RoomListPanel.HideBox();
        }
    }
}
