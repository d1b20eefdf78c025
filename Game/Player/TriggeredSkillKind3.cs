namespace TarneGame
{
    // The throw skill: the throw state scales the throw by param1 and param2.
    public class TriggeredSkillKind3 : TriggeredSkill
    {
        public int count;

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var player = owner as Player;
            bool thrown = false;
            if (player != null)
            {
                player.UseSpecialWeaponAt(this);
                thrown = player.state == Player.AimedSpecialState;
            }
            lastUseTime = TarneEngine.Time.time;
            if (player != null)
                Tell(thrown ? "throws a charge of power x" + param1 + " + " + param2 : "found the hero unable to throw");
        }
    }
}
