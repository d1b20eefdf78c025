using System;
using System.Collections;
using TarneEngine;

namespace SampleScripts
{
    // A script object that says when the unused-asset collection unloads it.
    public class KeptNote : ScriptableObject
    {
        public string label;

        void OnDisable()
        {
            SampleLog.Line("KeptNote: unloaded " + label);
        }
    }

    // Keeps notes only in managed memory (a static, a field that is not stored, a running
    // coroutine), drops one, and asks for the unused assets to go: the kept ones stay.
    public static class AssetKeeper
    {
        static KeptNote s_Kept;

        static object[] s_Box = new object[1];

        static KeptNote Make(string label)
        {
            KeptNote note = ScriptableObject.CreateInstance<KeptNote>();
            note.label = label;
            return note;
        }

        public static IEnumerator KeepAndCollect()
        {
            s_Kept = Make("static");
            s_Box[0] = Make("array");
            KeptNote local = Make("coroutine");
            Make("dropped");
            Console.WriteLine("AssetKeeper: asking for the unused assets to go");
            yield return Resources.UnloadUnusedAssets();
            SampleLog.Line("AssetKeeper: kept " + (s_Kept != null) + " " + ((KeptNote)s_Box[0] != null) + " " +
                           (local != null));
        }
    }
}
