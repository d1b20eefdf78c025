using System.IO;
using TarneEngine;
using TarneKits;
using TarneKits.Widgets;

namespace TarneGame
{
    // The boot level's component: chooses the text language, plays the opening movie, makes sure
    // each persistent manager exists once, and loads the launch level. It can also switch the
    // widget kit's atlas and fonts to a language's variants.
    public class StartupLoader : MonoBehaviour
    {
        const string kLog = "startup: ";
        const int kChinese = 6;

        // (resource folder, name) of the content's atlas and fonts.
        public string[][] atlasVariants;
        public string[][] fontVariants;
        public Object emptyDefault;

        // Manager object names and their prefabs, created in this order. The third is a language
        // variant (ResourceLoader), the others plain resource paths.
        public static readonly string[] ManagerNames = {
            GameLiterals.Managers.RewardReceiver, GameLiterals.Managers.Cloud, GameLiterals.Managers.UiRoot,
            GameLiterals.Managers.OfferWall,
        };
        const int kLocalizedManager = 2;

        public StartupLoader()
        {
            atlasVariants = new[] { Pair(GameLiterals.ResourcePaths.GameAtlas) };
            fontVariants = new[] { Pair(GameLiterals.ResourcePaths.GameFont), Pair(GameLiterals.ResourcePaths.GameFontBold) };
            emptyDefault = null;
        }

        // A resource path as its (folder with its slash, name).
        static string[] Pair(string path)
        {
            int slash = path.LastIndexOf('/') + 1;
            return new[] { path.Substring(0, slash), path.Substring(slash) };
        }

        void Awake()
        {
            SelectTextLanguage();
        }

        void Start()
        {
            RunStartup();
        }

        public static string LanguageFor(SystemLanguage language)
        {
            return (int)language == kChinese ? GameLiterals.Languages.Chinese : GameLiterals.Languages.English;
        }

        public void SelectTextLanguage()
        {
            LocalizationManager.Instance.LoadLanguage(LanguageFor(Application.systemLanguage));
        }

        public void RunStartup()
        {
            FlowLog.Write("boot");
            iPhoneUtils.PlayMovie(GameLiterals.Movies.Opening, Color.black, 0);
            // The managers first: the cloud's manager prefab carries its event listener, and the
            // binding makes a bare manager only when none is there.
            EnsureManagers();
            string folder = Path.Combine(Application.persistentDataPath, GameSettings.Get(GameLiterals.Settings.CloudFolder, "Cloud"));
            iCloudBinding.Configure(folder, GameSettings.Get(GameLiterals.Settings.CloudAvailable, "0") == "1");
            Application.LoadLevel(GameLiterals.Levels.Launch);
        }

        // A manager already present under its name is left alone, so a return to the boot level
        // creates nothing; a missing prefab skips its manager.
        public static void EnsureManagers()
        {
            for (int i = 0; i < ManagerNames.Length; ++i)
            {
                if (GameObject.Find(ManagerNames[i]) != null)
                    continue;
                Object prefab = i == kLocalizedManager
                    ? ResourceLoader.LoadLocalized(GameLiterals.Managers.UiRootFolder, GameLiterals.Managers.UiRootName)
                    : Resources.Load(GameLiterals.Managers.Folder + ManagerNames[i]);
                if (prefab == null)
                {
                    Debug.LogWarning(kLog + "no prefab for " + ManagerNames[i] + ", skipped");
                    continue;
                }
                var instance = Instantiate(prefab) as GameObject;
                if (instance == null)
                    continue;
                instance.name = ManagerNames[i];
                DontDestroyOnLoad(instance);
            }
        }

        // Text language and the atlas and font variants of a device language; any language but
        // Chinese is English.
        public void ApplyLanguage(SystemLanguage language)
        {
            bool chinese = (int)language == kChinese;
            string languageFolder = chinese ? ResourceLoader.VariantA : ResourceLoader.VariantB;
            Debug.Log(kLog + "language folder " + languageFolder);
            LocalizationManager.Instance.LoadLanguage(chinese ? GameLiterals.Languages.Chinese : GameLiterals.Languages.English);
            foreach (string[] pair in atlasVariants)
            {
                UiAtlas reference = LoadAtlas(pair[0] + pair[1]);
                UiAtlas variant = LoadAtlas(VariantPath(pair, languageFolder));
                if (reference != null && variant != null)
                    reference.replacement = variant;
            }
            foreach (string[] pair in fontVariants)
            {
                UiFont reference = LoadFont(pair[0] + pair[1]);
                UiFont variant = LoadFont(VariantPath(pair, languageFolder));
                if (reference != null && variant != null)
                    reference.replacement = variant;
            }
        }

        public static string VariantPath(string[] pair, string languageFolder)
        {
            return pair[0] + languageFolder + "/" + pair[1];
        }

        public static UiAtlas LoadAtlas(string path)
        {
            return Load<UiAtlas>(path, "atlas");
        }

        public static UiFont LoadFont(string path)
        {
            return Load<UiFont>(path, "font");
        }

        static T Load<T>(string path, string what) where T : Component
        {
            var loaded = Resources.Load(path) as GameObject;
            if (loaded == null)
            {
                Debug.LogWarning(kLog + what + " " + path + " not found");
                return null;
            }
            T found = loaded.GetComponent<T>();
            if (found == null)
                Debug.LogWarning(kLog + path + " has no " + what);
            return found;
        }
    }
}
