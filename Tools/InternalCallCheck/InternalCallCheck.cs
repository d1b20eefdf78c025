// Reflects over the engine's managed assembly for every method marked as an internal call.
//   emit  <TarneEngine.dll> <bound.txt> <out.cpp>   writes the native registration table
//   check <TarneEngine.dll> <native-names.txt>       compares the assembly with the native table
// The check fails on a name missing on either side, on duplicates, and on a class whose count
// differs from the engine's list of bindings.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Text;

static class InternalCallCheck
{
    // Internal calls per managed class, in table order.
    static readonly string kExpectedCounts =
        "Animation 35, AnimationClip 13, AnimationCurve 16, AnimationEvent 1, AnimationState 16, Animator 1, " +
        "Application 45, AssetBundle 2, AssetBundleCreateRequest 1, AsyncOperation 2, AudioClip 9, AudioListener 1, " +
        "AudioSource 16, Behaviour 2, BitStream 7, BoxCollider 4, Camera 32, CharacterController 12, Collider 7, " +
        "Component 19, Coroutine 1, Debug 2, Display 4, Event 28, Font 9, GameObject 46, Gizmos 7, GL 2, Gradient 1, " +
        "Graphics 1, GUI 35, GUIClip 7, GUIElement 2, GUILayer 1, GUILayoutUtility 2, GUISettings 1, GUIStyle 35, " +
        "GUIStyleState 4, GUIText 2, GUITexture 4, GUIUtility 19, Handheld 1, Input 21, iPhone 1, iPhoneInput 1, " +
        "iPhoneKeyboard 1, iPhoneSettings 8, iPhoneUtils 2, Joint 1, LayerMask 1, Light 9, LocalNotification 7, " +
        "MasterServer 13, Material 15, Matrix4x4 2, Mesh 41, MeshFilter 2, MonoBehaviour 8, NavMeshAgent 18, " +
        "Network 28, NetworkPlayer 9, NetworkView 2, NetworkViewID 5, NotificationServices 7, Object 13, " +
        "ParticleEmitter 2, ParticleSystem 1, Physics 5, PlayerPrefs 10, QualitySettings 1, Quaternion 8, Random 4, " +
        "RectOffset 14, Renderer 9, RenderSettings 7, RenderTexture 2, Resources 4, Rigidbody 21, Screen 7, " +
        "ScriptableObject 2, Shader 3, SkinnedMeshRenderer 13, GameCenterPlatform 18, GcLeaderboard 4, SystemInfo 5, " +
        "TextAsset 2, Texture 2, Texture2D 4, Time 9, TouchScreenKeyboard 6, Transform 33, TarneLogWriter 1, " +
        "Vector3 2, WWW 11";

    class Call
    {
        public string Name;
        public string ClassName;
        public MethodBase Method;
    }

    static int Main(string[] args)
    {
        if (args.Length == 4 && args[0] == "emit")
            return Emit(args[1], args[2], args[3]);
        if (args.Length == 3 && args[0] == "check")
            return Check(args[1], args[2]);
        Console.Error.WriteLine("usage: InternalCallCheck emit <dll> <bound.txt> <out.cpp> | check <dll> <native-names.txt>");
        return 2;
    }

    static List<Call> ManagedCalls(string dll)
    {
        Assembly assembly = Assembly.LoadFrom(dll);
        var calls = new List<Call>();
        const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.Static | BindingFlags.DeclaredOnly;
        foreach (Type type in assembly.GetTypes().OrderBy(t => t.FullName, StringComparer.Ordinal))
        {
            var members = type.GetMethods(all).Cast<MethodBase>().Concat(type.GetConstructors(all));
            foreach (MethodBase method in members.OrderBy(m => m.MetadataToken))
            {
                if ((method.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) == 0)
                    continue;
                calls.Add(new Call { Name = type.FullName + "::" + method.Name, ClassName = type.Name, Method = method });
            }
        }
        return calls;
    }

    static int Check(string dll, string nativeNamesFile)
    {
        List<Call> managed = ManagedCalls(dll);
        string[] native = File.ReadAllLines(nativeNamesFile).Where(l => l.Length != 0).ToArray();
        var failures = new List<string>();

        // One name covers every overload, so managed duplicates are overloads, not faults.
        var managedNames = new HashSet<string>(managed.Select(c => c.Name));
        var nativeNames = new HashSet<string>();
        foreach (string name in native)
            if (!nativeNames.Add(name))
                failures.Add("registered twice: " + name);
        foreach (string name in managedNames.Where(n => !nativeNames.Contains(n)).OrderBy(n => n, StringComparer.Ordinal))
            failures.Add("declared but not registered: " + name);
        foreach (string name in nativeNames.Where(n => !managedNames.Contains(n)).OrderBy(n => n, StringComparer.Ordinal))
            failures.Add("registered but not declared: " + name);

        var perClass = managedNames.GroupBy(n => ClassOf(n)).ToDictionary(g => g.Key, g => g.Count());
        var expected = kExpectedCounts.Split(',').Select(e => e.Trim().Split(' ')).ToDictionary(p => p[0], p => int.Parse(p[1]));
        foreach (var entry in expected)
        {
            int count;
            perClass.TryGetValue(entry.Key, out count);
            if (count != entry.Value)
                failures.Add(string.Format("class {0}: {1} internal calls, expected {2}", entry.Key, count, entry.Value));
        }
        foreach (string klass in perClass.Keys.Where(k => !expected.ContainsKey(k)))
            failures.Add("class " + klass + " is not in the list of bound classes");

        foreach (string failure in failures)
            Console.WriteLine(failure);
        Console.WriteLine("{0} declared, {1} registered, {2} problems", managedNames.Count, native.Length, failures.Count);
        return failures.Count == 0 ? 0 : 1;
    }

    static string ClassOf(string name)
    {
        string type = name.Substring(0, name.IndexOf("::", StringComparison.Ordinal));
        return type.Substring(type.LastIndexOf('.') + 1);
    }

    static int Emit(string dll, string boundFile, string outFile)
    {
        var bound = new Dictionary<string, string>();
        foreach (string line in File.ReadAllLines(boundFile))
        {
            string trimmed = line.Trim();
            if (trimmed.Length == 0 || trimmed.StartsWith("#", StringComparison.Ordinal))
                continue;
            string[] parts = trimmed.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries);
            bound[parts[0]] = parts[1];
        }
        Type engineObject = Assembly.LoadFrom(dll).GetType("TarneEngine.Object");
        var seen = new HashSet<string>();
        var rows = new List<string>();
        foreach (Call call in ManagedCalls(dll))
        {
            if (!seen.Add(call.Name))
                continue;
            string function;
            if (!bound.TryGetValue(call.Name, out function))
                function = string.Format("&NotAvailableYet<{0}, {1}, {2}>", rows.Count, SelfKind(call.Method, engineObject), ResultType(call.Method));
            else
                function = "&" + function;
            rows.Add(string.Format("    {{\"{0}\", reinterpret_cast<const void*>({1})}},", call.Name, function));
        }
        var text = new StringBuilder();
        text.Append("// Generated by Tools/InternalCallCheck from the engine's managed assembly; do not edit.\n");
        text.Append("// Calls listed in BoundInternalCalls.txt go to their bindings; every other row answers with\n");
        text.Append("// a zero value until its subsystem binds it.\n");
        text.Append("#include \"Runtime/ExportGenerated/iPhonePlayer/Bindings.h\"\n");
        text.Append("#include \"Runtime/ExportGenerated/iPhonePlayer/NotAvailableYet.h\"\n\n");
        text.Append("namespace Tarne\n{\n");
        text.AppendFormat("const InternalCallEntry kInternalCalls[{0}] = {{\n", rows.Count);
        foreach (string row in rows)
            text.Append(row + "\n");
        text.Append("};\n");
        text.AppendFormat("static_assert(sizeof(kInternalCalls) / sizeof(kInternalCalls[0]) == kInternalCallCount);\n");
        text.Append("} // namespace Tarne\n");
        File.WriteAllText(outFile, text.ToString());
        return 0;
    }

    static string SelfKind(MethodBase method, Type engineObject)
    {
        if (method.IsStatic)
            return "kNoSelf";
        return engineObject.IsAssignableFrom(method.DeclaringType) ? "kEngineObjectSelf" : "kHandleSelf";
    }

    static string ResultType(MethodBase method)
    {
        var info = method as MethodInfo;
        Type type = info != null ? info.ReturnType : typeof(void);
        if (type == typeof(void))
            return "void";
        if (type == typeof(float))
            return "float";
        if (type == typeof(double))
            return "double";
        if (!type.IsValueType || type.IsPrimitive || type.IsEnum)
            return "intptr_t";
        // A structure returns the way the platform's calling convention returns one of its size and
        // field kinds: in memory above 16 bytes, else one register per eight bytes (SSE when the
        // eight bytes hold only floating-point fields).
        var fields = new List<KeyValuePair<int, Type>>();
        int size = Layout(type, 0, fields);
        if (size > 16)
            return string.Format("MemoryResult<{0}>", size);
        var kinds = new List<string>();
        for (int start = 0; start < size; start += 8)
        {
            bool allFloat = fields.Where(f => f.Key >= start && f.Key < start + 8).All(f => f.Value == typeof(float) || f.Value == typeof(double));
            kinds.Add(allFloat ? "double" : "int64_t");
        }
        return string.Format("RegisterResult<{0}>", string.Join(", ", kinds));
    }

    // Sequential layout with natural alignment; returns the size and lists primitive fields by offset.
    static int Layout(Type type, int offset, List<KeyValuePair<int, Type>> fields)
    {
        int position = 0;
        int alignment = 1;
        foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
        {
            Type fieldType = field.FieldType;
            int fieldSize, fieldAlign;
            if (fieldType.IsValueType && !fieldType.IsPrimitive && !fieldType.IsEnum)
            {
                var inner = new List<KeyValuePair<int, Type>>();
                fieldSize = Layout(fieldType, 0, inner);
                fieldAlign = 4;
                position = Align(position, fieldAlign);
                fields.AddRange(inner.Select(f => new KeyValuePair<int, Type>(offset + position + f.Key, f.Value)));
            }
            else
            {
                fieldSize = PrimitiveSize(fieldType);
                fieldAlign = fieldSize;
                position = Align(position, fieldAlign);
                fields.Add(new KeyValuePair<int, Type>(offset + position, fieldType));
            }
            position += fieldSize;
            alignment = Math.Max(alignment, fieldAlign);
        }
        return Align(position, alignment);
    }

    static int Align(int value, int alignment)
    {
        return (value + alignment - 1) / alignment * alignment;
    }

    static int PrimitiveSize(Type type)
    {
        if (type.IsEnum)
            type = Enum.GetUnderlyingType(type);
        if (type == typeof(bool) || type == typeof(byte) || type == typeof(sbyte))
            return 1;
        if (type == typeof(char) || type == typeof(short) || type == typeof(ushort))
            return 2;
        if (type == typeof(int) || type == typeof(uint) || type == typeof(float))
            return 4;
        return 8;
    }
}
