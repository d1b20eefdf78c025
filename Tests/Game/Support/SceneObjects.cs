using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // Objects a test makes in the shared scene, destroyed when the test ends however it ends.
    public static class SceneObjects
    {
        static readonly List<GameObject> sMade = new List<GameObject>();

        public static GameObject Make(string name)
        {
            return Keep(new GameObject(name));
        }

        // Takes an object made elsewhere into the list to destroy.
        public static GameObject Keep(GameObject made)
        {
            sMade.Add(made);
            return made;
        }

        public static GameObject Make(string name, Vector3 at)
        {
            GameObject made = Make(name);
            made.transform.position = at;
            return made;
        }

        // Runs the test over whole script frames, then destroys what it made.
        public static void Run(Action test)
        {
            HostClock.WarmUp();
            try
            {
                test();
            }
            finally
            {
                Clear();
            }
        }

        public static void Clear()
        {
            foreach (GameObject each in sMade)
                if (each != null)
                    TarneEngine.Object.DestroyImmediate(each, false);
            sMade.Clear();
        }
    }
}
