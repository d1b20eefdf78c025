using TarneEngine;

namespace TarneGame
{
    // IdleReturn's rules, its first cross-fade aimed through the second idle name.
    public class IdleReturnB : MonoBehaviour
    {
        void Update()
        {
            IdleReturn.ReturnToIdle(GetComponent<Animation>(), IdleReturn.idleNameB);
        }
    }
}
