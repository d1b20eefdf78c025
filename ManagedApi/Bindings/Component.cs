using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // How a message behaves when no script of the receiver has the method.
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1,
    }

    // A part of a game object; every component belongs to one game object.
    public partial class Component : Object
    {
        public Transform transform { get { return InternalGetTransform(); } }

        public GameObject gameObject { get { return InternalGetGameObject(); } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern Transform InternalGetTransform();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern GameObject InternalGetGameObject();

        public extern Rigidbody rigidbody { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Camera camera { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Light light { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Animation animation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Renderer renderer { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern AudioSource audio { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern GUIText guiText { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern GUITexture guiTexture { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern Collider collider { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern ParticleEmitter particleEmitter { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component GetComponent(Type type);

        public T GetComponent<T>() where T : Component
        {
            return GetComponent(typeof(T)) as T;
        }

        public Component GetComponentInChildren(Type t)
        {
            return gameObject.GetComponentInChildren(t);
        }

        public T GetComponentInChildren<T>() where T : Component
        {
            return (T)GetComponentInChildren(typeof(T));
        }

        public T[] GetComponentsInChildren<T>(bool includeInactive) where T : Component
        {
            return gameObject.GetComponentsInChildren<T>(includeInactive);
        }

        public T[] GetComponentsInChildren<T>() where T : Component
        {
            return GetComponentsInChildren<T>(false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component[] GetComponents(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern Component[] GetComponentsWithCorrectReturnType(Type type);

        public T[] GetComponents<T>() where T : Component
        {
            return (T[])GetComponentsWithCorrectReturnType(typeof(T));
        }

        public extern string tag
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SendMessage(string methodName, object value, SendMessageOptions options);

        public void SendMessage(string methodName, SendMessageOptions options)
        {
            SendMessage(methodName, null, options);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void BroadcastMessage(string methodName, object parameter, SendMessageOptions options);

        public void BroadcastMessage(string methodName, SendMessageOptions options)
        {
            BroadcastMessage(methodName, null, options);
        }
    }
}
