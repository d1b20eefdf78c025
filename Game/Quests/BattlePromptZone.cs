using TarneEngine;

namespace TarneGame
{
    // Asks the player once per approach whether to end the level's battle. While its box is open
    // the zone is never re-armed, so it cannot stack prompts.
    public class BattlePromptZone : MonoBehaviour, IMessageBoxHandler
    {
        const byte kBoxKind = 3;

        public float TriggerRadius = 2f;
        public bool Armed = true;
        public bool Disabled;
        public bool PromptOpen;

        void Update()
        {
            if (Disabled)
                return;
            int where = SceneZoneProbe.Test(this, TriggerRadius);
            if (where == SceneZoneProbe.Outside)
            {
                if (!Armed && !PromptOpen)
                    Armed = true;
            }
            else if (where == SceneZoneProbe.Inside && Armed)
            {
                MessageBox box = MessageBox.Instance;
                if (box != null)
                    box.ShowSimple(this, LocalizationManager.Instance.GetText(GameLiterals.WorldScene.BattlePromptKey), kBoxKind);
                PromptOpen = true;
                Armed = false;
            }
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            OnMessageBoxResult(panel, value);
        }

        // Button 0 ends the battle; the manager ends one only once.
        public void OnMessageBoxResult(MessageBoxPanel panel, int value)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Hide();
            PromptOpen = false;
            if (value != 0)
                return;
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (waves != null)
                waves.AbandonBattle();
        }
    }
}
