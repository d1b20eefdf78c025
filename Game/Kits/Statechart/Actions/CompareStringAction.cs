namespace TarneKits
{
    // Compares a string variable with a text on entry (ordinally) and sends the matching event.
    public class CompareStringAction : StateAction
    {
        public StringVariableRef variable;
        public string compareTo;
        public ChartEvent equalEvent;
        public ChartEvent notEqualEvent;

        public override void Reset()
        {
            variable = new StringVariableRef(null);
            compareTo = "";
            equalEvent = new ChartEvent(null);
            notEqualEvent = new ChartEvent(null);
        }

        public override void OnEnter()
        {
            Finished = true;
            Send(string.Equals(variable.Value, compareTo) ? equalEvent : notEqualEvent);
        }
    }
}
