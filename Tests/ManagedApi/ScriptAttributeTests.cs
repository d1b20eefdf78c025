using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [RequiredComponentsAttribute(typeof(Camera))]
    public class NeedsOneComponent : MonoBehaviour { }

    [RequiredComponentsAttribute(typeof(Light), typeof(Camera))]
    public class MiddleScript : MonoBehaviour { }

    [RequiredComponentsAttribute(typeof(Renderer))]
    public class LowerScript : MiddleScript { }

    public class WithoutAttributes : MonoBehaviour { }

    [RunInEditModeAttribute]
    public class EditModeBase : MonoBehaviour { }

    public class EditModeDerived : EditModeBase { }

    public class InvokeTarget
    {
        public int calls;
        public object last;
        private void Ping() { calls++; }
        private void Take(object value) { calls++; last = value; }
        private static int Twice(object value) { return 2 * (int)value; }
    }

    // The helpers the native side calls by name.
    [PureManaged]
    public static class ScriptAttributeTests
    {
        public static void DirectScriptWithOneAttributeGetsThreeEntries()
        {
            Type[] required = AttributeHelperEngine.GetRequiredComponents(typeof(NeedsOneComponent));
            Assert.Equal(3, required.Length, "three entries");
            Assert.True(required[0] == typeof(Camera) && required[1] == null && required[2] == null, "nulls kept");
        }

        public static void DeeperScriptsListOnlyTheNamedTypesDerivedFirst()
        {
            Type[] required = AttributeHelperEngine.GetRequiredComponents(typeof(LowerScript));
            Assert.Equal(3, required.Length, "named types only");
            Assert.True(required[0] == typeof(Renderer) && required[1] == typeof(Light) && required[2] == typeof(Camera), "order");
        }

        public static void ScriptsWithoutTheAttributeGetNull()
        {
            Assert.True(AttributeHelperEngine.GetRequiredComponents(typeof(WithoutAttributes)) == null, "no attribute");
            Assert.True(AttributeHelperEngine.GetRequiredComponents(typeof(MonoBehaviour)) == null, "the base itself");
        }

        public static void EditModeIsInheritedBelowTheBehaviourClass()
        {
            Assert.True(AttributeHelperEngine.CheckIsEditorScript(typeof(EditModeDerived)), "inherited");
            Assert.True(AttributeHelperEngine.CheckIsEditorScript(typeof(EditModeBase)), "own");
            Assert.True(!AttributeHelperEngine.CheckIsEditorScript(typeof(WithoutAttributes)), "none");
            Assert.True(!AttributeHelperEngine.CheckIsEditorScript(typeof(MonoBehaviour)), "the base itself");
        }

        public static void InvokeByNameReachesPrivateMethodsWithAtMostOneArgument()
        {
            InvokeTarget target = new InvokeTarget();
            SetupCoroutine.InvokeMember(target, "Ping", null);
            SetupCoroutine.InvokeMember(target, "Take", "value");
            Assert.Equal(2, target.calls, "both called");
            Assert.Equal((object)"value", target.last, "argument passed");
            Assert.Equal((object)8, SetupCoroutine.InvokeStatic(typeof(InvokeTarget), "Twice", 4), "static result");
            Assert.Throws<MissingMethodException>(() => SetupCoroutine.InvokeMember(target, "Absent", null), "missing method passes through");
        }
    }
}
