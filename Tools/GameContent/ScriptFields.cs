// ScriptFields <output.json> <assembly.dll>...: lists the stored fields of every script class of the
// assemblies (MonoBehaviour and ScriptableObject subclasses) in the order the engine stores them,
// by the engine's own rules (Runtime/Mono/ScriptFieldSerialization.cpp): base classes first; neither
// static, read-only nor non-serialized; public, or marked SerializeField, or of a class marked
// SerializePrivateVariables; nested objects of [Serializable] classes of the script assemblies up to
// the nesting limit. Each field has a kind, and the value a new instance holds as its default:
//     {"name": "speed", "kind": "float", "default": 2.5}
//     {"name": "loot", "kind": "array", "element": {"kind": "int"}, "default": [1, 2]}
//     {"name": "stats", "kind": "object", "fields": [...], "default": {"hp": 10}}
// The output: {"classes": [{"class", "namespace", "assembly", "fields"}]}. Runs under plain mono:
// a field defaults to what a new instance holds, its class's initialiser, so a scene or prefab that
// leaves it unset keeps that value. A script whose construction calls into the engine keeps the
// values its initialisers set before the call (C# runs them before the base constructor); one whose
// type cannot even be made defaults to zero values.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Runtime.Serialization;
using System.Text;

public static class ScriptFields
{
    const int kMaxNestingDepth = 7;
    const string kEngine = "TarneEngine.";

    static readonly HashSet<Assembly> s_ScriptAssemblies = new HashSet<Assembly>();
    static readonly List<string> s_Folders = new List<string>();

    static readonly string[] s_ValueTypes = {
        "Vector2", "Vector3", "Vector4", "Rect", "Quaternion", "Matrix4x4", "Bounds", "Color", "Color32", "LayerMask"
    };
    // Value types an array may hold (the engine stores no arrays of bounds).
    static readonly string[] s_ArrayValueTypes = {
        "Vector2", "Vector3", "Vector4", "Rect", "Quaternion", "Matrix4x4", "Color", "Color32", "LayerMask"
    };

    public static int Main(string[] args)
    {
        if (args.Length < 2)
        {
            Console.Error.WriteLine("usage: ScriptFields <output.json> <assembly.dll>...");
            return 2;
        }
        AppDomain.CurrentDomain.AssemblyResolve += Resolve;
        var assemblies = new List<Assembly>();
        try
        {
            for (int i = 1; i < args.Length; ++i)
            {
                string path = Path.GetFullPath(args[i]);
                s_Folders.Add(Path.GetDirectoryName(path));
                Assembly assembly = Assembly.LoadFrom(path);
                assemblies.Add(assembly);
                s_ScriptAssemblies.Add(assembly);
            }
            Type behaviour = FindEngineType("MonoBehaviour");
            if (behaviour != null)
                s_ScriptAssemblies.Add(behaviour.Assembly);

            var output = new StringBuilder();
            output.Append("{\"classes\": [");
            bool first = true;
            foreach (Assembly assembly in assemblies)
            {
                Type[] types = assembly.GetTypes();
                Array.Sort(types, (a, b) => string.CompareOrdinal(a.FullName, b.FullName));
                foreach (Type type in types)
                {
                    if (!IsScriptClass(type))
                        continue;
                    output.Append(first ? "\n" : ",\n");
                    first = false;
                    output.Append("{\"class\": ").Append(Quote(type.Name));
                    output.Append(", \"namespace\": ").Append(Quote(type.Namespace ?? ""));
                    output.Append(", \"assembly\": ").Append(Quote(Path.GetFileName(assembly.Location)));
                    output.Append(", \"fields\": ");
                    AppendFields(output, type, NewScriptQuietly(type), 0);
                    output.Append("}");
                }
            }
            output.Append("\n]}\n");
            File.WriteAllText(args[0], output.ToString());
            return 0;
        }
        catch (Exception exception)
        {
            Console.Error.WriteLine("ScriptFields: " + exception.Message);
            return 1;
        }
    }

    static Assembly Resolve(object sender, ResolveEventArgs args)
    {
        string file = new AssemblyName(args.Name).Name + ".dll";
        foreach (string folder in s_Folders)
        {
            string path = Path.Combine(folder, file);
            if (File.Exists(path))
                return Assembly.LoadFrom(path);
        }
        return null;
    }

    static Type FindEngineType(string name)
    {
        foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
        {
            Type type = assembly.GetType(kEngine + name);
            if (type != null)
                return type;
        }
        return null;
    }

    static bool IsEngine(Type type, string name)
    {
        return type.FullName == kEngine + name;
    }

    static bool DerivesFrom(Type type, string name)
    {
        for (Type t = type; t != null; t = t.BaseType)
            if (IsEngine(t, name))
                return true;
        return false;
    }

    static bool IsScriptClass(Type type)
    {
        return type.IsClass && !type.IsAbstract && !type.IsGenericTypeDefinition &&
               (DerivesFrom(type.BaseType, "MonoBehaviour") || DerivesFrom(type.BaseType, "ScriptableObject"));
    }

    static bool HasAttribute(MemberInfo member, string name)
    {
        foreach (object attribute in member.GetCustomAttributes(false))
            if (attribute.GetType().FullName == kEngine + name)
                return true;
        return false;
    }

    static object NewInstance(Type type)
    {
        try
        {
            return Activator.CreateInstance(type, true);
        }
        catch (Exception)
        {
            return null;
        }
    }

    [DllImport("libc")]
    static extern int dup(int fd);
    [DllImport("libc")]
    static extern int dup2(int fd, int target);
    [DllImport("libc")]
    static extern int open(string path, int flags);
    [DllImport("libc")]
    static extern int close(int fd);
    [DllImport("libc")]
    static extern int fflush(IntPtr stream);

    // Plain mono cannot resolve the engine's script constructor and says so on the standard streams
    // for every class; the constructor's failure is expected, so that notice is kept out.
    static object NewScriptQuietly(Type type)
    {
        Console.Out.Flush();
        Console.Error.Flush();
        int nowhere = open("/dev/null", 1);
        int savedOut = nowhere < 0 ? -1 : dup(1);
        int savedError = nowhere < 0 ? -1 : dup(2);
        if (savedOut >= 0 && savedError >= 0)
        {
            dup2(nowhere, 1);
            dup2(nowhere, 2);
        }
        try
        {
            return NewScript(type);
        }
        finally
        {
            // The runtime's own buffered notices go where they were meant to, nowhere.
            fflush(IntPtr.Zero);
            if (savedOut >= 0 && savedError >= 0)
            {
                dup2(savedOut, 1);
                dup2(savedError, 2);
            }
            if (savedOut >= 0)
                close(savedOut);
            if (savedError >= 0)
                close(savedError);
            if (nowhere >= 0)
                close(nowhere);
        }
    }

    // A new script with its field initialisers run; null when not even an empty instance can be made.
    static object NewScript(Type type)
    {
        object instance;
        try
        {
            instance = FormatterServices.GetUninitializedObject(type);
        }
        catch (Exception)
        {
            return null;
        }
        ConstructorInfo constructor = type.GetConstructor(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic,
                                                          null, Type.EmptyTypes, null);
        if (constructor == null)
            return instance;
        try
        {
            constructor.Invoke(instance, null);
        }
        catch (Exception)
        {
            // The initialisers that ran before the failing call stay.
        }
        return instance;
    }

    static bool IsNestable(Type type)
    {
        return type.IsClass && (type.Attributes & TypeAttributes.Serializable) != 0 && !type.IsAbstract &&
               type.Assembly != typeof(object).Assembly && s_ScriptAssemblies.Contains(type.Assembly);
    }

    // The classes down from the script base, base first.
    static List<Type> Levels(Type type)
    {
        var levels = new List<Type>();
        for (Type t = type; t != null && !IsEngine(t, "MonoBehaviour") && !IsEngine(t, "ScriptableObject") &&
                            t != typeof(object);
             t = t.BaseType)
            levels.Insert(0, t);
        return levels;
    }

    // The stored fields of the class, base levels first, with the level that declares each.
    static List<KeyValuePair<FieldInfo, Type>> StoredFields(Type type, int depth)
    {
        var fields = new List<KeyValuePair<FieldInfo, Type>>();
        foreach (Type level in Levels(type))
        {
            bool privateToo = HasAttribute(level, "SerializePrivateVariables");
            const BindingFlags kDeclared =
                BindingFlags.DeclaredOnly | BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;
            foreach (FieldInfo field in level.GetFields(kDeclared))
            {
                if (field.IsInitOnly || field.IsNotSerialized)
                    continue;
                // As the engine reads the access bits: private, internal and protected (internal)
                // are not public.
                int access = (int)(field.Attributes & FieldAttributes.FieldAccessMask);
                bool nonPublic = (access & 1) != 0 || access == 4;
                if (nonPublic && !privateToo && !HasAttribute(field, "SerializeField"))
                    continue;
                string kind = Kind(field.FieldType, level, depth);
                // The engine ends a level too deep at its first field of a class it would nest.
                if (IsClassField(field.FieldType) && ClassKind(field.FieldType) == null && field.FieldType != level &&
                    depth > kMaxNestingDepth)
                    break;
                if (kind != null)
                    fields.Add(new KeyValuePair<FieldInfo, Type>(field, level));
            }
        }
        return fields;
    }

    // The field's kind; null when it is not stored.
    static string Kind(Type type, Type declaring, int depth)
    {
        string kind = ScalarKind(type, s_ValueTypes);
        if (kind != null)
            return kind;
        if (IsClassField(type))
            return type != declaring && IsNestable(type) && ClassKind(type) == null ? "object" : null;
        Type element = ElementType(type);
        if (element == null)
            return null;
        string elementKind = ScalarKind(element, s_ArrayValueTypes);
        if (elementKind == "double" || elementKind == "AnimationCurve" || elementKind == "Gradient")
            return null;
        if (elementKind == null && !(IsNestable(element) && ClassKind(element) == null && depth <= kMaxNestingDepth))
            return null;
        return "array";
    }

    static void AppendFields(StringBuilder output, Type type, object instance, int depth)
    {
        output.Append("[");
        bool first = true;
        foreach (KeyValuePair<FieldInfo, Type> stored in StoredFields(type, depth))
        {
            FieldInfo field = stored.Key;
            output.Append(first ? "" : ", ");
            first = false;
            output.Append("{\"name\": ").Append(Quote(field.Name)).Append(", ");
            AppendLayout(output, field.FieldType, stored.Value, depth);
            output.Append(", \"default\": ");
            AppendValue(output, field.FieldType, stored.Value, instance != null ? field.GetValue(instance) : null,
                        instance != null, depth);
            output.Append("}");
        }
        output.Append("]");
    }

    // "kind" and, for nested objects and arrays, what they hold (with the defaults of a new element).
    static void AppendLayout(StringBuilder output, Type type, Type declaring, int depth)
    {
        string kind = Kind(type, declaring, depth);
        output.Append("\"kind\": ").Append(Quote(kind));
        if (kind == "object")
        {
            output.Append(", \"fields\": ");
            AppendFields(output, type, NewInstance(type), depth + 1);
        }
        else if (kind == "array")
        {
            Type element = ElementType(type);
            output.Append(", \"element\": {");
            AppendLayout(output, element, null, depth);
            output.Append(", \"default\": ");
            AppendValue(output, element, null, null, false, depth);
            output.Append("}");
        }
    }

    // A value in the compiler's form; a nested object by field name.
    static void AppendValue(StringBuilder output, Type type, Type declaring, object value, bool hasValue, int depth)
    {
        string kind = Kind(type, declaring, depth);
        if (kind == "object")
        {
            object nested = value ?? NewInstance(type);
            output.Append("{");
            bool first = true;
            foreach (KeyValuePair<FieldInfo, Type> stored in StoredFields(type, depth + 1))
            {
                output.Append(first ? "" : ", ");
                first = false;
                output.Append(Quote(stored.Key.Name)).Append(": ");
                AppendValue(output, stored.Key.FieldType, stored.Value, nested != null ? stored.Key.GetValue(nested) : null,
                            nested != null, depth + 1);
            }
            output.Append("}");
        }
        else if (kind == "array")
        {
            output.Append("[");
            var items = value as IEnumerable;
            bool first = true;
            if (items != null)
                foreach (object item in items)
                {
                    output.Append(first ? "" : ", ");
                    first = false;
                    AppendValue(output, ElementType(type), null, item, true, depth);
                }
            output.Append("]");
        }
        else
        {
            // A text no initialiser set is stored empty, as the engine stores a null one.
            output.Append(hasValue && (value != null || type != typeof(string)) ? Value(value) : ZeroValue(type));
        }
    }

    // Kinds of classes stored other than as nested objects ("" for delegates, never stored); null
    // for the rest.
    static string ClassKind(Type type)
    {
        if (type == typeof(string))
            return "string";
        if (typeof(Delegate).IsAssignableFrom(type))
            return "";
        if (DerivesFrom(type, "Object"))
            return "reference";
        foreach (string name in new[] { "AnimationCurve", "Gradient", "RectOffset", "GUIStyle" })
            if (IsEngine(type, name))
                return name;
        return null;
    }

    // A field the engine reads as of a class type: neither a string, an array, a generic instance
    // (lists) nor a plain object.
    static bool IsClassField(Type type)
    {
        return type.IsClass && type != typeof(string) && type != typeof(object) && !type.IsArray && !type.IsGenericType;
    }

    static bool IsList(Type type)
    {
        return type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>);
    }

    static Type ElementType(Type type)
    {
        if (type.IsArray && type.GetArrayRank() == 1)
            return type.GetElementType();
        if (IsList(type))
            return type.GetGenericArguments()[0];
        return null;
    }

    static string ScalarKind(Type type, string[] valueTypes)
    {
        if (type == typeof(bool))
            return "bool";
        if (type == typeof(byte))
            return "byte";
        if (type == typeof(int))
            return "int";
        if (type == typeof(float))
            return "float";
        if (type == typeof(double))
            return "double";
        if (type.IsEnum)
        {
            Type underlying = Enum.GetUnderlyingType(type);
            return underlying == typeof(byte) ? "byte" : underlying == typeof(int) ? "int" : null;
        }
        if (type.IsValueType)
        {
            foreach (string name in valueTypes)
                if (IsEngine(type, name))
                    return name;
            return null;
        }
        string kind = ClassKind(type);
        return string.IsNullOrEmpty(kind) ? null : kind;
    }

    static string ZeroValue(Type type)
    {
        if (type.IsValueType)
            return Value(Activator.CreateInstance(type));
        return type == typeof(string) ? "\"\"" : "null";
    }

    // A stored value in the compiler's form: numbers, texts, and a value type as the flat list of its
    // numbers in declaration order (its stored order).
    static string Value(object value)
    {
        if (value == null)
            return "null";
        if (value is bool)
            return (bool)value ? "true" : "false";
        if (value is string)
            return Quote((string)value);
        if (value is float)
            return Number((float)value);
        if (value is double)
            return ((double)value).ToString("R", CultureInfo.InvariantCulture);
        if (value is Enum)
            return Convert.ToInt64(value, CultureInfo.InvariantCulture).ToString(CultureInfo.InvariantCulture);
        if (value is byte || value is int)
            return Convert.ToString(value, CultureInfo.InvariantCulture);
        Type type = value.GetType();
        if (type.IsValueType)
        {
            var numbers = new List<string>();
            Flatten(value, numbers);
            return IsEngine(type, "LayerMask") ? numbers[0] : "[" + string.Join(", ", numbers.ToArray()) + "]";
        }
        // References, curves and styles start empty.
        return "null";
    }

    static void Flatten(object value, List<string> numbers)
    {
        foreach (FieldInfo field in value.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
        {
            object part = field.GetValue(value);
            if (part is float || part is int || part is byte)
                numbers.Add(part is float ? Number((float)part) : Convert.ToString(part, CultureInfo.InvariantCulture));
            else if (part != null && part.GetType().IsValueType)
                Flatten(part, numbers);
        }
    }

    static string Number(float value)
    {
        if (float.IsNaN(value) || float.IsInfinity(value))
            return "0";
        return ((double)value).ToString("R", CultureInfo.InvariantCulture);
    }

    static string Quote(string text)
    {
        var quoted = new StringBuilder("\"");
        foreach (char c in text)
        {
            if (c == '"' || c == '\\')
                quoted.Append('\\').Append(c);
            else if (c < 0x20)
                quoted.Append("\\u").Append(((int)c).ToString("x4"));
            else
                quoted.Append(c);
        }
        return quoted.Append('"').ToString();
    }
}
