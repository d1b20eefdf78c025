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
            if (player != null)
                player.UseSpecialWeaponAt(this);
            lastUseTime = TarneEngine.Time.time;
        }
    }
}
