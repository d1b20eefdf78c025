using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace TarneGame.Tests
{
    // The types the game's three assemblies declare in source: the compiler's own (closures,
    // iterators, the module type, anonymous types) left out.
    public static class GameAssemblies
    {
        public static readonly Assembly[] All = {
            typeof(TarneKits.KitsAssembly).Assembly, typeof(FlowLog).Assembly, typeof(TarneGame.Bot.BotInput).Assembly,
            typeof(ScenarioDriver).Assembly,
        };

        public static bool IsCompilerMade(Type type)
        {
            for (Type t = type; t != null; t = t.DeclaringType)
                if (t.Name.IndexOf('<') >= 0 || t.IsDefined(typeof(CompilerGeneratedAttribute), false))
                    return true;
            return false;
        }

        public static List<Type> SourceTypes()
        {
            var types = new List<Type>();
            foreach (Assembly assembly in All)
                foreach (Type type in assembly.GetTypes())
                    if (!IsCompilerMade(type))
                        types.Add(type);
            return types;
        }
    }
}
