using TarneEngine;

namespace TarneGame
{
    // The main screen's panel (flow scene 28): the item shop, where the tutorial's shop lesson is
    // taught. The shop opens over it; once the shop has closed (the close-all button carries the
    // return the main screen's request armed), a shop closed any other way still takes the flow
    // back to the play, so the main screen is never left up with nothing on it.
    public class MainScreenShop : MonoBehaviour
    {
        ItemShopScreen mShop;
        bool mOpened;

        void Start()
        {
            mShop = ItemScreens.OpenShop();
            mOpened = mShop != null;
        }

        void Update()
        {
            if (!mOpened || mShop != null)
                return;
            mOpened = false;
            SceneChangeRequest flow = GameApp.Instance.mainController;
            if (flow != null && flow.Current == GameScreenManager.MainMenuScene && !flow.pending)
                GameScreenManager.Instance.RequestReturnScene();
        }
    }
}
