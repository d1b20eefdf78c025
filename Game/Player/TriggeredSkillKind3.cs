namespace TarneGame
{
    // Fires the special weapon; the aimed-special state reads param1 and param2 back.
    public class TriggeredSkillKind3 : TriggeredSkill
    {
        public int count;

        public override void Activate(object owner)
        {
            if (!TryBegin())
                return;
            var player = owner as Player;
            if (player != null)
                player.UseSpecialWeaponAt(id);
            lastUseTime = TarneEngine.Time.time;
        }
    }
}
