using System;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text.RegularExpressions;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // FlurryScript against the shell's entries as the host registers them.
    public static class AnalyticsBridgeTests
    {
        public static void AllElevenEntriesResolve()
        {
            int count = 0;
            foreach (MethodInfo method in typeof(FlurryScript).GetMethods(BindingFlags.Static | BindingFlags.NonPublic))
            {
                if ((method.Attributes & MethodAttributes.PinvokeImpl) == 0)
                    continue;
                Marshal.Prelink(method);
                count++;
            }
            Assert.Equal(11, count, "eleven entries");
        }

        public static void TheAddressIsALocallyAdministeredHardwareAddress()
        {
            string address = FlurryScript.GetMacAddress();
            Assert.True(address != null && Regex.IsMatch(address, "^[0-9A-F]{2}(:[0-9A-F]{2}){5}$"), "the form: " + address);
            int first = Convert.ToInt32(address.Substring(0, 2), 16);
            Assert.Equal(2, first & 3, "locally administered, unicast");
            Assert.Equal(address, FlurryScript.GetMacAddress(), "the same each time");
        }

        public static void TheByteArgumentsArrive()
        {
            string text = EngineHost.CaptureConsole(() => FlurryScript.SendAdScale(7));
            Assert.True(text.Contains("######AdScale= 7"), "the scale is logged: " + text);
            FlurryScript.SendAppStatus(0);
            FlurryScript.SendFlurrySize(1, 200);
            FlurryScript.SendSponsorPaySize(0, 255);
            FlurryScript.SendChartboostSize(1, 0);
        }
    }
}
