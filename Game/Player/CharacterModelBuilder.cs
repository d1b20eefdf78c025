using TarneEngine;

namespace TarneGame
{
    // The player character's preview models. The models come with the player character's build;
    // until then every member answers no model (null) and attaches nothing, and the screens that
    // ask show placeholders instead of throwing.
    public static class CharacterModelBuilder
    {
        // Attaches the equipped item of each of the record's three categories; nothing for a null model.
        public static void ApplyEquipment(GameObject model, CharacterRecord record)
        {
        }

        // A new preview model of class number 1-4 in the variant.
        public static GameObject CreateClassModel(bool variant, int classNumber)
        {
            return null;
        }

        public static GameObject CreateRecordModel(CharacterRecord record, int option)
        {
            return null;
        }

        // The record's class in the variant with its equipment, every transform on the named layer.
        public static GameObject SpawnOnLayer(CharacterRecord record, string layerName, bool flag, int variant)
        {
            return null;
        }

        // The record's selected variant under parent, at local zero facing the camera (yaw 180).
        public static GameObject SpawnPreview(CharacterRecord record, GameObject parent, string layerName, bool flag)
        {
            return null;
        }
    }
}
