namespace TarneGame
{
    // What the interaction buttons read of the world object the hero stands next to (the HUD
    // state's nearby component); the world's interactive objects implement it.
    public interface IHudInteraction
    {
        // The quests any one of which makes the object usable.
        System.Collections.Generic.List<int> QuestIds { get; }
        int Value { get; }
        int QuestId { get; }
        // 0: nothing to take.
        short ItemId { get; }
        // 0 the use button, otherwise the alternate one.
        int ButtonVariant { get; }
        bool Disabled { get; }
        void Use();
    }
}
