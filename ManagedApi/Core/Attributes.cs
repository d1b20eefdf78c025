using System;
using System.Collections;

namespace TarneEngine
{
    // Marks internal calls the runtime may call directly, without a transition member.
    [AttributeUsage(AttributeTargets.Method | AttributeTargets.Property)]
    public class WrapperlessIcall : Attribute
    {
        public WrapperlessIcall() { }
    }

    [AttributeUsage(AttributeTargets.Field | AttributeTargets.Parameter | AttributeTargets.Property)]
    public class WritableAttribute : Attribute
    {
        public WritableAttribute() { }
    }

    // Plain object stack of the immediate-mode GUI.
    public class GenericStack : Stack
    {
        public GenericStack() { }
    }

    public enum TypeInferenceRules
    {
        TypeReferencedByFirstArgument,
        TypeReferencedBySecondArgument,
        ArrayOfTypeReferencedByFirstArgument,
        TypeOfFirstArgument,
    }

    [AttributeUsage(AttributeTargets.Method)]
    public class TypeInferenceRuleAttribute : Attribute
    {
        private readonly string rule;

        public TypeInferenceRuleAttribute(TypeInferenceRules rule) : this(rule.ToString()) { }

        public TypeInferenceRuleAttribute(string rule)
        {
            this.rule = rule;
        }

        public override string ToString()
        {
            return rule;
        }
    }
}
