using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // A scene controller that only records: installed as the game's main controller for a test,
    // it lists each request taken since the last Take as "scene,enter,exit,keep".
    // The recording controller (a component class of its own, as the engine adds only those).
    // Disabled, so its machine never steps: only the request fields are read.
    public class RecordingSceneController : RecordingController
    {
    }

    public sealed class SceneRecord : IDisposable
    {

        readonly GameObject mObject;
        readonly SceneChangeRequest mBefore;
        readonly RecordingSceneController mController;

        public SceneRecord()
        {
            mBefore = GameApp.Instance.MainController;
            mObject = new GameObject("SceneRecord");
            mController = mObject.AddComponent<RecordingSceneController>();
            mController.enabled = false;
            GameApp.Instance.MainController = mController;
        }

        // The pending request, cleared, or "" when none.
        public string Take()
        {
            if (!mController.pending)
                return "";
            mController.pending = false;
            return mController.nextState + "," + mController.skipEnter + "," + mController.skipExit + "," + mController.keepPrevious;
        }

        public void Dispose()
        {
            GameApp.Instance.MainController = mBefore;
            TarneEngine.Object.DestroyImmediate(mObject);
        }
    }

    // A closable element that counts the close requests it hears.
    public sealed class CountingElement : IClosableElement
    {
        public int requests;
        public Action onRequest;

        public void RequestClose()
        {
            ++requests;
            if (onRequest != null)
                onRequest();
        }
    }

    // Puts the screen switcher back to its state after construction.
    public static class ScreenState
    {
        public static void Reset()
        {
            GameScreenManager screens = GameScreenManager.Instance;
            screens.Notifying = false;
            screens.ClearElements();
            screens.ReturnPending = false;
            screens.ReturnScene = 0;
            screens.InputLocked = false;
            screens.DestroyStatusBar();
            screens.DestroyCloseButton();
            screens.DestroyExtraPanel();
            ScreenTabs.SelectedScreen = 0;
            Time.timeScale = 1f;
        }
    }
}
