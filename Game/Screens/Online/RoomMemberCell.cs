using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One member of a room's detail block: name, level and class icon.
    public class RoomMemberCell : MonoBehaviour
    {
        public UiLabel nameLabel;
        public UiLabel levelLabel;
        public GameObject classIcon;

        public void Set(string memberName, int level, int classId)
        {
            if (nameLabel != null && !string.IsNullOrEmpty(memberName))
                nameLabel.text = memberName;
            if (levelLabel != null)
                levelLabel.text = level.ToString();
            UiSprite icon = classIcon != null ? classIcon.GetComponent<UiSprite>() : null;
            if (icon == null)
                return;
            icon.cachedTransform.localPosition = new Vector3(0f, 0f, -1f);
            icon.spriteName = UserStateHUD.GetPortraitSpriteOfClass(classId);
        }
    }
}
