using System.Collections.Generic;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // A world object the HUD's use and take buttons act on, found by the HUD's aim probe where no
    // prop trigger is: usable while no quest gates it (or while one of its quests is under way), and,
    // once its own quest's goal is met, holding one item to take. Its use switches what it shows on
    // use (a lamp lit, a lid opened) on or off again. A spot used once (a search spot dug) keeps
    // what its use showed and, with nothing to take, offers no button again. Its use is also the
    // "Use" event of the object's state machine, when it has one.
    public class WorldInteraction : MonoBehaviour, IHudInteraction
    {
        public int[] questIds = new int[0];
        public int value;
        public int questId;
        // 0: nothing to take. Item ids are 16-bit.
        public int itemId;
        public int buttonVariant;
        public bool disabled;
        public bool once;
        // Shown while used; may be null.
        public GameObject shownWhenUsed;

        List<int> mQuestIds;

        public List<int> QuestIds
        {
            get
            {
                if (mQuestIds == null)
                    mQuestIds = new List<int>(questIds ?? new int[0]);
                return mQuestIds;
            }
        }

        public int Value { get { return value; } }
        public int QuestId { get { return questId; } }
        public short ItemId { get { return (short)itemId; } }
        public int ButtonVariant { get { return buttonVariant; } }
        public bool Disabled { get { return disabled || (once && Used && itemId == 0); } }

        public const string UseEvent = "Use";

        public bool Used { get { return shownWhenUsed != null && shownWhenUsed.activeSelf; } }

        public void Use()
        {
            if (once && Used)
                return;
            if (shownWhenUsed != null)
                shownWhenUsed.SetActive(!shownWhenUsed.activeSelf);
            FlowLog.Write("world: " + name + (Used ? " used" : " used again"));
            StatechartFSM.Send(gameObject, UseEvent);
        }
    }
}
