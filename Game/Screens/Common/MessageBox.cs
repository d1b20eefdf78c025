using TarneEngine;

namespace TarneGame
{
    // What a message box tells about its answer: the box and the button's value.
    public interface IMessageBoxHandler
    {
        void OnMessageBoxButton(MessageBox panel, int value);
    }

    // Declared ahead of the part of the game that builds it: only the members its callers name.
    // Logs the box and keeps its listener; Press stands for the player's button.
    public class MessageBox
    {
        public static MessageBox Current { get; private set; }

        public int id;
        public int layout;
        public string text;
        public IMessageBoxHandler listener;

        public static MessageBox Show(string text, int layout, int id, IMessageBoxHandler listener)
        {
            Current = new MessageBox { text = text, layout = layout, id = id, listener = listener };
            Debug.Log("message box " + id + ": " + text);
            return Current;
        }

        public void Hide()
        {
            if (Current == this)
                Current = null;
        }

        public void Press(int value)
        {
            if (listener != null)
                listener.OnMessageBoxButton(this, value);
        }
    }
}
