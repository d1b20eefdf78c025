using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The bots (TarneGameBot.dll) act as a player does, by input alone: read from every method
    // body of theirs (their coroutines' and closures' too), a call into TarneGame.dll or
    // TarneKits.dll that is not a property getter, a store into a field of their types, and a call
    // of the engine's that moves, switches, messages or removes objects or changes the run (the
    // game's objects are the engine's too), fail unless Tests/Game/BotQueries.txt names the member:
    // as a query that changes nothing, with its reason, or as "todo <work>: ..." for a bot that
    // still acts directly and is yet to be rewritten on input. A listed member no bot uses any more
    // fails too, so the list stays true.
    [PureManaged]
    public static class BotsActThroughInputTests
    {
        const string ListFile = "Tests/Game/BotQueries.txt";
        const BindingFlags Declared = BindingFlags.DeclaredOnly | BindingFlags.Instance | BindingFlags.Static |
                                      BindingFlags.Public | BindingFlags.NonPublic;

        static readonly string[] GameAssemblyNames = { "TarneGame", "TarneKits" };

        // A use of the game's members: "Type.Member" (a nested type's name with '+') and who uses it.
        sealed class Use
        {
            public string member;
            public string by;
        }

        static bool IsGame(Type type)
        {
            return type != null && Array.IndexOf(GameAssemblyNames, type.Assembly.GetName().Name) >= 0;
        }

        static string NameOf(MemberInfo member)
        {
            Type type = member.DeclaringType;
            if (type.IsGenericType)
                type = type.GetGenericTypeDefinition();
            return type.FullName + "." + member.Name;
        }

        // The engine's members that change what they are called on, whoever owns it.
        static readonly string[] EngineActions = {
            "TarneEngine.Transform.set_", "TarneEngine.Transform.Translate", "TarneEngine.Transform.Rotate",
            "TarneEngine.Transform.LookAt", "TarneEngine.Transform.Parent", "TarneEngine.Behaviour.set_enabled",
            "TarneEngine.Renderer.set_enabled", "TarneEngine.Collider.set_enabled", "TarneEngine.GameObject.SetActive",
            "TarneEngine.GameObject.set_active", "TarneEngine.GameObject.SendMessage", "TarneEngine.GameObject.BroadcastMessage",
            "TarneEngine.Component.SendMessage", "TarneEngine.Component.BroadcastMessage", "TarneEngine.Object.Destroy",
            "TarneEngine.Object.DestroyImmediate", "TarneEngine.Application.LoadLevel", "TarneEngine.Time.set_",
            "TarneEngine.PlayerPrefs.Set", "TarneEngine.PlayerPrefs.Delete", "TarneEngine.Rigidbody.", "TarneEngine.NavMeshAgent.",
        };

        static bool IsEngineAction(MethodBase method)
        {
            Type type = method.DeclaringType;
            if (type == null || type.Assembly.GetName().Name != "TarneEngine" || IsGetter(method))
                return false;
            string name = NameOf(method);
            foreach (string action in EngineActions)
                if (name.StartsWith(action, StringComparison.Ordinal))
                    return true;
            return false;
        }

        static bool IsGetter(MethodBase method)
        {
            return method.IsSpecialName && method.Name.StartsWith("get_") && !method.IsConstructor;
        }

        // What the types' bodies call or store of the game's, beyond reading.
        static List<Use> Uses(IEnumerable<Type> types)
        {
            var uses = new List<Use>();
            foreach (Type type in types)
            {
                var bodies = new List<MethodBase>();
                bodies.AddRange(type.GetMethods(Declared));
                bodies.AddRange(type.GetConstructors(Declared));
                foreach (MethodBase method in bodies)
                {
                    MethodBody body = method.GetMethodBody();
                    if (body == null)
                        continue;
                    List<IlBody.Instruction> code = IlBody.Decode(body.GetILAsByteArray());
                    string by = type.FullName + "." + method.Name;
                    if (code == null)
                    {
                        uses.Add(new Use { member = "(a body that does not decode)", by = by });
                        continue;
                    }
                    foreach (IlBody.Instruction instruction in code)
                    {
                        OpCode op = instruction.code;
                        if (op == OpCodes.Call || op == OpCodes.Callvirt || op == OpCodes.Newobj || op == OpCodes.Ldftn ||
                            op == OpCodes.Ldvirtftn)
                        {
                            MethodBase called = IlBody.Resolve(method, instruction.operand);
                            if ((IsGame(called.DeclaringType) && !IsGetter(called)) || IsEngineAction(called))
                                uses.Add(new Use { member = NameOf(called), by = by });
                        }
                        else if (op == OpCodes.Stfld || op == OpCodes.Stsfld)
                        {
                            FieldInfo field = IlBody.ResolveField(method, instruction.operand);
                            if (IsGame(field.DeclaringType))
                                uses.Add(new Use { member = NameOf(field), by = by });
                        }
                    }
                }
            }
            return uses;
        }

        // "Type.Member: reason" lines; every line needs its reason.
        static Dictionary<string, string> ReadList(string text, List<string> faults)
        {
            var listed = new Dictionary<string, string>();
            string[] lines = text.Split('\n');
            for (int i = 0; i < lines.Length; ++i)
            {
                string line = lines[i].Trim();
                if (line.Length == 0 || line.StartsWith("#"))
                    continue;
                int colon = line.IndexOf(": ", StringComparison.Ordinal);
                if (colon <= 0 || line.Substring(colon + 2).Trim().Length == 0)
                {
                    faults.Add(ListFile + ":" + (i + 1) + ": a line is \"Type.Member: reason\": " + line);
                    continue;
                }
                string member = line.Substring(0, colon);
                if (listed.ContainsKey(member))
                    faults.Add(ListFile + ":" + (i + 1) + ": " + member + " is listed twice");
                else
                    listed.Add(member, line.Substring(colon + 2).Trim());
            }
            return listed;
        }

        static List<string> Check(List<Use> uses, Dictionary<string, string> listed, List<string> faults)
        {
            var used = new HashSet<string>();
            var told = new HashSet<string>();
            foreach (Use use in uses)
            {
                used.Add(use.member);
                if (!listed.ContainsKey(use.member) && told.Add(use.member))
                    faults.Add(use.member + " (from " + use.by + ") changes the game: act by input, or list it as a query");
            }
            foreach (string member in listed.Keys)
                if (!used.Contains(member))
                    faults.Add(member + " is listed, but no bot uses it any more");
            faults.Sort(StringComparer.Ordinal);
            return faults;
        }

        static List<Type> BotTypes()
        {
            return new List<Type>(typeof(TarneGame.Bot.BotInput).Assembly.GetTypes());
        }

        public static void EveryBotActsThroughInputOrAListedQuery()
        {
            var faults = new List<string>();
            Dictionary<string, string> listed = ReadList(SourceTree.ReadText(ListFile), faults);
            Check(Uses(BotTypes()), listed, faults);
            int shown = Math.Min(faults.Count, 60);
            Assert.True(faults.Count == 0, faults.Count + " faults:\n  " + string.Join("\n  ", faults.GetRange(0, shown).ToArray()) +
                                           (shown < faults.Count ? "\n  ..." : ""));
        }

        // A bot-shaped fixture: what it does of the game's is found, what it only reads is not.
        sealed class Fixture
        {
            public int Reads(PlayerData data) { return data.record.level + GameFlags.Instance.inRoom; }
            public void Stores() { GameFlags.Instance.inRoom = 1; }
            public void Calls() { FlowLog.Write("line"); }
            public void Moves(TarneEngine.Transform t) { t.position = TarneEngine.Vector3.zero; }
            public System.Collections.IEnumerator Coroutine()
            {
                yield return null;
                FlowLog.Write("later");
            }
        }

        public static void TheScanFindsCallsAndStoresButNotReads()
        {
            var types = new List<Type> { typeof(Fixture) };
            foreach (Type nested in typeof(Fixture).GetNestedTypes(BindingFlags.NonPublic | BindingFlags.Public))
                types.Add(nested);
            var members = new HashSet<string>();
            foreach (Use use in Uses(types))
                members.Add(use.member + " by " + use.by.Substring(use.by.LastIndexOf('.') + 1));
            Assert.True(members.Contains("TarneGame.GameFlags.inRoom by Stores"), "the store: " + string.Join(", ", new List<string>(members).ToArray()));
            Assert.True(members.Contains("TarneGame.FlowLog.Write by Calls"), "the call");
            Assert.True(members.Contains("TarneGame.FlowLog.Write by MoveNext"), "the call in the coroutine's body");
            Assert.True(members.Contains("TarneEngine.Transform.set_position by Moves"), "the engine's move of an object");
            foreach (string member in members)
                Assert.True(!member.EndsWith(" by Reads"), "a read is no use: " + member);

            var faults = new List<string>();
            var listed = ReadList("# heading\nTarneGame.FlowLog.Write: tells\nTarneGame.Gone.Member: once\nNoReason:\n", faults);
            Check(Uses(types), listed, faults);
            string all = string.Join("\n", faults.ToArray());
            Assert.True(all.Contains("TarneGame.GameFlags.inRoom (from"), "an unlisted store fails: " + all);
            Assert.True(all.Contains("TarneGame.Gone.Member is listed, but no bot uses it"), "a stale line fails");
            Assert.True(all.Contains("a line is \"Type.Member: reason\": NoReason:"), "a line without its reason fails");
            Assert.True(!all.Contains("TarneGame.FlowLog.Write ("), "a listed call passes");
        }
    }
}
