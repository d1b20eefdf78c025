using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The level action dialog's widgets: the two choices as a radio pair, each with a quick button
    // beside it that goes at once on a double tap, and confirm and cancel below. Neither choice is
    // checked at start, so confirm waits for the player's pick.
    public class LevelActionLayout : KitPanel
    {
        // The modes the two choices launch a stage in: alone, and with a party.
        public const int kAloneMode = 0;
        public const int kPartyMode = 3;
        const float kChoiceX = 430;
        const float kQuickX = 640;
        const float kChoiceAY = 250;
        const float kChoiceBY = 340;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 320, 560, 400, 1);
            Caption(kit, body, "Title", GameLiterals.LevelAction.TitleKey, 480, 160, 3);

            LevelActionDialog dialog = host.AddComponent<LevelActionDialog>();
            GameObject choices = kit.Place(body, "Choices", 480, 300);
            dialog.choiceA = Choice(kit, choices, "ChoiceA", GameLiterals.LevelAction.AloneKey, kChoiceAY, host, "OnChoiceA", kAloneMode);
            dialog.choiceB = Choice(kit, choices, "ChoiceB", GameLiterals.LevelAction.PartyKey, kChoiceBY, host, "OnChoiceB", kPartyMode);
            dialog.quickButtonA = Quick(kit, body, "QuickA", kChoiceAY);
            dialog.quickButtonB = Quick(kit, body, "QuickB", kChoiceBY);
            dialog.confirmButton = Button(kit, body, "Confirm", GameLiterals.LevelAction.ConfirmKey, 580, 450, 160, 52, 3).gameObject;
            dialog.cancelButton = Button(kit, body, "Cancel", GameLiterals.LevelAction.CancelKey, 380, 450, 160, 52, 3).gameObject;
        }

        // A radio choice carrying the action it stands for; its state goes to the dialog by message.
        static GameObject Choice(KitBuilder kit, GameObject group, string name, string key, float y, GameObject receiver, string message,
                                 int mode)
        {
            GameObject go = kit.Place(group, name, kChoiceX, y);
            kit.Sprite(go, name + "Idle", "tab_idle", kChoiceX, y, 300, 60, 3);
            UiSprite active = kit.Sprite(go, name + "Active", "tab_active", kChoiceX, y, 300, 60, 4);
            Caption(kit, go, name + "Caption", key, kChoiceX, y, 5);
            WidgetTools.AddWidgetCollider(go);
            UiCheckbox box = go.AddComponent<UiCheckbox>();
            box.checkSprite = active;
            box.radioButtonRoot = group.transform;
            box.startsChecked = false;
            box.eventReceiver = receiver;
            box.functionName = message;
            go.AddComponent<StageLaunchButton>().mode = mode;
            return go;
        }

        static GameObject Quick(KitBuilder kit, GameObject parent, string name, float y)
        {
            UiSprite button = kit.Button(parent, name, null, kQuickX, y, 60, 60, 3);
            kit.Sprite(parent, name + "Glyph", "arrow_right", kQuickX, y, 28, 28, 4, UiSprite.Type.Simple);
            return button.gameObject;
        }
    }
}
