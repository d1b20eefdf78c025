using System;
using TarneEngine;

namespace TarneGame.Tests
{
    // A message box of three panels (or `count`; the game's box has seven) built in code, as the
    // scenes carry it.
    public static class MessageBoxRig
    {
        // `dressPanels` adds to the panels before the box wakes over them.
        public static MessageBox Make(Action<MessageBoxPanel[]> dressPanels = null, int count = 3)
        {
            var go = new GameObject("MessageBox");
            go.SetActive(false);
            var panels = new MessageBoxPanel[count];
            for (int i = 0; i < count; ++i)
            {
                var p = new GameObject("Panel" + (i + 1));
                p.transform.parent = go.transform;
                p.AddComponent(typeof(BoxCollider));
                panels[i] = p.AddComponent<MessageBoxPanel>();
            }
            if (dressPanels != null)
                dressPanels(panels);
            MessageBox box = go.AddComponent<MessageBox>();
            box.Panels = panels;
            go.SetActive(true);
            return box;
        }
    }
}
