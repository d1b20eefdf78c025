using System.Collections;
using TarneEngine;

// Script classes of every shape the script method cache must sort out; built by the native
// runtime tests, never instantiated.
namespace GameScripts
{
    public class WellFormedScript : MonoBehaviour
    {
        void Update() { }
        IEnumerator Start() { yield break; }
        void OnCollisionEnter(object first) { }
        void OnCollisionEnter(int second) { }
        void OnApplicationPause(bool paused) { }
        void OnJointBreak(float force) { }
        void OnParticleCollision(GameObject other) { }
        void OnBecameVisible() { }
        void OnRenderImage(RenderTexture source, RenderTexture destination) { }
        void NotAMessage(int anything) { }
    }

    public class StartTakesAParameter : MonoBehaviour
    {
        void Start(int value) { }
    }

    public class UpdateIsACoroutine : MonoBehaviour
    {
        IEnumerator Update() { yield break; }
    }

    public class BaseScript : MonoBehaviour
    {
        public void Update() { }
        public void LateUpdate() { }
    }

    public class DerivedScript : BaseScript
    {
        private new void Update() { }
    }

    public class MalformedMessages : MonoBehaviour
    {
        void OnBecameVisible(int unexpected) { }
        void OnApplicationFocus(bool focus, int extra) { }
        void OnLevelWasLoaded(string level) { }
        void OnParticleCollision(Component other) { }
        void OnCollisionExit(int wrong) { }
        void OnRenderImage(RenderTexture only) { }
        void OnAudioFilterRead(int[] data, int channels) { }
    }

    public abstract class AbstractScript : MonoBehaviour { }

    public class GenericScript<T> : MonoBehaviour { }

    public class DataAsset : ScriptableObject
    {
        void Update() { }
    }

    public class NotAScript
    {
        void Update() { }
    }
}
