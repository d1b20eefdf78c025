using System;
using System.Diagnostics;
using System.IO;
using System.Reflection;

namespace TarneGameContent.Tests
{
    // Runs every public static method without parameters of a test class, reports each failure
    // with its exception and closes with "N passed, M failed".
    public static class ToolTestRunner
    {
        public static int Run(Type tests)
        {
            int passed = 0, failed = 0;
            foreach (MethodInfo method in tests.GetMethods(BindingFlags.Public | BindingFlags.Static | BindingFlags.DeclaredOnly))
            {
                if (method.GetParameters().Length != 0 || method.ReturnType != typeof(void))
                    continue;
                try
                {
                    method.Invoke(null, null);
                    ++passed;
                }
                catch (TargetInvocationException e)
                {
                    ++failed;
                    Console.WriteLine("FAILED {0}.{1}: {2}", tests.Name, method.Name, e.InnerException);
                }
            }
            Console.WriteLine("{0} passed, {1} failed", passed, failed);
            return failed == 0 ? 0 : 1;
        }

        // A fresh folder for one test's sources and outputs.
        public static string NewFolder(string name)
        {
            string folder = Path.Combine(Path.GetTempPath(), "tarne-tool-tests-" + Process.GetCurrentProcess().Id, name);
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
            Directory.CreateDirectory(folder);
            return folder;
        }

        // Runs a tool as the build does and returns its status, with what it wrote to standard error.
        public static int RunTool(string mono, string tool, out string errors, params string[] args)
        {
            var start = new ProcessStartInfo(mono, "--debug \"" + tool + "\" \"" + string.Join("\" \"", args) + "\"")
            {
                UseShellExecute = false,
                RedirectStandardError = true,
                RedirectStandardOutput = true,
            };
            using (Process process = Process.Start(start))
            {
                errors = process.StandardError.ReadToEnd();
                process.StandardOutput.ReadToEnd();
                process.WaitForExit();
                return process.ExitCode;
            }
        }
    }
}
