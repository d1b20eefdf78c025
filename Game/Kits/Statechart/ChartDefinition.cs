using System;
using System.Collections.Generic;
using System.Reflection;

namespace TarneKits
{
    // What ChartParser read from a chart text; engine-free. The running machine (Statechart) is
    // built from it, one per owner.
    public sealed class ChartDefinition
    {
        public string Name;
        public string Start;
        public readonly List<ChartVariableDefinition> Variables = new List<ChartVariableDefinition>();
        public readonly List<ChartStateDefinition> States = new List<ChartStateDefinition>();

        public ChartStateDefinition FindState(string name)
        {
            foreach (ChartStateDefinition state in States)
                if (state.Name == name)
                    return state;
            return null;
        }

        public ChartVariableDefinition FindVariable(string name)
        {
            foreach (ChartVariableDefinition variable in Variables)
                if (variable.Name == name)
                    return variable;
            return null;
        }
    }

    // Value: string, int, float, bool, or the object path (string) of an object variable.
    public sealed class ChartVariableDefinition
    {
        public ChartVariableKind Kind;
        public string Name;
        public object Value;
        public int Line;
    }

    public sealed class ChartStateDefinition
    {
        public string Name;
        public bool Final;
        public int Line;
        public readonly List<ChartActionDefinition> Actions = new List<ChartActionDefinition>();
        public readonly List<ChartTransitionDefinition> Transitions = new List<ChartTransitionDefinition>();
    }

    public sealed class ChartTransitionDefinition
    {
        public string Event;
        public string Target;
        public int Line;
    }

    public sealed class ChartActionDefinition
    {
        public Type ActionType;
        public int Line;
        public readonly List<ChartFieldSetting> Fields = new List<ChartFieldSetting>();
    }

    // One field=value of a "do" line. Literal is already of the field's kind: int, float, bool or
    // string for plain fields and IntValue/FloatValue/BoolValue literals, the event name for a
    // ChartEvent, the path for a GameObjectValue. Variable names the variable instead ("@name").
    public sealed class ChartFieldSetting
    {
        public FieldInfo Field;
        public object Literal;
        public string Variable;
    }
}
