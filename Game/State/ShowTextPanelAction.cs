namespace TarneGame
{
    // As ShowValuePanelAction, with the localised text of the key as the talk's pages.
    public class ShowTextPanelAction : ShowValuePanelAction
    {
        public string key;

        public override void Reset()
        {
            key = "";
        }

        protected override string PanelText()
        {
            return LocalizationManager.Instance.GetText(key);
        }

        protected override void SetMode()
        {
            NpcTalkScreen.DialogMode = NpcTalkScreen.SmallTalk;
        }
    }
}
