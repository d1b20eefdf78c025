using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The owner's stored NPC state (keyed by the owner's name) into a string variable; an owner
    // the NPC states do not know leaves the variable alone.
    public class LoadNpcStateAction : StateAction
    {
        public StringVariableRef variable;

        public override void Reset()
        {
            variable = new StringVariableRef(null);
        }

        public override void OnEnter()
        {
            NpcStateTable states = GameApp.Instance.playerData.npcStates;
            NpcStateEntry entry;
            if (states.table.TryGetValue(Owner.name, out entry))
                variable.Value = entry.state;
            else
                Debug.LogError("npc state: no state for " + Owner.name);
            Finished = true;
        }
    }
}
