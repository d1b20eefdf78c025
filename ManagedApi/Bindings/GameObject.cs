// Internal calls of GameObject whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GameObject : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CreatePrimitive();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetComponent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetComponentByName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isStatic();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_isStatic();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isStaticBatchable();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetComponentsInternal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_transform();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_rigidbody();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_camera();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_light();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_animation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_constantForce();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_renderer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_audio();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_guiText();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_networkView();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_guiElement();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_guiTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_collider();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_hingeJoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_particleEmitter();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_particleSystem();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_layer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_layer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_active();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_active();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetActive();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_activeSelf();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_activeInHierarchy();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetActiveRecursively();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_tag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_tag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void CompareTag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void FindGameObjectWithTag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void FindGameObjectsWithTag();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SendMessageUpwards();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SendMessage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void BroadcastMessage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void AddComponent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_AddComponentWithType();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_CreateGameObject();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SampleAnimation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void PlayAnimation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void StopAnimation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Find();
    }
}
