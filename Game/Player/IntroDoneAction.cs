using TarneKits;

namespace TarneGame
{
    // The last state of a boss introduction's chart: tells the encounter director it is over.
    public class IntroDoneAction : StateAction
    {
        public override void OnEnter()
        {
            Finished = true;
            if (EncounterDirector.Current != null)
                EncounterDirector.Current.OnIntroDone();
        }
    }
}
