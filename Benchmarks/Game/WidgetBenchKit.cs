using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Benchmarks
{
    // The widget benchmarks' objects: everything made is kept for the teardown, and a material of
    // the kit's shader over a blank page stands in for an atlas's or a font's. Compiled into the
    // benchmarks' assembly and the game tests' (whose scripts the game benchmarks run).
    public sealed class WidgetBenchKit
    {
        public readonly List<Object> made = new List<Object>();

        public T Keep<T>(T thing) where T : Object
        {
            made.Add(thing);
            return thing;
        }

        public Material MakeMaterial(string name, int size)
        {
            var material = Keep(new Material(Shader.Find("UiColored")));
            material.name = name;
            material.mainTexture = Keep(new Texture2D(size, size));
            return material;
        }
    }
}
