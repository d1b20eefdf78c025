using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // A hero with a model child, its eye and death anchors, held by the world state, and a main
    // camera; everything made is destroyed and the world state's hero put back by Dispose.
    public sealed class CameraRig : System.IDisposable
    {
        public readonly LocalHero hero;
        public readonly GameObject camera;
        public readonly Transform model;
        public readonly Transform eye;
        public readonly Transform death;
        readonly List<GameObject> made = new List<GameObject>();
        readonly LocalHero previousHero;

        public CameraRig()
        {
            hero = SkillFixture.Hero();
            GameObject body = Make("Hero");
            hero.Bind(body);
            model = Child(body.transform, GameLiterals.Hero.ModelRoot, Vector3.zero);
            Transform root = Child(model, "Root", new Vector3(0f, 1f, 0f));
            Transform spine = Child(root, "Spine", new Vector3(0f, 1.3f, 0f));
            Transform head = Child(spine, "Head", new Vector3(0f, 1.62f, 0f));
            eye = Child(head, "Eye", new Vector3(0f, 1.76f, 0.11f));
            death = Child(root, "DeathAnchor", new Vector3(0f, 0.2f, 0f));
            WorldState world = GameApp.Instance.GetWorldState();
            previousHero = world.LocalPlayer;
            world.LocalPlayer = hero;
            hero.worldState = world;
            camera = Make("Rig Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<Camera>();
        }

        GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        // Positions are in the hero's space: the hero stands at the origin.
        static Transform Child(Transform parent, string name, Vector3 position)
        {
            var t = new GameObject(name).transform;
            t.parent = parent;
            t.position = position;
            return t;
        }

        public GameObject Box(string name, Vector3 at, Vector3 size, int layer)
        {
            GameObject box = GameObject.CreatePrimitive(PrimitiveType.Cube);
            box.name = name;
            box.layer = layer;
            box.transform.position = at;
            box.transform.localScale = size;
            made.Add(box);
            return box;
        }

        public void Dispose()
        {
            Time.timeScale = 1f;
            GameApp.Instance.GetWorldState().LocalPlayer = previousHero;
            foreach (GameObject go in made)
                if (go != null)
                    Object.DestroyImmediate(go);
        }
    }
}
