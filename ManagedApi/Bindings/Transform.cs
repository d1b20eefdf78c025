using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The frame of a relative move or turn.
    public enum Space
    {
        World = 0,
        Self = 1,
    }

    // Position, rotation and scale of one game object and its place in the hierarchy. Every stored
    // value lives on the native side.
    public partial class Transform : Component, IEnumerable
    {
        private const float kDegreesToRadians = 0.017453292f;

        protected Transform() { }

        public Vector3 position
        {
            get { Vector3 value; INTERNAL_get_position(out value); return value; }
            set { INTERNAL_set_position(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_position(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_position(ref Vector3 value);

        public Vector3 localPosition
        {
            get { Vector3 value; INTERNAL_get_localPosition(out value); return value; }
            set { INTERNAL_set_localPosition(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localPosition(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localPosition(ref Vector3 value);

        public Vector3 eulerAngles
        {
            get { return rotation.eulerAngles; }
            set { rotation = Quaternion.Euler(value); }
        }

        public Vector3 localEulerAngles
        {
            get { Vector3 value; INTERNAL_get_localEulerAngles(out value); return value; }
            set { INTERNAL_set_localEulerAngles(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localEulerAngles(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localEulerAngles(ref Vector3 value);

        public Vector3 right
        {
            get { return rotation * new Vector3(1f, 0f, 0f); }
            set { rotation = Quaternion.FromToRotation(new Vector3(1f, 0f, 0f), value); }
        }

        public Vector3 up
        {
            get { return rotation * new Vector3(0f, 1f, 0f); }
            set { rotation = Quaternion.FromToRotation(new Vector3(0f, 1f, 0f), value); }
        }

        public Vector3 forward
        {
            get { return rotation * new Vector3(0f, 0f, 1f); }
            set { rotation = Quaternion.LookRotation(value); }
        }

        public Quaternion rotation
        {
            get { Quaternion value; INTERNAL_get_rotation(out value); return value; }
            set { INTERNAL_set_rotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rotation(out Quaternion value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_rotation(ref Quaternion value);

        public Quaternion localRotation
        {
            get { Quaternion value; INTERNAL_get_localRotation(out value); return value; }
            set { INTERNAL_set_localRotation(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localRotation(out Quaternion value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localRotation(ref Quaternion value);

        public Vector3 localScale
        {
            get { Vector3 value; INTERNAL_get_localScale(out value); return value; }
            set { INTERNAL_set_localScale(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localScale(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localScale(ref Vector3 value);

        public extern Transform parent
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Matrix4x4 worldToLocalMatrix
        {
            get { Matrix4x4 value; INTERNAL_get_worldToLocalMatrix(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_worldToLocalMatrix(out Matrix4x4 value);

        public Matrix4x4 localToWorldMatrix
        {
            get { Matrix4x4 value; INTERNAL_get_localToWorldMatrix(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localToWorldMatrix(out Matrix4x4 value);

        public void Translate(Vector3 translation)
        {
            Translate(translation, Space.Self);
        }

        public void Translate(Vector3 translation, Space relativeTo)
        {
            if (relativeTo == Space.World)
                position = position + translation;
            else
                position = position + TransformDirection(translation);
        }

        public void Translate(float x, float y, float z)
        {
            Translate(x, y, z, Space.Self);
        }

        public void Translate(float x, float y, float z, Space relativeTo)
        {
            Translate(new Vector3(x, y, z), relativeTo);
        }

        public void Translate(Vector3 translation, Transform relativeTo)
        {
            if (relativeTo)
                position = position + relativeTo.TransformDirection(translation);
            else
                position = position + translation;
        }

        public void Translate(float x, float y, float z, Transform relativeTo)
        {
            Translate(new Vector3(x, y, z), relativeTo);
        }

        public void Rotate(Vector3 eulerAngles)
        {
            Rotate(eulerAngles, Space.Self);
        }

        public void Rotate(Vector3 eulerAngles, Space relativeTo)
        {
            Quaternion q = Quaternion.Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
            if (relativeTo == Space.Self)
                localRotation = localRotation * q;
            else
                rotation = rotation * (Quaternion.Inverse(rotation) * q * rotation);
        }

        public void Rotate(float xAngle, float yAngle, float zAngle)
        {
            Rotate(xAngle, yAngle, zAngle, Space.Self);
        }

        public void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo)
        {
            Rotate(new Vector3(xAngle, yAngle, zAngle), relativeTo);
        }

        public void Rotate(Vector3 axis, float angle)
        {
            Rotate(axis, angle, Space.Self);
        }

        public void Rotate(Vector3 axis, float angle, Space relativeTo)
        {
            if (relativeTo == Space.Self)
                RotateAround(TransformDirection(axis), angle * kDegreesToRadians);
            else
                RotateAround(axis, angle * kDegreesToRadians);
        }

        public void RotateAround(Vector3 point, Vector3 axis, float angle)
        {
            Vector3 p = position;
            Quaternion q = Quaternion.AngleAxis(angle, axis);
            Vector3 d = q * (p - point);
            position = point + d;
            RotateAround(axis, angle * kDegreesToRadians);
        }

        // Angle in radians, about the world axis through the transform's own position.
        public void RotateAround(Vector3 axis, float angle)
        {
            INTERNAL_CALL_RotateAround(this, ref axis, angle);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_RotateAround(Transform self, ref Vector3 axis, float angle);

        // Angle in radians, about the local axis.
        public void RotateAroundLocal(Vector3 axis, float angle)
        {
            INTERNAL_CALL_RotateAroundLocal(this, ref axis, angle);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_RotateAroundLocal(Transform self, ref Vector3 axis, float angle);

        public void LookAt(Transform target)
        {
            LookAt(target, new Vector3(0f, 1f, 0f));
        }

        public void LookAt(Transform target, Vector3 worldUp)
        {
            if (target)
                LookAt(target.position, worldUp);
        }

        public void LookAt(Vector3 worldPosition, Vector3 worldUp)
        {
            INTERNAL_CALL_LookAt(this, ref worldPosition, ref worldUp);
        }

        public void LookAt(Vector3 worldPosition)
        {
            Vector3 worldUp = new Vector3(0f, 1f, 0f);
            INTERNAL_CALL_LookAt(this, ref worldPosition, ref worldUp);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_LookAt(Transform self, ref Vector3 worldPosition, ref Vector3 worldUp);

        public Vector3 TransformDirection(Vector3 direction)
        {
            return INTERNAL_CALL_TransformDirection(this, ref direction);
        }

        public Vector3 TransformDirection(float x, float y, float z)
        {
            return TransformDirection(new Vector3(x, y, z));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_TransformDirection(Transform self, ref Vector3 direction);

        public Vector3 InverseTransformDirection(Vector3 direction)
        {
            return INTERNAL_CALL_InverseTransformDirection(this, ref direction);
        }

        public Vector3 InverseTransformDirection(float x, float y, float z)
        {
            return InverseTransformDirection(new Vector3(x, y, z));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_InverseTransformDirection(Transform self, ref Vector3 direction);

        public Vector3 TransformPoint(Vector3 position)
        {
            return INTERNAL_CALL_TransformPoint(this, ref position);
        }

        public Vector3 TransformPoint(float x, float y, float z)
        {
            return TransformPoint(new Vector3(x, y, z));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_TransformPoint(Transform self, ref Vector3 position);

        public Vector3 InverseTransformPoint(Vector3 position)
        {
            return INTERNAL_CALL_InverseTransformPoint(this, ref position);
        }

        public Vector3 InverseTransformPoint(float x, float y, float z)
        {
            return InverseTransformPoint(new Vector3(x, y, z));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_InverseTransformPoint(Transform self, ref Vector3 position);

        public extern Transform root { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int childCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DetachChildren();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform Find(string name);

        public Transform FindChild(string name)
        {
            return Find(name);
        }

        public Vector3 lossyScale
        {
            get { Vector3 value; INTERNAL_get_lossyScale(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_lossyScale(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsChildOf(Transform parent);

        public extern bool hasChanged
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform GetChild(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetChildCount();

        public IEnumerator GetEnumerator()
        {
            return new TransformEnumerator(this);
        }

        // Follows children added or removed while it runs: the count is read at every step.
        private sealed class TransformEnumerator : IEnumerator
        {
            private readonly Transform outer;
            private int currentIndex = -1;

            internal TransformEnumerator(Transform outer)
            {
                this.outer = outer;
            }

            public object Current
            {
                get { return outer.GetChild(currentIndex); }
            }

            public bool MoveNext()
            {
                int childCount = outer.childCount;
                return ++currentIndex < childCount;
            }

            public void Reset()
            {
                currentIndex = -1;
            }
        }
    }
}
