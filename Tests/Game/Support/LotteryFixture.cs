using TarneEngine;

namespace TarneGame.Tests
{
    // The lottery screens' tests: the objects of a hand-built screen.
    public static class LotteryFixture
    {
        public static GameObject Child(GameObject parent, string name, float y = 0f)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.transform.localPosition = new Vector3(0f, y, 0f);
            return go;
        }
    }
}
