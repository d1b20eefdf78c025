using TarneEngine;

namespace TarneGame
{
    // As TakeExploreItemAction, but the whole owner goes instead of the spot's content.
    public class TakeExploreItemAndDestroyAction : TakeExploreItemAction
    {
        protected override string Name { get { return "TakeExploreItemAndDestroyAction"; } }
        protected override bool HidesContent { get { return false; } }

        protected override void Taken()
        {
            Object.Destroy(Owner);
        }
    }
}
