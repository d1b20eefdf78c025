using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

namespace TarneGame.Tests
{
    // A method body's instructions, for the scans that read what the game's assemblies do.
    public static class IlBody
    {
        static readonly Dictionary<short, OpCode> Codes = AllCodes();

        static Dictionary<short, OpCode> AllCodes()
        {
            var codes = new Dictionary<short, OpCode>();
            foreach (FieldInfo field in typeof(OpCodes).GetFields(BindingFlags.Public | BindingFlags.Static))
            {
                var code = (OpCode)field.GetValue(null);
                codes[code.Value] = code;
            }
            return codes;
        }

        public struct Instruction
        {
            public OpCode code;
            // The operand's four bytes where it has four (a token, a branch offset, an integer); else 0.
            public int operand;
        }

        // The instructions of a body; null when a byte is no opcode or an operand runs past the end.
        public static List<Instruction> Decode(byte[] il)
        {
            var list = new List<Instruction>();
            int at = 0;
            while (at < il.Length)
            {
                short value = il[at++];
                if (value == 0xfe)
                {
                    if (at >= il.Length)
                        return null;
                    value = unchecked((short)(0xfe00 | il[at++]));
                }
                OpCode code;
                if (!Codes.TryGetValue(value, out code))
                    return null;
                int size;
                switch (code.OperandType)
                {
                    case OperandType.InlineNone: size = 0; break;
                    case OperandType.ShortInlineBrTarget:
                    case OperandType.ShortInlineI:
                    case OperandType.ShortInlineVar: size = 1; break;
                    case OperandType.InlineVar: size = 2; break;
                    case OperandType.InlineI8:
                    case OperandType.InlineR: size = 8; break;
                    case OperandType.InlineSwitch:
                        if (at + 4 > il.Length)
                            return null;
                        size = 4 + 4 * BitConverter.ToInt32(il, at);
                        break;
                    default: size = 4; break;
                }
                if (size < 0 || at + size > il.Length)
                    return null;
                list.Add(new Instruction { code = code, operand = size == 4 ? BitConverter.ToInt32(il, at) : 0 });
                at += size;
            }
            return list;
        }

        // The method a call's or newobj's token names, in the generic context of the calling method.
        public static MethodBase Resolve(MethodBase method, int token)
        {
            Type[] typeArguments, methodArguments;
            Context(method, out typeArguments, out methodArguments);
            return method.Module.ResolveMethod(token, typeArguments, methodArguments);
        }

        // The field a load's or a store's token names, likewise.
        public static FieldInfo ResolveField(MethodBase method, int token)
        {
            Type[] typeArguments, methodArguments;
            Context(method, out typeArguments, out methodArguments);
            return method.Module.ResolveField(token, typeArguments, methodArguments);
        }

        static void Context(MethodBase method, out Type[] typeArguments, out Type[] methodArguments)
        {
            typeArguments = method.DeclaringType.IsGenericType ? method.DeclaringType.GetGenericArguments() : null;
            methodArguments = method.IsGenericMethod ? method.GetGenericArguments() : null;
        }
    }
}
