using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace GameScripts
{
    // A script object the unused-asset collection may unload; says so when it is.
    public class HeldAsset : ScriptableObject
    {
        public string label;
        public bool destroyOnDisable;

        void OnDisable()
        {
            Recorder.Add("OnDisable " + label);
            if (destroyOnDisable)
                DestroyImmediate(this);
        }
    }

    public struct HeldPair
    {
        public int count;
        public object held;
    }

    public class HeldChain
    {
        internal HeldChain next;
        internal object held;

        public HeldChain(object held, int depth)
        {
            if (depth > 0)
                next = new HeldChain(held, depth - 1);
            else
                this.held = held;
        }
    }

    public static class GenericHolder<T>
    {
        public static T held;
    }

    // Places in managed memory where a script keeps an asset that nothing else refers to. Each
    // Hold method makes an asset, keeps it in one place and answers its instance id.
    public static class HeapHolders
    {
        internal static object s_Object;
        internal static List<object> s_List;
        internal static HeldPair[] s_Pairs;
        internal static HeldPair s_Pair;
        internal static HeldChain s_Chain;
        internal static Action s_Closure;
        internal static Dictionary<string, HeldAsset> s_Map;
        const string kLiteral = "not storage";

        static HeldAsset Make(string label)
        {
            HeldAsset asset = ScriptableObject.CreateInstance<HeldAsset>();
            asset.label = label;
            return asset;
        }

        public static int HoldInStatic() { HeldAsset a = Make("static"); s_Object = a; return a.GetInstanceID(); }
        public static int HoldInList() { HeldAsset a = Make("list"); s_List = new List<object> { 1, a }; return a.GetInstanceID(); }
        public static int HoldInStructArray()
        {
            HeldAsset a = Make("struct-array");
            s_Pairs = new HeldPair[3];
            s_Pairs[2].held = a;
            return a.GetInstanceID();
        }
        public static int HoldInStaticStruct() { HeldAsset a = Make("static-struct"); s_Pair.held = a; return a.GetInstanceID(); }
        public static int HoldInChain() { HeldAsset a = Make("chain"); s_Chain = new HeldChain(a, 50); return a.GetInstanceID(); }
        public static int HoldInClosure() { HeldAsset a = Make("closure"); s_Closure = () => a.label = "seen"; return a.GetInstanceID(); }
        public static int HoldInDictionary() { HeldAsset a = Make("map"); s_Map = new Dictionary<string, HeldAsset> { { "key", a } }; return a.GetInstanceID(); }
        public static int HoldInGenericStatic() { HeldAsset a = Make("generic"); GenericHolder<HeldAsset>.held = a; return a.GetInstanceID(); }
        public static int HoldNowhere() { return Make("nowhere").GetInstanceID(); }
        public static int HoldNowhereDestroyingItself()
        {
            HeldAsset a = Make("self-destroying");
            a.destroyOnDisable = true;
            return a.GetInstanceID();
        }

        public static void Clear()
        {
            s_Object = null;
            s_List = null;
            s_Pairs = null;
            s_Pair = new HeldPair();
            s_Chain = null;
            s_Closure = null;
            s_Map = null;
            GenericHolder<HeldAsset>.held = null;
        }
    }

    // A script that keeps assets in a field that is not serialized and in a running coroutine.
    public class HeapHoldingBehaviour : MonoBehaviour
    {
        [NonSerialized] public object kept;

        public int HoldInField()
        {
            HeldAsset asset = ScriptableObject.CreateInstance<HeldAsset>();
            asset.label = "field";
            kept = new object[] { asset };
            return asset.GetInstanceID();
        }

        public int HoldInCoroutine()
        {
            HeldAsset asset = ScriptableObject.CreateInstance<HeldAsset>();
            asset.label = "coroutine";
            StartCoroutine(Keep(asset));
            return asset.GetInstanceID();
        }

        IEnumerator Keep(HeldAsset asset)
        {
            while (asset != null)
                yield return null;
        }
    }
}
