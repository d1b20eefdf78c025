// Fields that only the serializer fills.
#pragma warning disable 169, 414, 649
using System;
using System.Collections.Generic;
using TarneEngine;

// Classes whose fields the native script field serializer reads, writes and describes; built by
// the native runtime tests and filled there.
namespace GameScripts
{
    public enum Mood : byte { Calm = 0, Angry = 7 }
    public enum Rank { Low = 1, High = 900 }
    public enum WideRank : long { Huge = 1L << 40 }
    public delegate void Notify();

    public class EligibilityBase : MonoBehaviour
    {
        private int basePrivate;
        [SerializeField] private int baseMarked;
        public int basePublic;
        internal int Touch() { return basePrivate + baseMarked; }
    }

    [SerializePrivateVariables]
    public class MarkedDerived : EligibilityBase
    {
        protected int protectedField;
        private int privateField;
        internal int Touch2() { return protectedField + privateField; }
    }

    public class PlainEligibility : MonoBehaviour
    {
        public int publicField;
        [SerializeField] private int markedPrivate;
        private int hiddenPrivate;
        protected int hiddenProtected;
        internal int hiddenInternal;
        public static int staticField;
        public readonly int readOnlyField;
        public const int ConstantField = 5;
        [NonSerialized] public int notSerialized;
        public Notify callback;
        public PlainEligibility selfTyped;
        public long unsupportedLong;
        public object anything;
        public Dictionary<int, int> dictionary;
        public double[] doubles;
        public int[][] jagged;
        public AbstractItem abstractItem;
        internal int Touch() { return markedPrivate + hiddenPrivate + hiddenProtected + readOnlyField; }
    }

    // The golden layout: bool and padding, a double without padding, a string, a list's size.
    public class GoldenFields
    {
        public bool flag = true;
        public double ratio = 0.5;
        public int count = 7;
        public string label = "abc";
        public List<int> numbers;
        public bool[] switches = { true, false, true, true, false };

        public GoldenFields()
        {
            numbers = new List<int>(8);
            numbers.Add(1);
            numbers.Add(2);
            numbers.Add(3);
        }
    }

    [Serializable]
    public abstract class AbstractItem
    {
        public int x;
    }

    [Serializable]
    public class Item
    {
        public int id = 11;
        public string title = "sword";
    }

    [Serializable]
    public class SpecialItem : Item
    {
        public int extra = 7;
    }

    // The field's array is one of a derived element class.
    public class CovariantItems
    {
        public Item[] items = new SpecialItem[2];
    }

    public class EveryKind
    {
        public bool flag = true;
        public byte small = 200;
        public int number = -123456;
        public float single = 1.25f;
        public double precise = -2.5e10;
        public string text = "h\u00e9llo";
        public string nothing;
        public Vector2 v2 = new Vector2(1, 2);
        public Vector3 v3 = new Vector3(3, 4, 5);
        public Vector4 v4 = new Vector4(6, 7, 8, 9);
        public Rect rect = new Rect(1, 2, 3, 4);
        public Quaternion rotation = new Quaternion(0.1f, 0.2f, 0.3f, 0.9f);
        public Matrix4x4 matrix;
        public Bounds bounds = new Bounds(new Vector3(1, 2, 3), new Vector3(4, 6, 8));
        public Color color = new Color(0.1f, 0.2f, 0.3f, 0.4f);
        public Color32 color32 = new Color32(1, 2, 3, 4);
        public LayerMask mask;
        public Mood mood = Mood.Angry;
        public Rank rank = Rank.High;
        public GameObject target;
        public Transform place;
        public Item item = new Item();
        public byte[] bytes = { 1, 2, 3 };
        public bool[] bools = { true, false };
        public int[] ints = { 4, 5, 6 };
        public Mood[] moods = { Mood.Angry, Mood.Calm };
        public float[] floats = { 0.5f };
        public string[] strings = { "a", null, "ccc" };
        public Vector3[] points = { new Vector3(1, 1, 1) };
        public Vector2[] points2 = { new Vector2(2, 2) };
        public Vector4[] points4 = { new Vector4(1, 2, 3, 4) };
        public Quaternion[] rotations = { new Quaternion(0, 0, 0, 1) };
        public Matrix4x4[] matrices = new Matrix4x4[1];
        public Color[] colors = { new Color(1, 0, 0, 1) };
        public Color32[] colors32 = { new Color32(9, 8, 7, 6) };
        public Rect[] rects = { new Rect(5, 6, 7, 8) };
        public LayerMask[] masks = new LayerMask[2];
        public GameObject[] targets = new GameObject[2];
        public List<string> names = new List<string>();
        public List<Item> items = new List<Item>();
        public RectOffset offset;
        public RectOffset[] offsets = new RectOffset[2];
        public GUIStyle style;
        public AnimationCurve curve;
        public Gradient gradient;
        public int last = 99;

        public EveryKind()
        {
            for (int i = 0; i < 16; i++)
                matrix[i] = i + 1;
            matrices[0] = matrix;
            mask.value = 0x30;
            masks[1].value = 5;
            names.Add("first");
            names.Add("second");
            items.Add(new Item());
            items.Add(null);
        }
    }

    public class Lists
    {
        public List<int> numbers;
        public List<Item> items;
        public List<double> doubles;
        public List<WideRank> wide;
        public WideRank wideField = WideRank.Huge;
        public int after = 2;
    }

    [Serializable]
    public class Ping
    {
        public int value = 1;
        public Pong pong;
        public Ping self;
        public int tail = 2;
    }

    [Serializable]
    public class Pong
    {
        public int value = 3;
        public Item[] items;
        public Ping ping;
        public int tail = 4;
    }

    public class DepthRoot
    {
        public Ping ping;
        public int after = 5;
    }

    public class References
    {
        public Transform place;
        public GameObject[] targets;
    }

    // Records its stored fields when it wakes.
    public class FieldsInAwake : MonoBehaviour
    {
        public int level;
        public string title;
        public Vector3 spot;
        public GameObject friend;
        public List<int> marks;
        [SerializeField] private float secret;

        void Awake()
        {
            Recorder.Add("Awake " + level + " " + title + " " + (int)spot.x + " " + (friend != null ? friend.name : "none") +
                         " " + (marks != null ? marks.Count : -1) + " " + (int)(secret * 10));
        }

        public void Fill(GameObject ally)
        {
            level = 12;
            title = "knight";
            spot = new Vector3(3, 0, 0);
            friend = ally;
            marks = new List<int>();
            marks.Add(4);
            marks.Add(5);
            secret = 2.5f;
        }
    }

    // Large plain-data arrays, for the transfer benchmark.
    public class BulkFields
    {
        public int[] numbers = new int[4096];
        public Vector3[] points = new Vector3[1024];
        public List<float> weights = new List<float>();
        public string[] names = new string[64];
        public int count = 1;

        public BulkFields()
        {
            for (int i = 0; i < numbers.Length; i++)
                numbers[i] = i;
            for (int i = 0; i < 1024; i++)
                weights.Add(i * 0.5f);
            for (int i = 0; i < names.Length; i++)
                names[i] = "name" + i;
        }
    }

    public class Styled
    {
        public GUIStyle style;
        public GUIStyle[] styles;
        public RectOffset[] offsets;
    }
}
