using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The content's heads-up display over a local hero with a body, started (one frame run), with
    // the HUD state reset; the world's player, the session and the screen switcher put back after.
    public sealed class HudStage : IDisposable
    {
        readonly List<TarneEngine.Object> mMade = new List<TarneEngine.Object>();
        readonly LocalHero mPlayerBefore;
        readonly NetSessionState mSessionBefore;
        public readonly GameObject hudObject;
        public readonly GameHudRoot root;
        public readonly LocalHero player;

        public HudStage(bool withPlayer = true)
        {
            ScreenState.Reset();
            WorldState world = GameApp.Instance.GetWorldState();
            mPlayerBefore = world.LocalPlayer;
            mSessionBefore = GameApp.Instance.netSession;
            GameApp.Instance.netSession = new NetSessionState(0, 0);
            if (withPlayer)
            {
                player = new LocalHero();
                player.Bind(Keep(new GameObject("Hero")));
                player.playerId = 7;
                player.controller = new PlayerInputController();
            }
            world.LocalPlayer = player;
            UserStateHUD.Instance.Reset();
            var prefab = (GameObject)Resources.Load(GameLiterals.WorldScene.HudPanel);
            hudObject = Keep((GameObject)TarneEngine.Object.Instantiate(prefab));
            root = hudObject.GetComponent<GameHudRoot>();
            Frames(1);
        }

        public HudControlPanel Panel { get { return root.ControlPanel; } }

        public GameObject Keep(GameObject go)
        {
            mMade.Add(go);
            return go;
        }

        public void Frames(int count)
        {
            HostClock.Frames(count, 0.1f);
        }

        public void Dispose()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            world.LocalPlayer = mPlayerBefore;
            GameApp.Instance.netSession = mSessionBefore;
            foreach (VersusSection copy in SceneObjectsOfType<VersusSection>())
                TarneEngine.Object.DestroyImmediate(copy.gameObject);
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    TarneEngine.Object.DestroyImmediate(mMade[i]);
            GameHudRoot.Instance = null;
            UserStateHUD.Instance.Reset();
            ScreenState.Reset();
        }

        // Every live object of the type, typed.
        public static T[] SceneObjectsOfType<T>() where T : TarneEngine.Object
        {
            TarneEngine.Object[] found = TarneEngine.Object.FindObjectsOfType(typeof(T));
            var typed = new T[found.Length];
            for (int i = 0; i < found.Length; ++i)
                typed[i] = (T)found[i];
            return typed;
        }
    }

    // A control handler that lists what reaches it as "control:phase".
    public sealed class RecordingControlHandler : IHudControlHandler
    {
        public readonly List<string> heard = new List<string>();

        public void HandleControl(HudControlEvent e)
        {
            heard.Add(e.Control + ":" + e.Phase);
        }
    }
}
