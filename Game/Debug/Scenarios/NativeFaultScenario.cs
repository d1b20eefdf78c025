using System;
using System.Collections;
using System.Runtime.InteropServices;
using TarneEngine;

namespace TarneGame
{
    // Script code calls native code at an address that holds none, as a call through a stale
    // callback pointer does. The player must report the fault, naming the script code the call came
    // from, and end soon after, however the runtime's own crash reporter fares.
    [Scenario("NativeFault")]
    public sealed class NativeFaultScenario : Scenario
    {
        delegate void NativeEntry();

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => Application.loadedLevelName == GameLiterals.Levels.Launch, 5, "the Launch level");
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
