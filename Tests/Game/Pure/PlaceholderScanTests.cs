using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // No placeholder left in the game's three assemblies, read from their method bodies: no method
    // that only throws a not-implemented, not-supported or not-built exception, and no type all of
    // whose methods are empty. Tests/Game/Placeholders.txt names the findings that stay, each with
    // who builds it (an open issue's name) or "kept" (the game gives it no behaviour of its own), and
    // the summary-only types kept with only what their callers name ("least", with those callers).
    // A listed finding that is gone fails too, so the list stays true.
    [PureManaged]
    public static class PlaceholderScanTests
    {
        const string ListFile = "Tests/Game/Placeholders.txt";
        const BindingFlags Declared = BindingFlags.DeclaredOnly | BindingFlags.Instance | BindingFlags.Static |
                                      BindingFlags.Public | BindingFlags.NonPublic;

        static readonly string[] PlaceholderExceptions = {
            typeof(NotImplementedException).FullName, typeof(NotSupportedException).FullName,
        };

        // Only throws a placeholder exception: no branch, no call but to build the message, ending
        // in "new <placeholder>(...); throw".
        static bool OnlyThrows(MethodBase method, List<IlBody.Instruction> body)
        {
            int count = body.Count;
            if (count < 2 || body[count - 1].code != OpCodes.Throw || body[count - 2].code != OpCodes.Newobj)
                return false;
            var thrown = IlBody.Resolve(method, body[count - 2].operand) as ConstructorInfo;
            if (thrown == null || Array.IndexOf(PlaceholderExceptions, thrown.DeclaringType.FullName) < 0)
                return false;
            for (int i = 0; i < count - 2; ++i)
            {
                OpCode code = body[i].code;
                if (code == OpCodes.Call)
                {
                    MethodBase called = IlBody.Resolve(method, body[i].operand);
                    if (called.DeclaringType != typeof(string))
                        return false;
                }
                else if (code != OpCodes.Nop && code != OpCodes.Ldstr && code != OpCodes.Box && code != OpCodes.Ldnull &&
                         !code.Name.StartsWith("ldarg") && !code.Name.StartsWith("ldc.") && !code.Name.StartsWith("ldfld"))
                    return false;
            }
            return true;
        }

        static bool IsEmpty(List<IlBody.Instruction> body)
        {
            foreach (IlBody.Instruction instruction in body)
                if (instruction.code != OpCodes.Nop && instruction.code != OpCodes.Ret)
                    return false;
            return true;
        }

        // The enumerator contract lets Reset refuse: an iterator of our own keeps it so.
        static HashSet<MethodInfo> EnumeratorResets(Type type)
        {
            var resets = new HashSet<MethodInfo>();
            if (!type.IsInterface && typeof(System.Collections.IEnumerator).IsAssignableFrom(type))
            {
                InterfaceMapping map = type.GetInterfaceMap(typeof(System.Collections.IEnumerator));
                for (int i = 0; i < map.InterfaceMethods.Length; ++i)
                    if (map.InterfaceMethods[i].Name == "Reset")
                        resets.Add(map.TargetMethods[i]);
            }
            return resets;
        }

        // "Type.Method" for a method that only throws, "Type" for a type whose methods are all empty,
        // each with what the scan saw.
        static SortedDictionary<string, string> Findings(IEnumerable<Type> types)
        {
            var findings = new SortedDictionary<string, string>(StringComparer.Ordinal);
            foreach (Type type in types)
            {
                if (type.IsInterface || typeof(Delegate).IsAssignableFrom(type))
                    continue;
                HashSet<MethodInfo> resets = EnumeratorResets(type);
                int methods = 0, empty = 0;
                foreach (MethodInfo method in type.GetMethods(Declared))
                {
                    MethodBody body = method.GetMethodBody();
                    if (body == null || method.Name.IndexOf('<') >= 0)
                        continue;
                    List<IlBody.Instruction> code = IlBody.Decode(body.GetILAsByteArray());
                    if (code == null)
                    {
                        findings[type.FullName + "." + method.Name] = "its body does not decode";
                        continue;
                    }
                    ++methods;
                    if (IsEmpty(code))
                        ++empty;
                    else if (OnlyThrows(method, code) && !resets.Contains(method))
                        findings[type.FullName + "." + method.Name] = "it only throws";
                }
                if (methods > 0 && empty == methods)
                    findings[type.FullName] = "every method of it is empty";
            }
            return findings;
        }

        sealed class Listed
        {
            public string who;
            public string why;
            public int number;
        }

        static Dictionary<string, Listed> ReadList(string text, List<string> faults)
        {
            var listed = new Dictionary<string, Listed>();
            string[] lines = text.Split('\n');
            for (int i = 0; i < lines.Length; ++i)
            {
                string line = lines[i].Trim();
                if (line.Length == 0 || line.StartsWith("#"))
                    continue;
                string[] parts = line.Split(new[] { ": " }, 3, StringSplitOptions.None);
                if (parts.Length != 3 || parts[1].Length == 0 || parts[2].Trim().Length == 0)
                    faults.Add((i + 1) + ": a line is 'Name: who: why'");
                else if (listed.ContainsKey(parts[0]))
                    faults.Add((i + 1) + ": " + parts[0] + " is listed twice");
                else
                    listed.Add(parts[0], new Listed { who = parts[1], why = parts[2], number = i + 1 });
            }
            return listed;
        }

        static readonly System.Text.RegularExpressions.Regex IssueName = new System.Text.RegularExpressions.Regex("^[a-z0-9]+(-[a-z0-9]+)+$");

        static List<string> Check(IEnumerable<Type> types, string listText)
        {
            var faults = new List<string>();
            Dictionary<string, Listed> listed = ReadList(listText, faults);
            var byName = new Dictionary<string, Type>();
            foreach (Type type in types)
                byName[type.FullName] = type;
            SortedDictionary<string, string> found = Findings(types);
            foreach (KeyValuePair<string, string> finding in found)
                if (!listed.ContainsKey(finding.Key))
                    faults.Add(finding.Key + ": " + finding.Value);
            foreach (KeyValuePair<string, Listed> entry in listed)
            {
                string where = entry.Value.number + ": " + entry.Key;
                if (entry.Value.who == "least")
                {
                    const string callers = "callers ";
                    int at = entry.Value.why.LastIndexOf(callers, StringComparison.Ordinal);
                    if (!byName.ContainsKey(entry.Key))
                        faults.Add(where + " is in none of the game's assemblies");
                    else if (at < 0)
                        faults.Add(where + ": a least type ends its why with 'callers A, B'");
                    else
                        foreach (string caller in entry.Value.why.Substring(at + callers.Length).TrimEnd('.').Split(','))
                            if (!byName.ContainsKey(caller.Trim()))
                                faults.Add(where + ": its caller " + caller.Trim() + " is in none of the game's assemblies");
                }
                else if (entry.Value.who != "kept" && !IssueName.IsMatch(entry.Value.who))
                    faults.Add(where + ": who is an issue's name, kept or least, not " + entry.Value.who);
                else if (!found.ContainsKey(entry.Key))
                    faults.Add(where + " is no placeholder any more: take it off the list");
            }
            faults.Sort(StringComparer.Ordinal);
            return faults;
        }

        public static void NoPlaceholderIsLeftUnlisted()
        {
            List<string> faults = Check(GameAssemblies.SourceTypes(), SourceTree.ReadText(ListFile));
            Assert.True(faults.Count == 0, ListFile + ":\n  " + string.Join("\n  ", faults.ToArray()));
        }

        // Small made-up types: each shape the scan must find, and the ones it must let be.
        public class ThrowsNotImplemented { public void Act() { throw new NotImplementedException(); } public int Kept() { return 1; } }
        public class ThrowsNamingItself { public int Value(int x) { throw new NotImplementedException("ThrowsNamingItself.Value " + x); } public void Kept() { Value(1); } }
        public class ThrowsAfterWork { int calls; public void Act() { ++calls; throw new NotSupportedException(); } }
        public class ThrowsOwnFault { public void Act() { throw new InvalidOperationException("no"); } }
        public class AllEmpty { public void A() { } static void B() { } }
        public class EmptyButOne { public void A() { } public int B() { return 2; } }
        public class FieldsOnly { public int a; }
        public class OwnEnumerator : System.Collections.IEnumerator
        {
            public object Current { get { return null; } }
            public bool MoveNext() { return false; }
            public void Reset() { throw new NotSupportedException(); }
        }

        public static void TheScanFindsEachShapeAndListedOnesStayTrue()
        {
            Type[] types = {
                typeof(ThrowsNotImplemented), typeof(ThrowsNamingItself), typeof(ThrowsAfterWork), typeof(ThrowsOwnFault),
                typeof(AllEmpty), typeof(EmptyButOne), typeof(FieldsOnly), typeof(OwnEnumerator), typeof(FlowLog),
            };
            string prefix = typeof(PlaceholderScanTests).FullName + "+";
            Assert.Equal(string.Join(" ", new[] { prefix + "AllEmpty", prefix + "ThrowsNamingItself.Value", prefix + "ThrowsNotImplemented.Act" }),
                         string.Join(" ", new List<string>(Findings(types).Keys).ToArray()), "the findings");

            string list = prefix + "AllEmpty: kept: a marker\n" + prefix + "ThrowsNamingItself.Value: some-issue: it builds it\n" +
                          prefix + "ThrowsNotImplemented.Act: other-issue: it builds it\n";
            Assert.Equal(0, Check(types, list).Count, "all listed");
            var cases = new[] {
                new { list = list.Replace(prefix + "AllEmpty: kept: a marker\n", ""), fault = prefix + "AllEmpty: every method of it is empty" },
                new { list = list.Replace(prefix + "ThrowsNotImplemented.Act: other-issue: it builds it\n", ""), fault = prefix + "ThrowsNotImplemented.Act: it only throws" },
                new { list = list + prefix + "EmptyButOne: kept: x\n", fault = "4: " + prefix + "EmptyButOne is no placeholder any more" },
                new { list = list + prefix + "EmptyButOne: someone: x\n", fault = "4: " + prefix + "EmptyButOne: who is an issue's name" },
                new { list = list + prefix + "AllEmpty: kept: again\n", fault = "4: " + prefix + "AllEmpty is listed twice" },
                new { list = list + prefix + "FieldsOnly: least: what callers name; callers TarneGame.FlowLog\n", fault = "" },
                new { list = list + prefix + "FieldsOnly: least: what callers name; callers TarneGame.Nobody\n", fault = "4: " + prefix + "FieldsOnly: its caller TarneGame.Nobody" },
                new { list = list + "TarneGame.Gone: least: callers TarneGame.FlowLog\n", fault = "4: TarneGame.Gone is in none of the game's assemblies" },
                new { list = list + prefix + "FieldsOnly: least: no callers named\n", fault = "4: " + prefix + "FieldsOnly: its caller named" },
                new { list = list + "nonsense\n", fault = "4: a line is 'Name: who: why'" },
            };
            foreach (var c in cases)
            {
                List<string> faults = Check(types, c.list);
                bool ok = c.fault == "" ? faults.Count == 0 : faults.Exists(f => f.StartsWith(c.fault));
                Assert.True(ok, (c.fault == "" ? "no fault" : c.fault) + ": got\n  " + string.Join("\n  ", faults.ToArray()));
            }
        }
    }
}
