// Internal calls of Component whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Component : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InternalGetTransform();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_rigidbody();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_camera();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_light();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_animation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_renderer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_audio();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_guiText();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_guiTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_collider();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_particleEmitter();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InternalGetGameObject();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetComponent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetComponents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetComponentsWithCorrectReturnType();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_tag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_tag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SendMessage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void BroadcastMessage();
    }
}
