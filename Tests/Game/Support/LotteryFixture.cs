using TarneEngine;

namespace TarneGame.Tests
{
    // The lottery screens' tests: what the bag holds and the objects of a hand-built screen.
    public static class LotteryFixture
    {
        // Items in the backpack and the equipment places.
        public static int Held(PlayerData data)
        {
            int n = 0;
            foreach (SlotEntry e in data.itemBag.slots)
                if (e != null)
                    ++n;
            foreach (bool o in data.itemBag.occupied)
                if (o)
                    ++n;
            return n;
        }

        public static GameObject Child(GameObject parent, string name, float y = 0f)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.transform.localPosition = new Vector3(0f, y, 0f);
            return go;
        }
    }
}
