using System;
using TarneEngine;

namespace TarneGame
{
    // What the character menu's two panels share: their fades by tween group, with taps dropped
    // while one plays, and the start of play, which tells the player through box 58 when the
    // character does not load.
    public abstract class CharacterMenuPanel : TouchHandlerBase, IMessageBoxHandler
    {
        protected const byte NoticeKind = 2;
        protected const byte QuestionKind = 3;

        public TweenPlayer Tweens;
        public bool Busy;

        public abstract void OnMessageBoxButton(MessageBoxPanel panel, int value);

        // Forward opens, back closes; then runs when the group ends, at once without a player.
        protected void Fade(int group, bool forward, Action then)
        {
            Busy = true;
            if (Tweens == null)
                Tweens = GetComponent<TweenPlayer>();
            if (Tweens == null)
                then();
            else if (forward)
                Tweens.PlayForwardInGroup(group, then);
            else
                Tweens.PlayReverseInGroup(group, then);
        }

        // Box 58 is answered by the panel, which opens again.
        protected void StartGame()
        {
            CharacterMenu menu = CharacterMenu.Instance;
            if (menu != null && menu.TryStartGame())
                return;
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.ShowModal(this, Text(GameLiterals.TextKeys.LoadFailed), NoticeKind, MessageId.StartGameFailed);
        }

        protected static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        protected static void HideBox()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }
    }
}
