// Reflects over the engine's managed assembly for every method marked as an internal call.
//   emit  <TarneEngine.dll> <bound.txt> <out.cpp> <header>...
//         writes the native registration table, which includes the headers that declare the bindings
//         and checks each bound function's type against its managed declaration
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
        if (args.Length >= 4 && args[0] == "emit")
            return Emit(args[1], args[2], args[3], args.Skip(4).ToArray());
        if (args.Length == 3 && args[0] == "check")
            return Check(args[1], args[2]);
        Console.Error.WriteLine("usage: InternalCallCheck emit <dll> <bound.txt> <out.cpp> <header>... | check <dll> <native-names.txt>");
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

    // One row of BoundInternalCalls.txt: the internal call and the C++ function that binds it.
    class BoundRow
    {
        public string Name;
        public string Function;
        public int Line;
    }

    static int Emit(string dll, string boundFile, string outFile, string[] headers)
    {
        var failures = new List<string>();
        var bound = new Dictionary<string, BoundRow>();
        string[] lines = File.ReadAllLines(boundFile);
        for (int i = 0; i < lines.Length; ++i)
        {
            string trimmed = lines[i].Trim();
            if (trimmed.Length == 0 || trimmed.StartsWith("#", StringComparison.Ordinal))
                continue;
            string[] parts = trimmed.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries);
            string where = string.Format("{0}:{1}: ", boundFile, i + 1);
            if (parts.Length != 2)
                failures.Add(where + "expected an internal-call name and a C++ function");
            else if (bound.ContainsKey(parts[0]))
                failures.Add(where + "bound twice: " + parts[0]);
            else
                bound[parts[0]] = new BoundRow { Name = parts[0], Function = parts[1], Line = i + 1 };
        }
        Type engineObject = Assembly.LoadFrom(dll).GetType("TarneEngine.Object");
        List<Call> calls = ManagedCalls(dll);
        var declared = new HashSet<string>(calls.Select(c => c.Name));
        foreach (BoundRow row in bound.Values.Where(r => !declared.Contains(r.Name)))
            failures.Add(string.Format("{0}:{1}: bound but not declared: {2}", boundFile, row.Line, row.Name));

        var seen = new HashSet<string>();
        var rows = new List<string>();
        var checks = new List<string>();
        var structs = new SortedDictionary<string, int>(StringComparer.Ordinal);
        foreach (Call call in calls)
        {
            if (!seen.Add(call.Name))
                continue;
            BoundRow row;
            string function;
            if (!bound.TryGetValue(call.Name, out row))
            {
                function = string.Format("&NotAvailableYet<{0}, {1}, {2}>", rows.Count, SelfKind(call.Method, engineObject), ResultType(call.Method));
            }
            else
            {
                string where = string.Format("{0}:{1}: {2}: ", boundFile, row.Line, call.Name);
                var classNames = new List<string>();
                string error;
                string resolved = ResolveClassNames(row.Function, classNames, out error);
                if (resolved == null)
                {
                    failures.Add(where + error);
                    continue;
                }
                // Every overload shares the one native function, so they must imply one signature.
                var signatures = calls.Where(c => c.Name == call.Name).Select(c => NativeSignature(c.Method, structs, out error)).Distinct().ToList();
                if (signatures.Contains(null))
                {
                    failures.Add(where + error);
                    continue;
                }
                if (signatures.Count != 1)
                {
                    failures.Add(where + "overloads imply different native signatures: " + string.Join(" | ", signatures));
                    continue;
                }
                foreach (string className in classNames)
                    checks.Add(string.Format("static_assert(Detail::IsEngineClassName(\"{0}\"), \"{1}: no engine class is named {0}\");", className, call.Name));
                checks.Add(string.Format("static_assert(std::is_same_v<decltype(&{0}), {1}>,\n              \"{2}: the binding's type is not {3}\");",
                    resolved, PointerType(signatures[0]), call.Name, signatures[0]));
                function = "&" + resolved;
            }
            rows.Add(string.Format("    {{\"{0}\", reinterpret_cast<const void*>({1})}},", call.Name, function));
        }
        if (failures.Count != 0)
        {
            foreach (string failure in failures)
                Console.Error.WriteLine(failure);
            return 1;
        }

        var text = new StringBuilder();
        text.Append("// Generated by Tools/InternalCallCheck from the engine's managed assembly; do not edit.\n");
        text.Append("// Calls listed in BoundInternalCalls.txt go to their bindings, each checked against the C++\n");
        text.Append("// type its managed declaration implies; every other row answers with a zero value until its\n");
        text.Append("// subsystem binds it.\n");
        foreach (string header in headers)
            text.AppendFormat("#include \"{0}\"\n", header);
        text.Append("#include \"Runtime/ExportGenerated/iPhonePlayer/NotAvailableYet.h\"\n");
        text.Append("#include \"Runtime/ExportGenerated/iPhonePlayer/SignatureChecks.h\"\n\n");
        text.Append("#include <type_traits>\n\n");
        text.Append("namespace Tarne\n{\n");
        text.Append("// Structures cross with the managed layout.\n");
        foreach (var entry in structs)
            text.AppendFormat("static_assert(sizeof({0}) == {1}, \"{0} has the size of its managed structure\");\n", entry.Key, entry.Value);
        text.Append("\n");
        foreach (string check in checks)
            text.Append(check + "\n");
        text.Append("\n");
        text.AppendFormat("const InternalCallEntry kInternalCalls[{0}] = {{\n", rows.Count);
        foreach (string row in rows)
            text.Append(row + "\n");
        text.Append("};\n");
        text.AppendFormat("static_assert(sizeof(kInternalCalls) / sizeof(kInternalCalls[0]) == kInternalCallCount);\n");
        text.Append("} // namespace Tarne\n");
        File.WriteAllText(outFile, text.ToString());
        return 0;
    }

    // Template arguments of a bound function name classes, or are booleans or member pointers:
    // Shortcut<Rigidbody,false> becomes Shortcut<EngineClassID("Rigidbody"), false>, and
    // BindGet<Transform,&Transform::GetParent> keeps its accessor. Numbers are refused: class ids
    // are named.
    static string ResolveClassNames(string function, List<string> classNames, out string error)
    {
        error = null;
        int open = function.IndexOf('<');
        if (open < 0)
            return function;
        if (!function.EndsWith(">", StringComparison.Ordinal))
        {
            error = "malformed template arguments in " + function;
            return null;
        }
        var arguments = new List<string>();
        foreach (string raw in function.Substring(open + 1, function.Length - open - 2).Split(','))
        {
            string argument = raw.Trim();
            if (argument == "true" || argument == "false" || IsMemberPointer(argument))
            {
                arguments.Add(argument);
            }
            else if (argument.Length != 0 && (char.IsLetter(argument[0]) || argument[0] == '_') && argument.All(c => char.IsLetterOrDigit(c) || c == '_'))
            {
                classNames.Add(argument);
                arguments.Add(string.Format("EngineClassID(\"{0}\")", argument));
            }
            else
            {
                error = string.Format("template argument '{0}' of {1}: name the class instead", argument, function);
                return null;
            }
        }
        return function.Substring(0, open) + "<" + string.Join(", ", arguments) + ">";
    }

    static bool IsMemberPointer(string argument)
    {
        string[] parts = argument.StartsWith("&", StringComparison.Ordinal) ? argument.Substring(1).Split(new[] { "::" }, StringSplitOptions.None) : new string[0];
        return parts.Length == 2 && parts.All(p => p.Length != 0 && (char.IsLetter(p[0]) || p[0] == '_') && p.All(c => char.IsLetterOrDigit(c) || c == '_'));
    }

    // Managed structures the bindings take or return, by the C++ type that shares their layout.
    static readonly Dictionary<string, string> kNativeStructs = new Dictionary<string, string>
    {
        { "TarneEngine.Vector2", "Vector2f" },
        { "TarneEngine.Vector3", "Vector3f" },
        { "TarneEngine.Quaternion", "Quaternionf" },
        { "TarneEngine.Matrix4x4", "Matrix4x4f" },
        { "TarneEngine.Color", "ColorRGBAf" },
        { "TarneEngine.Rect", "Rectf" },
        { "TarneEngine.Ray", "Ray" },
        { "TarneEngine.Bounds", "AABB" },
        { "TarneEngine.Keyframe", "Keyframe" },
        { "TarneEngine.CharacterInfo", "ManagedCharacterInfo" },
        { "TarneEngine.RaycastHit", "ScriptRaycastHit" },
        { "TarneEngine.Touch", "TouchRecord" },
        { "TarneEngine.LocationInfo", "LocationRecord" },
        { "TarneEngine.RenderBuffer", "ScriptRenderBuffer" },
        { "TarneEngine.TouchScreenKeyboard_InternalConstructorHelperArguments", "TouchScreenKeyboardArguments" },
        // Networking: a player travels as its index, a view id in the engine's own layout.
        { "TarneEngine.NetworkPlayer", "int32_t" },
        { "TarneEngine.NetworkViewID", "NetworkViewID" },
        { "TarneEngine.NavMeshHit", "NavMeshHit" },
        { "TarneEngine.DrawTextureArguments", "DrawTextureArguments" },
        { "TarneEngine.Internal_DrawArguments", "StyleDrawArguments" },
        { "TarneEngine.Internal_DrawWithTextSelectionArguments", "StyleDrawWithTextSelectionArguments" },
    };

    // The C++ function type, as "result (arguments)", that the managed declaration implies: the
    // receiver first (the scripting object, or a pointer to the structure of a value-type method),
    // structures by value or, when ref or out, by pointer (const for ref, which the binding reads),
    // objects, strings and arrays as the runtime's pointers, booleans as its one-byte boolean and
    // enumerations as their underlying integer (a signed 32-bit one in this assembly).
    static string NativeSignature(MethodBase method, SortedDictionary<string, int> structs, out string error)
    {
        error = null;
        var arguments = new List<string>();
        if (!method.IsStatic)
        {
            Type self = method.DeclaringType;
            if (self.IsValueType)
            {
                string native = NativeType(self, structs, ref error);
                if (native == null)
                    return null;
                arguments.Add(native + "*");
            }
            else
            {
                arguments.Add("ScriptingObjectPtr");
            }
        }
        foreach (ParameterInfo parameter in method.GetParameters())
        {
            Type type = parameter.ParameterType;
            string native;
            if (type.IsByRef)
            {
                native = NativeType(type.GetElementType(), structs, ref error);
                if (native == null)
                    return null;
                native = parameter.IsOut ? native + "*" : "const " + native + "*";
            }
            else
            {
                native = NativeType(type, structs, ref error);
                if (native == null)
                    return null;
            }
            arguments.Add(native);
        }
        var info = method as MethodInfo;
        string result = info == null ? "void" : NativeType(info.ReturnType, structs, ref error);
        if (result == null)
            return null;
        return string.Format("{0}({1})", result, string.Join(", ", arguments));
    }

    static string NativeType(Type type, SortedDictionary<string, int> structs, ref string error)
    {
        if (type == typeof(void))
            return "void";
        if (type.IsEnum)
            return NativeType(Enum.GetUnderlyingType(type), structs, ref error);
        if (type == typeof(bool))
            return "MonoBoolean";
        if (type == typeof(int))
            return "int";
        if (type == typeof(uint))
            return "uint32_t";
        if (type == typeof(long))
            return "int64_t";
        if (type == typeof(ulong))
            return "uint64_t";
        if (type == typeof(short))
            return "int16_t";
        if (type == typeof(ushort) || type == typeof(char))
            return "uint16_t";
        if (type == typeof(byte))
            return "uint8_t";
        if (type == typeof(sbyte))
            return "int8_t";
        if (type == typeof(float))
            return "float";
        if (type == typeof(double))
            return "double";
        if (type == typeof(IntPtr) || type == typeof(UIntPtr))
            return "void*";
        if (type == typeof(string))
            return "ScriptingStringPtr";
        if (type.IsArray || type == typeof(Array))
            return "ScriptingArrayPtr";
        if (!type.IsValueType)
            return "ScriptingObjectPtr";
        string native;
        if (!kNativeStructs.TryGetValue(type.FullName, out native))
        {
            error = "no C++ type is known for the structure " + type.FullName;
            return null;
        }
        structs[native] = Layout(type, 0, new List<KeyValuePair<int, Type>>());
        return native;
    }

    // "R(A, B)" as the pointer type "R (*)(A, B)".
    static string PointerType(string signature)
    {
        int open = signature.IndexOf('(');
        return signature.Substring(0, open) + " (*)" + signature.Substring(open);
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
