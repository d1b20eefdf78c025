using System.Runtime.CompilerServices;

// The layout tree is internal to the engine; its tests drive it directly.
[assembly: InternalsVisibleTo("TarneEngineTests")]
