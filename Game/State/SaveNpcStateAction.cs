using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Entering the state stores its name as the owner's NPC state, then runs the owner's trigger
    // check again. It never finishes: the state holds until the machine leaves it.
    public class SaveNpcStateAction : StateAction
    {
        public StringVariableRef variable;

        public override void Reset()
        {
            variable = new StringVariableRef(null);
        }

        public override void OnEnter()
        {
            string state = Machine.ActiveStateName;
            variable.Value = state;
            Debug.Log("npc state: " + Owner.name + " = " + state);
            NpcStateTable states = GameApp.Instance.playerData.npcStates;
            if (states.table.ContainsKey(Owner.name))
                states.SetState(Owner.name, state);
            else
                Debug.LogError("npc state: no state for " + Owner.name);
            var zone = Owner.GetComponent<TriggerZone>();
            if (zone != null)
                zone.OnEnter();
        }
    }
}
