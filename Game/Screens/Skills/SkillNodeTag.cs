using TarneEngine;

namespace TarneGame
{
    // Three numbers a skill tree object carries for whoever placed it there; the tree itself reads
    // none of them. They are set together and read one by one.
    public class SkillNodeTag : MonoBehaviour
    {
        int valueA, valueB, valueC;

        public void Init(int a, int b, int c)
        {
            valueA = a;
            valueB = b;
            valueC = c;
        }

        public int ValueA { get { return valueA; } }
        public int ValueB { get { return valueB; } }
        public int ValueC { get { return valueC; } }
    }
}
