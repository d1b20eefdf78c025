using System;

namespace TarneEngine
{
    // The engine calls these by name around every OnGUI call.
    public static partial class GUIUtility
    {
        internal static int s_SkinMode;
        internal static int s_BehaviourID;

        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
            s_SkinMode = skinMode;
            s_BehaviourID = instanceID;
            // A null skin selects the default one and makes it current.
            GUI.skin = null;
            if (useGUILayout != 0)
            {
                GUILayoutUtility.SelectCache(instanceID, false);
                GUILayoutUtility.BeginLayout(instanceID);
            }
            GUI.changed = false;
        }

        internal static void EndGUI(int layoutType)
        {
            try
            {
                if (Event.current.type == EventType.Layout)
                {
                    switch (layoutType)
                    {
                        case 1:
                            GUILayoutUtility.DoLayout();
                            break;
                        case 2:
                            GUILayoutUtility.DoScreenLayout();
                            break;
                    }
                }
                GUILayoutUtility.SelectCache(s_BehaviourID, false);
            }
            finally
            {
                Internal_ExitGUI();
            }
        }

        internal static GUISkin GetDefaultSkin()
        {
            return Internal_GetDefaultSkin(s_SkinMode);
        }

        internal static GUISkin Internal_GetDefaultSkin(int skinMode)
        {
            return Internal_LoadSkin(skinMode, typeof(GUISkin)) as GUISkin;
        }
    }
}
