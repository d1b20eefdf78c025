using TarneEngine;

namespace TarneGame
{
    // Stands in the test project's boot level until the scenario driver is written.
    public class ScenarioDriver : MonoBehaviour
    {
    }
}
