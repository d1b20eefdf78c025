using TarneEngine;

namespace TarneGame
{
    // A prop of the scene the player opens by touching its parts. While a lesson holds the screens
    // the prop is locked: its parts' colliders are off, so it cannot be opened over the lesson.
    public class InteractiveProp : MonoBehaviour
    {
        // The open prop, or null.
        public static InteractiveProp Current;

        public bool tutorialLocked;
        // Set while a screen over the prop blocks it.
        public bool screenBlocked;
        // The player whose loadout the prop was last refreshed with; null before the first.
        public Player shownPlayer;

        void OnEnable()
        {
            Current = this;
        }

        void OnDisable()
        {
            if (Current == this)
                Current = null;
        }

        public void SetTutorialLock(bool locked)
        {
            tutorialLocked = locked;
            SetPartsEnabled(!locked);
        }

        // A screen over the prop blocks it (true switches its parts' colliders off) and unblocks
        // it as it closes; the lesson's lock stays as it was.
        public void SetCollidersEnabled(bool blocked)
        {
            screenBlocked = blocked;
            SetPartsEnabled(!blocked && !tutorialLocked);
        }

        // The player's loadout was rebuilt (a level's start, an item put on from a screen): the
        // prop takes the player and sets its parts again by the locks it holds, so that a rebuild
        // under an open screen or a lesson does not open it.
        public void Refresh(Player player)
        {
            shownPlayer = player;
            SetPartsEnabled(!screenBlocked && !tutorialLocked);
        }

        void SetPartsEnabled(bool enabled)
        {
            foreach (Collider part in GetComponentsInChildren<Collider>())
                part.enabled = enabled;
        }
    }
}
