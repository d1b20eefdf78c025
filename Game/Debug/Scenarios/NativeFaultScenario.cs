using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using TarneEngine;

namespace TarneGame
{
    // Script code calls native code at an address that holds none, as a call through a stale
    // callback pointer does. The player must report the fault, naming the script code the call came
    // from, and end soon after, however the runtime's own crash reporter fares. A null reference in
    // script code before it, also a fault, stays the runtime's: an exception the script catches.
    [Scenario("NativeFault")]
    public sealed class NativeFaultScenario : Scenario
    {
        delegate void NativeEntry();

        [MethodImpl(MethodImplOptions.NoInlining)]
        static string Missing()
        {
            return null;
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
            try
            {
                Debug.Log("scenario NativeFault: read " + Missing().Length);
            }
            catch (NullReferenceException)
            {
                Debug.Log("scenario NativeFault: the null reference in script code was caught");
            }
            // Heap memory: mapped, but not executable.
            IntPtr notCode = Marshal.AllocHGlobal(64);
            Marshal.WriteByte(notCode, 0xc3);
            Debug.Log("scenario NativeFault: calling 0x" + notCode.ToString("x"));
            var entry = (NativeEntry)Marshal.GetDelegateForFunctionPointer(notCode, typeof(NativeEntry));
            entry();
            driver.Check(false, "the call into no code returned");
        }
    }
}
