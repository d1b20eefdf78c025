namespace TarneKits
{
    // Sets a string variable on entry.
    public class SetStringAction : StateAction
    {
        public StringVariableRef variable;
        public string value;

        public override void Reset()
        {
            variable = new StringVariableRef(null);
            value = "";
        }

        public override void OnEnter()
        {
            variable.Value = value;
            Finished = true;
        }
    }
}
