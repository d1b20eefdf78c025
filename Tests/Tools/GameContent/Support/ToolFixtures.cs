using System.Diagnostics;
using System.IO;

namespace TarneGameContent.Tests
{
    // Folders of sources for the tools' tests, and the tools run as the build runs them.
    public static class ToolFixtures
    {
        static readonly string Root = Path.Combine(Path.GetTempPath(), "tarne-tool-tests-" + Process.GetCurrentProcess().Id);

        // A fresh folder, emptied when it is asked for again.
        public static string NewFolder(string name)
        {
            string folder = Path.Combine(Root, name);
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
            Directory.CreateDirectory(folder);
            return folder;
        }

        // Removes every folder of this run.
        public static void RemoveFolders()
        {
            if (Directory.Exists(Root))
                Directory.Delete(Root, true);
        }

        // The tool's exit status, with what it wrote to standard error.
        public static int RunTool(string mono, string tool, out string errors, params string[] args)
        {
            var start = new ProcessStartInfo(mono, "--debug \"" + tool + "\" \"" + string.Join("\" \"", args) + "\"")
            {
                UseShellExecute = false,
                RedirectStandardError = true,
            };
            using (Process process = Process.Start(start))
            {
                errors = process.StandardError.ReadToEnd();
                process.WaitForExit();
                return process.ExitCode;
            }
        }
    }
}
