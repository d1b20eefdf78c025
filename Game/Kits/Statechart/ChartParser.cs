using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Text;

namespace TarneKits
{
    // The chart text, a statement a line, "#" to the end of a line a comment outside quotes:
    //   machine NAME
    //   string|int|float|bool|object NAME = VALUE
    //   start STATE
    //   state STATE [final]
    //     do CLASS field=value ...
    //     on EVENT -> STATE
    // A value is a number, true or false, "text" (\" and \\ escaped), @variable, an object path
    // /Root/Child or an event name. CLASS is the short name of a StateAction type, looked up in
    // TarneKits first, then TarneGame. Engine-free: nothing here calls into the engine.
    public static class ChartParser
    {
        public const int MaxBytes = 256 * 1024;

        public static ChartDefinition Parse(string file, string text)
        {
            return Parse(file, text, DefaultAssemblies());
        }

        // assemblies: where action classes are looked up, in order.
        public static ChartDefinition Parse(string file, string text, IList<Assembly> assemblies)
        {
            return new Reader(file, assemblies).Read(text ?? "");
        }

        static List<Assembly> DefaultAssemblies()
        {
            var assemblies = new List<Assembly> { typeof(StateAction).Assembly };
            foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
                if (assembly.GetName().Name == "TarneGame")
                    assemblies.Add(assembly);
            return assemblies;
        }

        enum TokenKind
        {
            Word,
            Text,
        }

        struct Token
        {
            public TokenKind Kind;
            public string Value;
        }

        sealed class Reader
        {
            readonly string m_File;
            readonly IList<Assembly> m_Assemblies;
            readonly ChartDefinition m_Chart = new ChartDefinition();
            readonly List<Token> m_Tokens = new List<Token>();
            readonly Dictionary<string, Type> m_Actions = new Dictionary<string, Type>();
            ChartStateDefinition m_State;
            int m_Line;
            int m_StartLine;

            public Reader(string file, IList<Assembly> assemblies)
            {
                m_File = file;
                m_Assemblies = assemblies;
            }

            ChartException Error(string what)
            {
                return new ChartException(m_File, m_Line, what);
            }

            public ChartDefinition Read(string text)
            {
                CheckSize(text);
                string[] lines = text.Split('\n');
                for (int i = 0; i < lines.Length; ++i)
                {
                    m_Line = i + 1;
                    Tokenize(lines[i]);
                    if (m_Tokens.Count > 0)
                        Statement();
                }
                if (m_Chart.Start == null)
                    throw Error("no start state");
                m_Line = m_StartLine;
                if (m_Chart.FindState(m_Chart.Start) == null)
                    throw Error("unknown state '" + m_Chart.Start + "'");
                foreach (ChartStateDefinition state in m_Chart.States)
                    foreach (ChartTransitionDefinition transition in state.Transitions)
                        if (m_Chart.FindState(transition.Target) == null)
                        {
                            m_Line = transition.Line;
                            throw Error("unknown state '" + transition.Target + "'");
                        }
                if (m_Chart.Name == null)
                    m_Chart.Name = m_File;
                return m_Chart;
            }

            void CheckSize(string text)
            {
                int past = TextLimits.FirstCharacterPast(text, MaxBytes);
                if (past < 0)
                    return;
                m_Line = 1;
                for (int i = 0; i < past; ++i)
                    if (text[i] == '\n')
                        ++m_Line;
                throw Error("the text is over 256 KiB");
            }

            void Tokenize(string line)
            {
                m_Tokens.Clear();
                int i = 0;
                while (i < line.Length)
                {
                    char c = line[i];
                    if (c == '#')
                        return;
                    if (char.IsWhiteSpace(c))
                    {
                        ++i;
                        continue;
                    }
                    // A field=value pair is split into the word "field=" and its value.
                    int start = i;
                    if (c == '"')
                    {
                        m_Tokens.Add(new Token { Kind = TokenKind.Text, Value = ReadText(line, ref i) });
                        continue;
                    }
                    while (i < line.Length && !char.IsWhiteSpace(line[i]) && line[i] != '#' && line[i] != '"')
                    {
                        ++i;
                        if (line[i - 1] == '=')
                            break;
                    }
                    m_Tokens.Add(new Token { Kind = TokenKind.Word, Value = line.Substring(start, i - start) });
                }
            }

            string ReadText(string line, ref int i)
            {
                var text = new StringBuilder();
                ++i;
                while (i < line.Length)
                {
                    char c = line[i++];
                    if (c == '"')
                        return text.ToString();
                    if (c == '\\' && i < line.Length && (line[i] == '"' || line[i] == '\\'))
                        c = line[i++];
                    text.Append(c);
                }
                throw Error("unterminated text");
            }

            string Word(int index, string what)
            {
                if (index >= m_Tokens.Count || m_Tokens[index].Kind != TokenKind.Word || m_Tokens[index].Value.EndsWith("="))
                    throw Error(what + " expected");
                return m_Tokens[index].Value;
            }

            void End(int count)
            {
                if (m_Tokens.Count > count)
                    throw Error("unexpected '" + m_Tokens[count].Value + "'");
            }

            void Statement()
            {
                string keyword = Word(0, "a statement");
                switch (keyword)
                {
                    case "machine":
                        if (m_Chart.Name != null)
                            throw Error("duplicate machine name");
                        m_Chart.Name = Word(1, "a machine name");
                        End(2);
                        return;
                    case "start":
                        if (m_Chart.Start != null)
                            throw Error("duplicate start");
                        m_Chart.Start = Word(1, "a state name");
                        m_StartLine = m_Line;
                        End(2);
                        return;
                    case "state":
                        State();
                        return;
                    case "do":
                        if (m_State == null)
                            throw Error("'do' outside a state");
                        Action();
                        return;
                    case "on":
                        if (m_State == null)
                            throw Error("'on' outside a state");
                        Transition();
                        return;
                    case "string": Variable(ChartVariableKind.String); return;
                    case "int": Variable(ChartVariableKind.Int); return;
                    case "float": Variable(ChartVariableKind.Float); return;
                    case "bool": Variable(ChartVariableKind.Bool); return;
                    case "object": Variable(ChartVariableKind.Object); return;
                }
                throw Error("unknown statement '" + keyword + "'");
            }

            void State()
            {
                string name = Word(1, "a state name");
                if (m_Chart.FindState(name) != null)
                    throw Error("duplicate state '" + name + "'");
                bool final = false;
                if (m_Tokens.Count > 2)
                {
                    final = Word(2, "'final'") == "final";
                    if (!final)
                        throw Error("unexpected '" + m_Tokens[2].Value + "'");
                    End(3);
                }
                m_State = new ChartStateDefinition { Name = name, Final = final, Line = m_Line };
                m_Chart.States.Add(m_State);
            }

            void Transition()
            {
                string name = Word(1, "an event name");
                if (m_Tokens.Count < 4 || Word(2, "'->'") != "->")
                    throw Error("'on EVENT -> STATE' expected");
                string target = Word(3, "a state name");
                End(4);
                foreach (ChartTransitionDefinition other in m_State.Transitions)
                    if (other.Event == name)
                        throw Error("duplicate transition on '" + name + "'");
                m_State.Transitions.Add(new ChartTransitionDefinition { Event = name, Target = target, Line = m_Line });
            }

            void Variable(ChartVariableKind kind)
            {
                string name = Word(1, "a variable name");
                if (m_Tokens.Count != 4 || m_Tokens[2].Value != "=" || m_Tokens[2].Kind != TokenKind.Word)
                    throw Error("'" + VariableKindName(kind) + " NAME = VALUE' expected");
                if (m_Chart.FindVariable(name) != null)
                    throw Error("duplicate variable '" + name + "'");
                Token value = m_Tokens[3];
                object literal;
                switch (kind)
                {
                    case ChartVariableKind.String: literal = TextLiteral(value); break;
                    case ChartVariableKind.Int: literal = IntLiteral(value); break;
                    case ChartVariableKind.Float: literal = FloatLiteral(value); break;
                    case ChartVariableKind.Bool: literal = BoolLiteral(value); break;
                    default: literal = PathLiteral(value); break;
                }
                if (literal == null)
                    throw Error("variable '" + name + "' takes " + KindName(kind) + ", not " + Describe(value));
                m_Chart.Variables.Add(new ChartVariableDefinition { Kind = kind, Name = name, Value = literal, Line = m_Line });
            }

            void Action()
            {
                string className = Word(1, "an action class");
                Type type = FindAction(className);
                if (type == null)
                    throw Error("unknown class '" + className + "'");
                var action = new ChartActionDefinition { ActionType = type, Line = m_Line };
                for (int i = 2; i < m_Tokens.Count; i += 2)
                {
                    string pair = m_Tokens[i].Value;
                    if (m_Tokens[i].Kind != TokenKind.Word || !pair.EndsWith("=") || pair.Length < 2 || i + 1 >= m_Tokens.Count)
                        throw Error("field=value expected, not '" + pair + "'");
                    string fieldName = pair.Substring(0, pair.Length - 1);
                    FieldInfo field = type.GetField(fieldName, BindingFlags.Public | BindingFlags.Instance);
                    if (field == null || field.IsInitOnly)
                        throw Error("unknown field '" + fieldName + "' of " + className);
                    foreach (ChartFieldSetting other in action.Fields)
                        if (other.Field == field)
                            throw Error("duplicate field '" + fieldName + "'");
                    action.Fields.Add(Setting(field, m_Tokens[i + 1], className));
                }
                m_State.Actions.Add(action);
            }

            ChartFieldSetting Setting(FieldInfo field, Token value, string className)
            {
                Type type = field.FieldType;
                var setting = new ChartFieldSetting { Field = field };
                ChartVariableKind variableKind;
                if (type == typeof(int) || type == typeof(IntValue))
                {
                    setting.Literal = IntLiteral(value);
                    variableKind = ChartVariableKind.Int;
                }
                else if (type == typeof(float) || type == typeof(FloatValue))
                {
                    setting.Literal = FloatLiteral(value);
                    variableKind = ChartVariableKind.Float;
                }
                else if (type == typeof(bool) || type == typeof(BoolValue))
                {
                    setting.Literal = BoolLiteral(value);
                    variableKind = ChartVariableKind.Bool;
                }
                else if (type == typeof(string))
                {
                    setting.Literal = TextLiteral(value);
                    variableKind = ChartVariableKind.String;
                }
                else if (type == typeof(ChartEvent))
                {
                    setting.Literal = value.Kind == TokenKind.Text ? value.Value : EventLiteral(value);
                    variableKind = ChartVariableKind.String;
                }
                else if (type == typeof(StringVariableRef))
                    variableKind = ChartVariableKind.String;
                else if (type == typeof(GameObjectValue))
                {
                    setting.Literal = PathLiteral(value);
                    variableKind = ChartVariableKind.Object;
                }
                else
                    throw Error("field '" + field.Name + "' of " + className + " cannot be set from the text");

                bool variablesOnly = type == typeof(StringVariableRef);
                bool takesVariable = variablesOnly || type == typeof(IntValue) || type == typeof(FloatValue) ||
                                     type == typeof(BoolValue) || type == typeof(GameObjectValue);
                string variable = VariableName(value);
                if (variable != null && takesVariable)
                {
                    ChartVariableDefinition definition = m_Chart.FindVariable(variable);
                    if (definition == null)
                        throw Error("unknown variable '" + variable + "'");
                    if (definition.Kind != variableKind)
                        throw Error("field '" + field.Name + "' of " + className + " takes a " + VariableKindName(variableKind) +
                                    " variable, not the " + VariableKindName(definition.Kind) + " '" + variable + "'");
                    setting.Literal = null;
                    setting.Variable = variable;
                    return setting;
                }
                if (setting.Literal == null || variablesOnly)
                    throw Error("field '" + field.Name + "' of " + className + " takes " +
                                (variablesOnly ? "a string variable" : KindName(variableKind)) + ", not " + Describe(value));
                return setting;
            }

            // Null when no assembly has a usable action class of that short name.
            Type FindAction(string name)
            {
                Type found;
                if (m_Actions.TryGetValue(name, out found))
                    return found;
                foreach (Assembly assembly in m_Assemblies)
                {
                    foreach (Type type in assembly.GetTypes())
                        if (type.Name == name && type.IsSubclassOf(typeof(StateAction)) && !type.IsAbstract &&
                            type.GetConstructor(Type.EmptyTypes) != null)
                        {
                            found = type;
                            break;
                        }
                    if (found != null)
                        break;
                }
                m_Actions[name] = found;
                return found;
            }

            static string VariableName(Token token)
            {
                return token.Kind == TokenKind.Word && token.Value.Length > 1 && token.Value[0] == '@' ? token.Value.Substring(1) : null;
            }

            static object TextLiteral(Token token)
            {
                return token.Kind == TokenKind.Text ? token.Value : null;
            }

            static object IntLiteral(Token token)
            {
                int value;
                if (token.Kind == TokenKind.Word &&
                    int.TryParse(token.Value, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                    return value;
                return null;
            }

            static object FloatLiteral(Token token)
            {
                float value;
                if (token.Kind == TokenKind.Word && IsNumber(token.Value) &&
                    float.TryParse(token.Value, NumberStyles.Float, CultureInfo.InvariantCulture, out value) &&
                    !float.IsInfinity(value))
                    return value;
                return null;
            }

            static bool IsNumber(string word)
            {
                char c = word[0];
                return (c >= '0' && c <= '9') || ((c == '-' || c == '.') && word.Length > 1);
            }

            static object BoolLiteral(Token token)
            {
                if (token.Kind == TokenKind.Word && token.Value == "true")
                    return true;
                if (token.Kind == TokenKind.Word && token.Value == "false")
                    return false;
                return null;
            }

            static object PathLiteral(Token token)
            {
                return token.Kind == TokenKind.Word && token.Value.Length > 1 && token.Value[0] == '/' ? token.Value : null;
            }

            static object EventLiteral(Token token)
            {
                if (token.Kind != TokenKind.Word)
                    return null;
                char c = token.Value[0];
                return char.IsLetter(c) || c == '_' ? token.Value : null;
            }

            static string KindName(ChartVariableKind kind)
            {
                switch (kind)
                {
                    case ChartVariableKind.String: return "text";
                    case ChartVariableKind.Int: return "an integer";
                    case ChartVariableKind.Float: return "a number";
                    case ChartVariableKind.Bool: return "true or false";
                    default: return "an object path";
                }
            }

            static string VariableKindName(ChartVariableKind kind)
            {
                return kind.ToString().ToLowerInvariant();
            }

            static string Describe(Token token)
            {
                return token.Kind == TokenKind.Text ? "\"" + token.Value + "\"" : "'" + token.Value + "'";
            }
        }
    }
}
