using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The ground the title's screens stand on: English texts, the game's message box on a kit root
    // of its own, a recording flow controller as the game's, and a sound manager under a main
    // camera; everything made through it goes with Dispose.
    public sealed class ScreenStage : IDisposable
    {
        readonly List<Object> mMade = new List<Object>();
        readonly SceneChangeRequest mFlowBefore;
        public readonly MessageBox box;
        public readonly RecordingController flow;
        public readonly GameSoundManager sounds;

        public ScreenStage()
        {
            HostClock.WarmUp();
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var kit = new KitBuilder("StageBox");
            Keep(kit.root);
            box = MessageBoxBuilder.Build(kit);
            flow = Keep(new GameObject("Flow")).AddComponent<RecordingController>();
            flow.throwOnUpdate = flow.throwOnExit = int.MinValue;
            mFlowBefore = GameApp.Instance.MainController;
            GameApp.Instance.MainController = flow;
            GameObject camera = Keep(new GameObject("StageCamera"));
            camera.AddComponent<Camera>();
            camera.tag = "MainCamera";
            sounds = camera.AddComponent<GameSoundManager>();
            Frames(1, 0.01f);
            sounds.StopAll();
        }

        public GameObject Keep(GameObject go)
        {
            mMade.Add(go);
            return go;
        }

        // A flow panel as the launch makes it, its screen built and woken.
        public T Panel<T>() where T : KitPanel
        {
            return Keep(new GameObject(typeof(T).Name)).AddComponent<T>();
        }

        public static void Frames(int count, float seconds)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(seconds);
        }

        // Live plays of a sound since the manager last stopped them all.
        public int Plays(string sound)
        {
            List<AudioObject> list;
            return sounds.Sounds.TryGetValue(sound, out list) ? list.Count : 0;
        }

        public void Dispose()
        {
            GameApp.Instance.MainController = mFlowBefore;
            for (int i = mMade.Count - 1; i >= 0; --i)
                if (mMade[i] != null)
                    Object.DestroyImmediate(mMade[i]);
            // The panels' screens go at the end of a frame.
            EngineHost.RunFrame(0.01f);
        }
    }
}
