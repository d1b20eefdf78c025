using TarneEngine;

namespace TarneGame
{
    // Opens the equipment screen and the item shop over the play view (the HUD's "Bag" and
    // "Shop"); each registers itself with the screen manager as it starts. One of each at a time.
    public static class ItemScreens
    {
        // The last ones made: a screen registers itself only at its first frame.
        static EquipmentScreen sEquipment;
        static ItemShopScreen sShop;

        public static EquipmentScreen OpenEquipment()
        {
            if (EquipmentScreen.current != null)
                return EquipmentScreen.current;
            if (sEquipment == null)
                sEquipment = Open<EquipmentScreen>(GameLiterals.ItemScreens.EquipmentPrefab);
            return sEquipment;
        }

        public static ItemShopScreen OpenShop()
        {
            if (ItemShopScreen.Instance != null)
                return ItemShopScreen.Instance;
            if (sShop == null)
                sShop = Open<ItemShopScreen>(GameLiterals.ItemScreens.ShopPrefab);
            return sShop;
        }

        static T Open<T>(string path) where T : Component
        {
            var prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("item screens: no prefab " + path);
                return null;
            }
            var made = (GameObject)Object.Instantiate(prefab);
            FlowLog.Write("screen: " + made.name.Replace("(Clone)", "") + " opened");
            return made.GetComponent<T>();
        }
    }
}
