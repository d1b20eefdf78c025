using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The level action dialog's widgets: the two choices as a radio pair, each with a quick button
    // beside it that goes at once on a double tap, the six difficulties of the first choice's launch
    // panel as a radio row under them, and confirm and cancel below. Neither choice is checked at
    // start, so confirm waits for the player's pick.
    public class LevelActionLayout : KitPanel
    {
        // The modes the two choices launch a stage in: alone, and with a party.
        public const int kAloneMode = 0;
        public const int kPartyMode = 3;
        const float kChoiceX = 430;
        const float kQuickX = 640;
        const float kChoiceAY = 250;
        const float kChoiceBY = 340;
        const float kDifficultyY = 397;
        const float kDifficultyStep = 70;

        protected override void Build(KitBuilder kit, GameObject host)
        {
            GameObject screen = kit.screen;
            GameObject body = kit.Place(screen, "Body", 480, 320);
            kit.Sprite(body, "Panel", "panel", 480, 320, 560, 400, 1);
            Caption(kit, body, "Title", GameLiterals.LevelAction.TitleKey, 480, 160, 3);

            LevelActionDialog dialog = host.AddComponent<LevelActionDialog>();
            GameObject choices = kit.Place(body, "Choices", 480, 300);
            dialog.choiceA = Choice(kit, choices, "ChoiceA", GameLiterals.LevelAction.AloneKey, kChoiceAY, host, "OnChoiceA");
            dialog.choiceB = Choice(kit, choices, "ChoiceB", GameLiterals.LevelAction.PartyKey, kChoiceBY, host, "OnChoiceB");
            // Alone the player picks the stage's difficulty; with a party it is the fixed mode's.
            StageDifficultyPanel alone = dialog.choiceA.AddComponent<StageDifficultyPanel>();
            alone.mode = kAloneMode;
            alone.difficultyToggles = Difficulties(kit, body, dialog.choiceA);
            dialog.choiceB.AddComponent<StageLaunchButton>().mode = kPartyMode;
            dialog.quickButtonA = Quick(kit, body, "QuickA", kChoiceAY);
            dialog.quickButtonB = Quick(kit, body, "QuickB", kChoiceBY);
            dialog.confirmButton = Button(kit, body, "Confirm", GameLiterals.LevelAction.ConfirmKey, 580, 450, 160, 52, 3).gameObject;
            dialog.cancelButton = Button(kit, body, "Cancel", GameLiterals.LevelAction.CancelKey, 380, 450, 160, 52, 3).gameObject;
        }

        // A radio choice carrying the action it stands for; its state goes to the dialog by message.
        static GameObject Choice(KitBuilder kit, GameObject group, string name, string key, float y, GameObject receiver, string message)
        {
            GameObject go = kit.Place(group, name, kChoiceX, y);
            UiSprite active = Tab(kit, go, name, kChoiceX, y, 300, 60);
            Caption(kit, go, name + "Caption", key, kChoiceX, y, 5);
            RadioBox(go, active, group, receiver, message);
            return go;
        }

        // An idle tab under an active one, the active one shown while checked.
        static UiSprite Tab(KitBuilder kit, GameObject go, string name, float x, float y, float width, float height)
        {
            kit.Sprite(go, name + "Idle", "tab_idle", x, y, width, height, 3);
            return kit.Sprite(go, name + "Active", "tab_active", x, y, width, height, 4);
        }

        // Unchecked at start, one of its group, telling the receiver by message.
        static UiCheckbox RadioBox(GameObject go, UiSprite active, GameObject group, GameObject receiver, string message)
        {
            WidgetTools.AddWidgetCollider(go);
            UiCheckbox box = go.AddComponent<UiCheckbox>();
            box.checkSprite = active;
            box.radioButtonRoot = group.transform;
            box.startsChecked = false;
            box.eventReceiver = receiver;
            box.functionName = message;
            return box;
        }

        // Six numbered checkboxes in a row, each telling the panel on the receiver its difficulty
        // (OnDifficulty1 ... OnDifficulty6); the first four are the player-level tiers' start picks.
        static UiCheckbox[] Difficulties(KitBuilder kit, GameObject parent, GameObject receiver)
        {
            const int count = 6, tiers = 4;
            // At the body's own place: the boxes' places are then the canvas's.
            GameObject row = kit.Place(parent, "Difficulties", 480, 320);
            var tierBoxes = new UiCheckbox[tiers];
            for (int i = 0; i < count; ++i)
            {
                float x = 480 + (i - (count - 1) / 2f) * kDifficultyStep;
                string name = "Difficulty" + (i + 1);
                GameObject go = kit.Place(row, name, x, kDifficultyY);
                UiSprite active = Tab(kit, go, name, x, kDifficultyY, 56, 40);
                kit.Label(go, name + "Caption", kit.font, (i + 1).ToString(), x, kDifficultyY, 5);
                UiCheckbox box = RadioBox(go, active, row, receiver, "OnDifficulty" + (i + 1));
                if (i < tiers)
                    tierBoxes[i] = box;
            }
            return tierBoxes;
        }

        static GameObject Quick(KitBuilder kit, GameObject parent, string name, float y)
        {
            UiSprite button = kit.Button(parent, name, null, kQuickX, y, 60, 60, 3);
            kit.Sprite(parent, name + "Glyph", "arrow_right", kQuickX, y, 28, 28, 4, UiSprite.Type.Simple);
            return button.gameObject;
        }
    }
}
