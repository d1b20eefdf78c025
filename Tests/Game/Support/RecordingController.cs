using System;
using System.Collections.Generic;
using TarneGame;

namespace TarneGame.Tests
{
    // A flow controller that records its handler calls; a handler can request a state or throw.
    public class RecordingController : SceneChangeRequest
    {
        public readonly List<string> calls = new List<string>();
        public int requestOnEnter = -1;
        public int throwOnExit = -1;
        public int throwOnUpdate = -1;

        public override void ReleaseData()
        {
        }

        public override void OnStateUpdate(int state)
        {
            calls.Add("update " + state);
            if (state == throwOnUpdate)
                throw new InvalidOperationException("update fault");
        }

        public override void OnStateExit(int state)
        {
            calls.Add("exit " + state);
            if (state == throwOnExit)
                throw new InvalidOperationException("exit fault");
        }

        public override void OnStateEnter(int state)
        {
            calls.Add("enter " + state);
            if (requestOnEnter >= 0)
            {
                int next = requestOnEnter;
                requestOnEnter = -1;
                Request(next);
            }
        }

        public string Take()
        {
            string text = string.Join(", ", calls.ToArray());
            calls.Clear();
            return text;
        }
    }
}

namespace TarneGame.Tests
{
    // A scene controller with no states of its own, for its life-cycle handlers.
    public class BareSceneController : SceneController
    {
        public override void ReleaseData()
        {
        }

        public override void OnStateUpdate(int state)
        {
        }

        public override void OnStateExit(int state)
        {
        }

        public override void OnStateEnter(int state)
        {
        }
    }
}
