using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The play view the modal state acts on: a heads-up root showing a mode, a main camera with
    // its disabled "InputBlocker" collider, and a local player; the screen switcher reset before
    // and after, the scene's other cameras off meanwhile.
    public sealed class ModalStage : IDisposable
    {
        readonly List<TarneEngine.Object> mMade = new List<TarneEngine.Object>();
        readonly Camera[] mOthers;
        readonly LocalHero mPlayerBefore;
        public readonly GameHudRoot hud;
        public readonly GameObject camera;
        public readonly Collider blocker;
        public readonly LocalHero player = new LocalHero();

        public ModalStage(int mode = 1, bool withCamera = true)
        {
            ScreenState.Reset();
            mOthers = Camera.allCameras;
            foreach (Camera other in mOthers)
                other.enabled = false;
            hud = Keep(new GameObject("HudRoot")).AddComponent<GameHudRoot>();
            // Disabled before its start, which would reset the mode to none.
            hud.enabled = false;
            hud.ModeKind = mode;
            GameHudRoot.Instance = hud;
            if (withCamera)
            {
                camera = Keep(new GameObject("Main Camera"));
                camera.tag = "MainCamera";
                camera.AddComponent(typeof(Camera));
                var child = new GameObject(GameLiterals.InputBlocker);
                child.transform.parent = camera.transform;
                blocker = (Collider)child.AddComponent(typeof(BoxCollider));
                blocker.enabled = false;
            }
            WorldState world = GameApp.Instance.GetWorldState();
            mPlayerBefore = world.LocalPlayer;
            world.LocalPlayer = player;
        }

        public GameObject Keep(GameObject go)
        {
            mMade.Add(go);
            return go;
        }

        public void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(0.1f);
        }

        public void Dispose()
        {
            GameApp.Instance.GetWorldState().LocalPlayer = mPlayerBefore;
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    TarneEngine.Object.DestroyImmediate(mMade[i]);
            GameHudRoot.Instance = null;
            foreach (Camera other in mOthers)
                if (other != null)
                    other.enabled = true;
            ScreenState.Reset();
        }
    }
}
