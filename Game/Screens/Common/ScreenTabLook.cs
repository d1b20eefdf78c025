using System;
using TarneKits.Widgets;

namespace TarneGame
{
    // A tab's sprite and its three sprite names, which the strip copies between looks as a group.
    [Serializable]
    public class ScreenTabLook
    {
        public UiSprite sprite;
        public string normalName;
        public string pressedName;
        public string disabledName;

        public void CopyNamesFrom(ScreenTabLook other)
        {
            normalName = other.normalName;
            pressedName = other.pressedName;
            disabledName = other.disabledName;
        }
    }
}
