namespace TarneGame
{
    // The one table of the literals by which the game's code names its content: resource paths,
    // text keys, tags, layers, setting keys and the numbers the game chooses. The content test
    // resolves every entry against the built project, so an entry is added here, never written
    // in place. Hosts, ports and URLs are settings (GameSettings), not literals.
    public static class GameLiterals
    {
        // Resource folders: a resource's path is its folder followed by its name.
        public static class Folders
        {
            // The record-table store's header, archives and materials; a material is named by the
            // decimal text of its slot ("records/0").
            public const string Records = "records/";
            // The language assets, each named after its SystemLanguage value ("texts/English").
            public const string Languages = "texts/";
        }

        // The record-table store's resources in Folders.Records.
        public static class Records
        {
            public const string Header = "header";
            public const string Tables = "tables";
            public const string Blobs = "blobs";
            public const string Layouts = "layouts";
        }

        // The language assets in Folders.Languages: the names of the SystemLanguage values that
        // the start-up chooses between.
        public static class Languages
        {
            public const string English = "English";
            public const string Chinese = "Chinese";
        }

        // Resources at paths of their own.
        public static class ResourcePaths
        {
            public const string Settings = "settings/game";
            // The widget kit's root (UI camera and widget camera), atlas and fonts.
            public const string UiRoot = "Ui/UiRoot";
            public const string GameAtlas = "Ui/GameAtlas";
            public const string GameFont = "Ui/GameFont";
            public const string GameFontBold = "Ui/GameFontBold";
            // The camera and light of the character screens' preview figures.
            public const string PreviewCamera = "Ui/PreviewCamera";
            // The level map window, and the camera that draws its map layer into the window.
            public const string LevelMap = "Ui/LevelMap";
            public const string LevelMapCamera = "Ui/LevelMapCamera";
            // The title's achievements screen.
            public const string AchievementScreen = "Ui/Screens/AchievementScreen";
            public const string CloseAllButton = "Ui/Screens/CloseAllButton";
            // The message box with its seven panels, which MessageBoxBuilder puts on a UI root.
            public const string MessageBox = "Ui/MessageBox";
            // The menus' tab strip: six slots, the back tab and the expanded view.
            public const string ScreenTabs = "Ui/Screens/ScreenTabs";
            // The prefab a OneShotPrefabSpawner puts under its parent.
            public const string OneShotPrefab = "Effects/Effect0";
        }

        // The persistent manager objects the start-up makes, by object name. Each but the UI root is
        // the prefab of that name in Folders.Managers; the UI root is the kit's root prefab in the
        // language's variant folder (ResourceLoader).
        public static class Managers
        {
            public const string Folder = "Managers/";
            public const string RewardReceiver = "DivevuvIrudoda";
            public const string Cloud = "iCloudManager";
            public const string UiRoot = "GameUiRoot";
            public const string OfferWall = "OfferWallPlugin";
            // The kit root's variants: UiRootFolder/<variant>/UiRootName.
            public const string UiRootFolder = "Ui";
            public const string UiRootName = "UiRoot";
        }

        // The launch level's panels: ResourceLoader prefabs of one folder, and what the launch plays.
        public static class Launch
        {
            public const string PanelFolder = "Flow";
            public const string Loading = "Loading";
            public const string Title = "Title";
            public const string Panel18 = "Panel18";
            public const string Panel19 = "Panel19";
            public const string Panel20 = "Panel20";
            public const string Panel39 = "Panel39";
            // The loading screen's clip (its Animation's) and the title music.
            public const string LoadingClip = "loading";
            public const string TitleMusic = "music_title";
            // The loading bar's sprites in the game's atlas; the fill is the white one tinted.
            public const string BarBack = "bar_back";
            public const string BarFill = "white";
        }

        // Levels of the build settings (Game/Content/levels.txt).
        public static class Levels
        {
            public const string Boot = "Boot";
            public const string Launch = "Launch";
        }

        // Fixed path pieces of the web requests.
        public static class Web
        {
            public const string NetworkSuffix = "/networks";
        }

        // Sprite names of the game's screens in their atlas, by table.
        public static class Sprites
        {
            public static readonly string[] QuestTypeIcons = { "quest_main", "quest_side" };
            public static readonly string[] QuestStateIcons = { "quest_open", "quest_active", "quest_done" };
            public static readonly string[] PlayerSlotIcons = { "slot_1", "slot_2", "slot_3", "slot_4" };
            // The lobby's: by host ping below 51 ms, below 101, below 301, the rest; the header's
            // release and pull arrows; the password check box on and off.
            public static readonly string[] SignalSprites = { "signal_1", "signal_2", "signal_3", "signal_4" };
            public static readonly string[] PullArrows = { "arrow_release", "arrow_pull" };
            public static readonly string[] CheckBox = { "check_on", "check_off" };
        }

        // Amounts the game's screens give.
        public static class Rewards
        {
            // The daily rewards of the five days, in Mithril.
            public static readonly int[] Daily = { 5, 10, 15, 20, 30 };
        }

        // The opening movie the engine's stand-in plays.
        public static class Movies
        {
            public const string Opening = "opening.mp4";
        }

        // The widget kit's canvas and layer: the UI camera draws and hits layer 5 only, which no
        // other layer of the game uses.
        public static class Ui
        {
            public const int Layer = 5;
            public const int CanvasWidth = 960;
            public const int CanvasHeight = 640;
            // Seconds after its level starts before the test level's title card shows.
            public const float TitleCardDelay = 1f;
        }

        // The screens' decorations loaded by language: "folder/name" of ResourceLoader.LoadLocalized.
        public static class LocalizedPrefabs
        {
            public const string StatusBar = "Ui/Screens/PlayerStatusBar";
            public const string ExtraPanel = "ExtraPanel/ExtraPanel";
            public const string ExtraPanelAlt = "Ui/Screens/ExtraPanelAlt";
        }

        // The tutorial's prefab (hints, arrows, bubbles, reward pages), loaded by language.
        public static class Tutorial
        {
            public const string PrefabFolder = "Ui/Tutorial";
            public const string PrefabName = "TutorialRoot";
            // The reward pages' three texts and the question, whose placeholder takes the reward.
            public const string PageOne = "tutorial.page1";
            public const string PageTwo = "tutorial.page2";
            public const string PageThree = "tutorial.page3";
            public const string RewardQuestion = "tutorial.rewardQuestion";
            public const string RewardPlaceholder = "{0}";
            // The play view's bubbles.
            public const string MoveText = "tutorial.move";
            public const string LookText = "tutorial.look";
            public const string PressText = "tutorial.press";
            public const string HoldText = "tutorial.hold";
            public const string OpenScreenText = "tutorial.openScreen";
        }

        // The screens' tones (Game/Content/Sounds), played by name through the sound manager.
        public static class Sounds
        {
            public const string ScreenChange = "ui_screen_change";
            public const string MessageBox = "ui_message_box";
            // The options screen's switches and sliders.
            public const string Switch = "ui_switch";
            public const string Slider = "ui_slider";
            // A confirmed plan on the skill tree.
            public const string SkillLearned = "level_up";
        }

        // The screens' names of things that are not content: the main camera's touch blocker, the
        // tab strip's message to its own object, its tabs' message to it and the unloader's log line.
        public const string InputBlocker = "InputBlocker";
        public const string TabsExpandMessage = "OnTabsExpand";
        public const string TabEventMessage = "OnTabEvent";
        public const string UnloadedLine = "assets: released the unused assets";

        // The character screens' fixed texts that are not content: the slot's level prefix and the
        // price markup (a price the player cannot pay in the short colour).
        public const string SlotLevelPrefix = "Lv.";
        public const string PricePrefix = "[ffffff]";
        public const string PriceShortPrefix = "[ff5050]";
        public const string PriceClose = "[-]";
        // A preview model's animated child and the component the creation screen takes off it.
        public const string PreviewAnimatedChild = "Body";
        public const string PreviewRemovedComponent = "CharacterController";
        // The clips of poses 1-7 of the preview models.
        public static readonly string[] PoseClips = { "idle", "walk", "run", "swing", "aim", "fire", "throw" };
        // The resource-name prefixes of the item models of categories 0-2, followed by the index.
        public static readonly string[] ItemModelPrefixes = { "Items/Head", "Items/Body", "Items/Back" };

        // Layers of the content's layer list (Game/Content/layers.json), by name.
        public static class Layers
        {
            // The preview models, drawn by the preview cameras only.
            public const string Preview = "Preview";
            // The level map's picture and markers, drawn by the map window's camera only.
            public const string LevelMap = "LevelMap";
            // The main camera's touch blocker alone: its widget camera receives the layer beside the
            // props', and no physics query of the game asks it.
            public const string TouchBlocker = "TouchBlocker";
        }

        // Portrait sprites of the character classes 1 to 4.
        public static readonly string[] Portraits = { "portrait_warrior", "portrait_ranger", "portrait_mage", "portrait_ring" };

        // The camera controllers' shaders, fade properties and their hidden look-point probe.
        public static class Cameras
        {
            public const string ShaderA = "LevelColor";
            public const string FadeShader = "SceneryFade";
            public const string ShaderB = "LevelColor";
            public const string FadeTextureProperty = "_MainTex";
            public const string FadeColorProperty = "_Color";
            public const string ProbeName = "CameraProbe";
        }

        // The player figure's names, clips, sounds and prefabs.
        public static class Hero
        {
            public const string BodyName = "HeroBody";
            // The child that carries the figure's Animation: the figure itself when it has none.
            public const string ModelRoot = "Model";
            public const string AimRoot = "Root/Spine/AimRoot";
            public const string AimBoneA = "Root/Spine";
            public const string AimBoneB = "Root/Spine/Head";
            public const string RightArm = "Root/Spine/RightArm";
            public const string RightForearm = "Root/Spine/RightArm/RightForearm";
            public const string LeftArm = "Root/Spine/LeftArm";
            public const string LeftForearm = "Root/Spine/LeftArm/LeftForearm";
            public const string MarkerBone = "Root/Marker";
            public const string BodyColliderChild = "BodyCollider";
            public const string WeaponPart = "Weapon";
            public const string MarkerPrefab = "Props/Potion";
            public const string RemoteMarkerPrefab = "Props/Coin";
            public const string ShieldPrefab = "Effects/Effect4";
            public const string SpawnEffect = "Effects/Effect9";
            public const string PickupEffectA = "Effects/Effect7";
            public const string PickupEffectB = "Effects/Effect8";
            // A pick-up named by its id is the scene object of this prefix and the id.
            public const string PickupObjectPrefix = "Pickup";
            // The main camera's child whose overlay the server's vitals clear.
            public const string CameraOverlayChild = "CameraOverlay";
            public const string FootstepSound = "ui_screen_change";
            public const string ReloadSuffix = "reload";
            public const string SpecialClip = "throw";
            // The sweep's clip: the marker state sweeps, and ends, only while it plays.
            public const string MarkerClip = PlayerClips.Sweep;
            // The head marker above a player: its prefab for slot n is the prefix and n + 1.
            public const string HeadMarkerPrefix = "Effects/HeadMarker";
            public const string HeadMarkerName = "HeadMarker";
            public const string HeadMarkerColorProperty = "_Color";
            public const float HeadMarkerHeight = 2.6f;
            // Another player's name over its head, under its head marker, coloured by its slot.
            public const string NameTagPrefab = "Markers/NameTag";
            public const string NameTagName = "NameTag";
            public const float NameTagHeight = 2.2f;
            public const string LoopClipA = "swing";
            public const string LoopClipB = "fire";
            public const string DrawClip = "aim";
            public const string MarkerSound = "ui_screen_change";
            public const string HurtSoundA = "ui_message_box";
            public const string HurtSoundB = "ui_message_box";
            public const string DeathSoundA = "ui_message_box";
            public const string DeathSoundB = "ui_message_box";
            public const string PickupSoundA = "ui_screen_change";
            public const string PickupSoundB = "ui_screen_change";
            public const string PickupSoundC = "ui_message_box";
            public const string CueSound = "ui_screen_change";
            // Skill 1004's two sounds, by body type.
            public const string SkillSoundA = "ui_screen_change";
            public const string SkillSoundB = "ui_message_box";
            // The name a respawn-point object carries to be a versus respawn candidate.
            public const string RespawnPointName = "RespawnPoint";
            public const string HasteSoundA = "ui_screen_change";
            public const string HasteSoundB = "ui_screen_change";
            public const string DownSound = "ui_message_box";
            public const string PoolBreakSound = "ui_message_box";
            // The hit splash above a struck figure and its ground decals, numbered 1 to 3.
            public const string HitSplashPrefab = "Effects/HitSplash";
            public const string HitDecalPrefix = "Effects/HitDecal";
            public const int HitDecalVariants = 3;
            // The team badge's root under the figure, its two prefabs and the instance's name.
            public const string TeamBadgeRoot = "Root/Spine/TeamBadge";
            public static readonly string[] TeamBadgePrefabs = { "Effects/TeamBadge0", "Effects/TeamBadge1" };
            public const string TeamBadgeName = "Badge";
            // The grade tier's insignia on the figure's shoulder mount, one prefab a tier (prefix and
            // tier), and the emblem of its grade above it (prefix and grade), the last of each
            // standing for any higher one.
            public const string GradeMount = "Root/Spine/LeftArm/GradeMount";
            public const string GradeModelPrefix = "Effects/GradeModel";
            public const int GradeModelCount = 6;
            public const string GradeModelName = "GradeModel";
            public const string GradeEmblemPrefix = "Effects/GradeEmblem";
            public const int GradeEmblemCount = 24;
            public const string GradeEmblemName = "GradeEmblem";
            public const float GradeEmblemHeight = 2.6f;
            // The clips of the layer set-up: the six below every other layer, the weapon kinds'
            // suffixes, their three locomotion and four action clips, and the upper body's bone.
            public static readonly string[] BaseLayerClips = {
                AnimationNames.idle, AnimationNames.walk, AnimationNames.run, AnimationNames.getUp, AnimationNames.die, "talk",
            };
            public static readonly string[] WeaponClipSuffixes = {
                "_pistol", "_rifle", "_shotgun", "_launcher", "_heavy", "_melee", "_grenade", "_beam", "_bow",
            };
            public static readonly string[] LocomotionClips = { AnimationNames.idle, AnimationNames.walk, AnimationNames.run };
            public static readonly string[] UpperBodyClips = { AnimationNames.aim, AnimationNames.fire, AnimationNames.reload, AnimationNames.throwClip };
            public const string UpperBodyBone = "Root/Spine";
            // The two clips of one base that mix on the upper body alone.
            public const string MixedClipBase = AnimationNames.hit;
            public static readonly string[] MixedClipSuffixes = { "_upper", "_upper_scope" };
        }

        // The character model builder's paths: folder, job and body names, parts and mounts.
        public static class Models
        {
            public const string Prefix = "Characters/";
            public const string Separator = "/";
            public const string ClassSeparator = "/Class";
            public const string WeaponSuffix = "Armed";
            public const string PlainSuffix = "Plain";
            // By job number and body type number.
            public static readonly string[] JobNames = { "Novice", "Warrior", "Ranger", "Mage", "Ring" };
            public static readonly string[] BodyNames = { "Male", "Female" };
            public const string AnimationPrefix = "Characters/Clips";
            public const string AnimationSeparator = "/";
            public const string FolderF1 = "Characters/ClipsF1/";
            public const string FolderF2 = "Characters/ClipsF2/";
            public const string ItemPrefix = "Weapons/W";
            public const string Skeleton = "Characters/Skeleton";
            public const string GroundMarker = "Characters/GroundMarker";
            // Part i's prefab, the appearance value + 1 inserted.
            public static readonly string[] PartFormats = {
                "Characters/Parts/Head{0}", "Characters/Parts/Torso{0}", "Characters/Parts/Arms{0}", "Characters/Parts/Legs{0}",
                "Characters/Parts/Back{0}",
            };
            public static readonly string[] PartMeshNames = { "Part0", "Part1", "Part2", "Part3" };
            public const string Part4Mount = "Part4Mount";
            public const string Part4Name = "BackPart";
            public static readonly string[] AccessoryMounts = { "Accessory0", "Accessory1", "Accessory2" };
            public static readonly string[] AccessoryPrefixes = {
                "Characters/Accessories/Hat", "Characters/Accessories/Badge", "Characters/Accessories/Belt",
            };
            public const string BaseClipSuffix = "";
            // What every figure plays whatever it carries: other devices' players run by their move
            // direction (PlayerClips.Directions) and go down, get up, take hits and die.
            public static readonly string[] BaseClips = {
                "idle", "walk", "run", "run_forward", "run_back", "run_left", "run_right", "hit", "knockdown", "getup", "die",
            };
            // The newer variant's base: the local hero's states play these whatever he carries (the
            // marker, draw and hold poses are aim; the special weapon throws; the attack clip is
            // fire or swing, the reload clip reload, by his weapon's own prefix, which is empty; in
            // the aiming stance the same behind the stance infix).
            public static readonly string[] KindBaseClips = {
                "idle", "walk", "run", "hit", "knockdown", "getup", "die", "aim", "fire", "reload", "swing", "throw",
                "scope_idle", "scope_run", "scope_fire", "scope_swing",
            };
            // The guns' groups fire while running by the move direction too.
            public static readonly string[][] GroupClips = {
                new[] { "aim", "fire", "reload", "fire_forward", "fire_back", "fire_left", "fire_right" },
                new[] { "aim", "fire", "reload", "fire_forward", "fire_back", "fire_left", "fire_right" },
                new[] { "aim", "fire", "fire_forward", "fire_back", "fire_left", "fire_right" }, new[] { "swing" }, new[] { "throw" },
            };
            // The newer variant's groups, by CharacterModelBuilder.KindGroups' rows.
            public static readonly string[][] KindGroupClips = {
                new[] { "aim", "fire", "fire_forward", "fire_back", "fire_left", "fire_right" },
                new[] { "aim", "fire", "fire_forward", "fire_back", "fire_left", "fire_right" },
                new[] { "aim", "fire", "fire_forward", "fire_back", "fire_left", "fire_right" }, new[] { "reload" }, new[] { "swing" },
                new[] { "throw" },
            };
            // W1-W5.
            public static readonly string[] WeaponClips = { "stance_pistol", "stance_rifle", "stance_launcher", "stance_heavy", "stance_melee" };
            // P1-P7.
            public static readonly string[] ClassWeapons = {
                "Weapons/W5/1", "Weapons/W4/1", "Weapons/W6/1", "Weapons/W1/1", "Weapons/W5/1", "Weapons/W3/1", "Weapons/W2/1",
            };
        }

        // The level context's and the world state's names.
        // The weapons' resources, clips and sounds.
        public static class Weapons
        {
            // The local model is the folder and the drop kind name; a remote one the folder, the
            // kind's code, the separator, the grade and the suffix. The held models are named by
            // two-digit grades: the separator's 0 before a remote grade, written without leading
            // zeros, names them for grades 1-9, all the item table has.
            public const string ModelFolder = "Weapons/Held/";
            public const string RemoteModelFolder = "Weapons/Held/";
            public const string RemoteSeparator = "0";
            public const string RemoteSuffix = "";
            // The item codes of kinds 1-22.
            public static readonly string[] KindCodes = {
                "SM", "AR", "PT", "RV", "SG", "SN", "RL", "AB", "AC", "GL", "LR", "ZB", "LC", "LB", "CB", "MG", "SW", "FL",
                "BL", "SC", "WS", "RB",
            };
            public const string Muzzle = "Muzzle";
            public const string MuzzleB = "MuzzleB";
            public const string MuzzleC = "MuzzleC";
            public const string ReloadClip = "reload";
            // After a weapon's animation-name prefix: the owner's fire clip, and the local hero's second.
            public const string FireSuffix = "fire";
            public const string SecondFireSuffix = "fire_b";
            public const string EmptySound = "Sounds/click";
            public const string FireSound = "Sounds/shot";
            public const string ReloadSound = "Sounds/reload";
            public const string ExplosionSound = "Sounds/explosion";
            // The launcher models' flash colours this property of their materials.
            public const string FlashColorProperty = "_Color";
            public const string HitSound = "Sounds/hit";
            public const string SwingSound = "Sounds/click";
            public const string MuzzleFlashPrefab = "Projectiles/MuzzleFlash";
            public const string RocketPrefab = "Projectiles/WeaponRocket";
            public const string SwingEffect = "Effects/Effect1";
            // By element 2, 3, 4, any other, and the pass-through kind's.
            public static readonly string[] ExplosionEffects = { "Effects/Burst", "Effects/Burst", "Effects/Burst", "Effects/Burst", "Effects/Burst" };
            public const string TintProperty = "_Color";
            // The animation-name prefixes of the owner's clips: none, the clips are shared.
            public const string GunPrefix = "";
            public const string SwordPrefix = "";
            // The sword's four attack clips, each followed by its prefix: the clips its owner plays
            // attacking (standing or running), in the aiming stance, in a combo's swing and as another
            // device's player.
            public static readonly string[] AttackClips = {
                PlayerClips.Attack, PlayerClips.StanceInfix + PlayerClips.Attack, PlayerClips.ComboFirst, PlayerClips.DirectionalAttackRun,
            };
            // The starter weapon's stats 0-14: damage, accuracy, fire interval, reload time, magazine,
            // recoil, -, critical chance and multiplier, -, blast radius, element levels, zoom.
            public static readonly float[] StarterStats = { 15f, 80f, 0.25f, 1.5f, 12f, 10f, 0f, 0.05f, 1.5f, 0f, 0f, 0f, 0f, 0f, 0f };
            // The element tables' content text.
            public const string ElementTables = "weapons/element_tables";
            // The per-kind constants nothing in a weapon's record gives (full-damage range, zone values).
            public const string KindConstants = "weapons/kind_constants";
            public const string RiflePrefix = "";
            public const string ScatterPrefixA = "";
            public const string ScatterPrefixB = "";
            public const string ScatterFireClip = "scatter_fire";
            public const string ScatterFireSound = "Sounds/shot";
            public const string ScatterEmptySound = "Sounds/click";
            public const string ScatterBlastPrefab = "Projectiles/MuzzleFlash";
            // The fan launcher's mount on the owner: it is thrown from the hand that holds the guns.
            public const string ThrowMount = BonePaths.weaponMount;
            public const string LauncherPrefix = "";
            public const string ThrowSound = "Sounds/shot";
            public const string FanProjectilePrefab = "Projectiles/FanArrow";
            public const string BurstProjectilePrefab = "Projectiles/BurstShot";
            public const string BurstFireSound = "Sounds/shot";
            public const string BarrelA = "Muzzle";
            public const string BarrelB = "Barrel2";
            public const string BarrelC = "Barrel3";
            public const string WavePrefab = "Projectiles/Wave";
            public const string WaveSound = "Sounds/click";
            public const string BladeEffect = "Effects/Effect1";
            public const string GrenadeLaunchSound = "Sounds/shot";
            public const string GrenadePrefixA = "";
            public const string GrenadePrefixB = "";
            public const string HandGrenadePrefab = "Projectiles/HandGrenade";
            // The light bow's mount: the left hand draws the string.
            public const string BowMount = BonePaths.leftHand;
            public const string BowPrefix = "";
            public const string CrossbowPrefix = "";
            public const string BowSound = "Sounds/click";
            public const string ArrowPrefab = "Projectiles/Arrow";
            public const string CrossbowBoltPrefab = "Projectiles/CrossbowBolt";
            public const string LaserBoltPrefab = "Projectiles/LaserBolt";
            public const string GunBoltPrefab = "Projectiles/GunBolt";
            // Another player's launches (114) and effects (116) as they are shown here.
            public const string RemoteShotPrefab = "Projectiles/RemoteShot";
            public const string RemoteBlastPrefab = "Projectiles/RemoteBlast";
            public const string RemoteBeamPrefab = "Projectiles/RemoteBeam";
            public const string BoltFlashPrefab = "Projectiles/BoltFlash";
            public const string BoltPoolName = "BoltPool";
            public const string BoltFlashPoolName = "BoltFlashPool";
            public const string LaserPrefix = "";
            public const string MachineGunPrefix = "";
            public const string LaserFireSound = "Sounds/shot";
            // The machine gun's sounds: the folder, the item code, then one of the suffixes.
            public const string GunSoundFolder = "Sounds/";
            public const string SpinUpSuffix = "_spin";
            public const string GunFireSuffix = "_fire";
            public const string SpinClip = "spin";
            public const string ZoneBoltPrefab = "Projectiles/ZoneBolt";
            public const string ZoneEffectPrefab = "Projectiles/ZoneFlash";
            public const string ZoneBoltPoolName = "ZoneBoltPool";
            public const string ZonePrefix = "";
            public const string ZoneFireSound = "Sounds/shot";
            public const string LockoutPrefab = "Projectiles/LaserLockout";
            public const string BeamPrefab = "Projectiles/LaserBeam";
            public const string BeamHumSound = "Sounds/click";
            public const string RefusedSound = "Sounds/click";
            public const string CannonPrefixB = "";
            // The scatter gun's item codes of the pellet rectangles 100 x 70, 130 x 100, 60 x 40,
            // 160 x 120 and 100 x 70.
            public static readonly string[] ScatterCodes = { "SC01", "SC02", "SC03", "SC04", "SC05" };
        }

        public static class LevelKinds
        {
            // Kinds 0, 2, 1 and 3, in the order the level's name is compared.
            public const string Kind0 = "World";
            public const string Kind2 = "Versus1";
            public const string Kind1 = "Area1";
            public const string Kind3 = "Arena";
            // Further levels of kind 1, played as Area1 is: the yard of the mech and the gunner boss,
            // the generated catacomb and the map's wave yard.
            public static readonly string[] MoreKind1 = { "BossYard", "Catacomb", "WaveYard" };
            // The hub: where a new character's play starts, and one whose area has no level.
            public const string FirstLevel = "World";
            public const string StartLevelKey = "start.level";
            public const string Shader = "LevelColor";
            public const string PoolPrefabFolder = "Effects/Effect";
            public const string PoolName = "EffectPool";
            public const string SceneRoot = "SceneRoot";
            public const string GateA = "GateA";
            public const string GateB = "GateB";
            public const string UnitKeyPrefix = "unit";
            // A non-player character's scene object: this followed by its number.
            public const string NpcObjectPrefix = "Npc";
            public const string EnemyNamePrefix = "enemy_";
            public const string EnemyNameSeparator = "_";
            public const string WorldHolder = "WorldState";
        }

        // The scene linker's child-name parts, in lower case: child names are matched lower-cased.
        public static class LinkNames
        {
            public const string FirstEndpoint = "end_a";
            public const string SecondEndpoint = "end_b";
            public const string FirstMember = "member_a";
            public const string SecondMember = "member_b";
        }

        // Tags of the content's tag list (Game/Content/tags.json).
        public static class Tags
        {
            // The root object of every object pool.
            public const string Pool = "ObjectPool";
            // TagNames; "Player" is the engine's own tag.
            public const string Player = "Player";
            public const string Enemy = "Enemy";
            public const string HeroStart = "HeroStart";
            public const string TeamSpawn = "TeamSpawn";
            public const string TeamSpawnB = "TeamSpawnB";
            public const string SpawnRoot = "SpawnRoot";
            // The boss area's objects, whose children come alive when the area is cleared.
            public const string AreaObject = "AreaObject";
            // The objects whose AreaComponent is enabled once the boss area is open.
            public const string AreaComponent = "AreaComponent";
            // Scene objects that rise out of the ground with the mech boss.
            public const string BossRise = "BossRise";
            // Doors between two ends, turned to their side at the level start.
            public const string TwoEnded = "TwoEnded";
            public const string EnemySpawn = "EnemySpawn";
            public const string SpawnGroup = "SpawnGroup";
            public const string RespawnPoint = "RespawnPoint";
            public const string Npc = "Npc";
            public const string Chest = "Chest";
            public const string ExploreItem = "ExploreItem";
            // The objects of explore-item groups, which the world state finds by their block id.
            public const string ExploreGroup = "ExploreGroup";
            public const string Portal = "Portal";
            public const string CapturePoint = "CapturePoint";
            public const string BattleSpawnA = "BattleSpawnA";
            public const string BattleSpawnB = "BattleSpawnB";
            public const string Endpoint = "LinkEndpoint";
            public const string Pair = "LinkPair";
            public const string Group = "LinkGroup";
            public const string Member = "LinkMember";
            public const string Route = "LinkRoute";
            public const string FirstPoint = "LinkFirst";
            public const string SecondPoint = "LinkSecond";
            public const string Start = "LinkStart";
            // The object whose zone list the hero loads at level entry.
            public const string StartZone = "StartZone";
            public const string Path = "LinkPath";
            // The gunners' covers, found in the same order on every client.
            public const string Cover = "Cover";
        }

        // Text keys of the game's own code.
        public static class TextKeys
        {
            // The text the boot echoes once the language is chosen.
            public const string BootText = "level.Area1.title";
            // The HUD's notice of coins walked over, before their amount.
            public const string CurrencyPickup = "item.pickup.currency";
            // A rescue of a downed player: the rescuer's prompt while it runs, and its interruption.
            public const string RescuePrompt = "hud.rescuePrompt";
            public const string RescueInterrupted = "hud.rescueInterrupted";
            // The local notification that invites the player back.
            public const string ReturnReminder = "notify.return";
            // Box 57: the save files failed their check.
            public const string SaveDamaged = "save.damaged";
            // {0}: the damaged characters' names.
            public const string CharacterDamaged = "save.character.damaged";
            // The notice of a hero who carries one weapon only, and of the reward countdown's end.
            public const string OneWeapon = "hero.oneWeapon";
            public const string RewardReady = "hero.rewardReady";
            // The HUD's notice of a level gained, once the tutorial's second group is done.
            public const string LevelUp = "hero.levelUp";
            // The HUD texts of a skill that may not fire now: its cooldown, the level, the hero.
            public const string SkillNotReady = "skill.notReady";
            public const string SkillNotAllowed = "skill.notAllowed";
            public const string SkillBlocked = "skill.blocked";
            // The status bar's level prefix, experience separator and its notice.
            public const string LevelPrefix = "status.levelPrefix";
            public const string ExperienceSeparator = "status.separator";
            // The network's refusals, by box number.
            public const string NetBox14 = "net.box.14";
            public const string NetBox15 = "net.box.15";
            public const string NetBox16 = "net.box.16";
            public const string NetBox17 = "net.box.17";
            public const string NetBox19 = "net.box.19";
            // The co-op lobby, its panels, the statistics lines and the matchmaking panels.
            public const string LobbyConnecting = "lobby.connecting";
            public const string LobbyNoNetwork = "lobby.noNetwork";
            public const string LobbyLoading = "lobby.loading";
            public const string LobbyJoining = "lobby.joining";
            public const string LobbyLevelTooLow = "lobby.levelTooLow";
            public const string LobbyJoinRefused = "lobby.joinRefused";
            public const string LobbyLevelPrefix = "lobby.levelPrefix";
            public const string LobbyMembersSuffix = "lobby.membersSuffix";
            public const string LobbyCreating = "lobby.creating";
            public const string LobbyCreateLevelTooLow = "lobby.createLevelTooLow";
            public const string LobbyRoomCreated = "lobby.roomCreated";
            public const string LobbyBadNumber = "lobby.badNumber";
            public const string LobbyWrongPassword = "lobby.wrongPassword";
            public const string LobbyRewardTitle = "lobby.rewardTitle";
            public const string LobbyRewardCaption = "lobby.rewardCaption";
            public const string LobbyRewardHint = "lobby.rewardHint";
            public const string LobbyRewardPrefix = "lobby.rewardPrefix";
            public const string LobbyRankingReward = "lobby.rankingReward";
            public const string LobbyMatchWait = "lobby.matchWait";
            public const string LobbyStatusConnected = "lobby.status.connected";
            public const string LobbyStatusRefreshed = "lobby.status.refreshed";
            public const string LobbyStatusRefreshing = "lobby.status.refreshing";
            public const string LobbyStatusUpToDate = "lobby.status.upToDate";
            public const string LobbyStatusJoined = "lobby.status.joined";
            // A room's details without a comment or a quest the log knows.
            public const string LobbyNoComment = "lobby.noComment";
            public const string LobbyNoQuest = "lobby.noQuest";

            // The title menu, the options screen and the version page.
            public const string TitleTouchToStart = "title.touchToStart";
            public const string TitlePlay = "title.play";
            public const string TitleOptions = "title.options";
            public const string TitleInfo = "title.info";
            public const string TitleShop = "title.shop";
            public const string TitleAchievements = "title.achievements";
            public const string TitleWelcome = "title.welcome";
            // A reward notice: ScreenTexts.RewardAmount stands for the amount.
            public const string TitleRewardNotice = "title.rewardNotice";
            public const string OptionsTitle = "options.title";
            public const string OptionsFirstTab = "options.tab1";
            public const string OptionsSecondTab = "options.tab2";
            public const string OptionsA = "options.a";
            public const string OptionsB = "options.b";
            public const string OptionsC = "options.c";
            public const string OptionsD = "options.d";
            public const string OptionsE = "options.e";
            public const string OptionsF = "options.f";
            public const string OptionsG = "options.g";
            public const string OptionsBack = "options.back";
            // A tap on a HUD control that cannot act: locked, no skill on it, no summon learned.
            public const string HudLocked = "hud.locked";
            public const string HudNoSkill = "hud.noSkill";
            public const string HudNoSummon = "hud.noSummon";
            public const string HudBagNothing = "hud.bagNothing";
            public const string OptionsOn = "options.on";
            public const string OptionsOff = "options.off";
            public const string OptionsCloudLoad = "options.cloudLoad";
            public const string OptionsCloudRestore = "options.cloudRestore";
            // The cloud boxes by message id.
            public const string CloudRestoreQuestion = "cloud.box.42";
            public const string CloudRestoreWait = "cloud.box.43";
            public const string CloudNoFiles = "cloud.box.44";
            public const string CloudRestoreFailed = "cloud.box.45";
            public const string CloudUnavailable = "cloud.box.53";
            public const string CloudLoadFailed = "cloud.box.54";
            public const string CloudLoaded = "cloud.box.55";
            public const string CloudRestored = "cloud.box.56";
            public const string CloudRestoredNeedsReset = "cloud.box.59";
            public const string CloudRestoreMissing = "cloud.box.60";
            // The version page: ScreenTexts.VersionPlaceholder stands for the version.
            public const string VersionInfo = "version.info";
            public const string VersionClose = "version.close";
            public const string PresenterCaption = "presenter.caption";

            // The character screens: the class names and descriptions by class index 0-3, the
            // delete questions (1, 2), the load failure (58), the create question (2), the name
            // notices (3) and the offer of currency (9).
            public const string ClassName0 = "character.class.0";
            public const string ClassName1 = "character.class.1";
            public const string ClassName2 = "character.class.2";
            public const string ClassName3 = "character.class.3";
            public const string ClassText0 = "character.classText.0";
            public const string ClassText1 = "character.classText.1";
            public const string ClassText2 = "character.classText.2";
            public const string ClassText3 = "character.classText.3";
            public static readonly string[] ClassNames = { ClassName0, ClassName1, ClassName2, ClassName3 };
            public static readonly string[] ClassDescriptions = { ClassText0, ClassText1, ClassText2, ClassText3 };
            public const string DeleteQuestion = "character.delete.ask";
            public const string DeleteConfirm = "character.delete.confirm";
            public const string LoadFailed = "character.loadFailed";
            public const string CreateQuestion = "character.create.ask";
            public const string NameTaken = "character.name.taken";
            public const string NameInvalid = "character.name.invalid";
            public const string NameEmpty = "character.name.empty";
            public const string GetCurrency = "shop.getCurrency";
            // The lottery machines' refusals and the word for a free play.
            public const string LotteryNoMithril = "lottery.noMithril";
            public const string LotteryNoBalance = "lottery.noBalance";
            public const string LotteryFreePlay = "lottery.freePlay";
            // The prompt to follow the game's page after a balance play: ScreenTexts.RewardAmount
            // stands for the credit.
            public const string LotteryLinkPrompt = "lottery.linkPrompt";
            // The prize board's question before a new board: ScreenTexts.RewardAmount for its price.
            public const string BoardNewQuestion = "board.newBoard";
        }

        // Fixed texts of the screens that name no content: placeholders, separators, sprite
        // names of switches, clip and message names, patterns.
        // The lottery machines' weights: the winning card by generated position (twelve each), the
        // tier of a play's point (five, tiers 1-5) and the tiers' points per level and top levels.
        public static class Lottery
        {
            public static readonly int[] MithrilWinWeights = { 160, 160, 160, 160, 140, 140, 30, 30, 10, 6, 3, 1 };
            public static readonly int[] BalanceWinWeights = { 150, 150, 150, 130, 110, 110, 90, 50, 30, 15, 10, 5 };
            public static readonly int[] MithrilTierWeights = { 40, 30, 17, 9, 4 };
            public static readonly int[] BalanceTierWeights = { 0, 70, 30, 0, 0 };
            public static readonly int[] PointsPerLevel = { 3, 3, 3, 3, 3 };
            public static readonly int[] MaxTierLevels = { 1, 3, 6, 12, 20 };
            // The atlas's sprites of a ring light and of a tier's icon, and the blink's sound.
            public const string LightOn = "light_on";
            public const string LightOff = "light_off";
            public const string TierIconOn = "tier_on";
            public const string TierIconOff = "tier_off";
            public const string BlinkSound = Sounds.Switch;
            // The screen's sounds: the lever at the bottom, a paid play, the light's step.
            public const string LeverSound = Sounds.Slider;
            public const string PlaySound = Sounds.ScreenChange;
            public const string TickSound = Sounds.Switch;
            // The tier badges of the balance machine and of the Mithril machine, a bonus card's frame.
            public const string BalanceBadge = "tier_off";
            public const string MithrilBadge = "tier_on";
            public const string BonusFrame = "frame_orange";
            // The lottery scene's captions and hint.
            public const string CloseKey = "lottery.close";
            public const string RerollKey = "lottery.reroll";
            public const string RerollAskKey = "lottery.rerollAsk";
            public const string StopKey = "lottery.stop";
            public const string CollectKey = "lottery.collect";
            public const string NewBoardKey = "board.newBoardButton";
            public const string BoardHintKey = "board.hint";
            public const string LeverHintKey = "lottery.leverHint";
            public const string BoardPayFirstKey = "board.payFirst";
            // The prize board's winning card by stage: stages 0-8 their own, 9 and on the last.
            public static readonly int[][] BoardStageWeights = {
                new[] { 5, 10, 20, 30, 35, 0 }, new[] { 5, 10, 20, 30, 35, 0 }, new[] { 6, 12, 22, 30, 30, 0 },
                new[] { 8, 14, 24, 28, 26, 0 }, new[] { 10, 16, 24, 26, 24, 0 }, new[] { 12, 18, 24, 24, 22, 0 },
                new[] { 14, 20, 24, 22, 20, 0 }, new[] { 16, 20, 24, 22, 18, 0 }, new[] { 18, 22, 22, 20, 18, 0 },
                new[] { 20, 22, 22, 20, 16, 0 },
            };
        }

        // The offers popup's localized prefab, its captions and texts, the promoted games' sprites
        // (title, banner) and trailers, the offer wall's currency text.
        public static class Offers
        {
            public const string Folder = "Ui/Screens";
            public const string Prefab = "OffersPopup";
            public const string MenuPrefab = "GameMenu";
            public const string MoreGamesKey = "offers.moreGames";
            public const string WebKey = "offers.web";
            public const string OfferWallKey = "offers.offerWall";
            public const string SecondOfferWallKey = "offers.offerWall2";
            public const string InstallKey = "offers.install";
            public const string Social1Key = "offers.social1";
            public const string Social2Key = "offers.social2";
            public const string CloseKey = "lottery.close";
            public const string TrailerKey = "offers.trailer";
            public const string VideoQuotaKey = "offers.videoQuota";
            public const string MenuSceneKey = "menu.scene";
            public const string MenuQuitKey = "menu.quit";
            public const string MenuCoopKey = "menu.coop";
            public const string MenuMatchKey = "menu.match";
            public const string OfferWallCurrency = "Mithril";
            public static readonly string[] TitleSprites = { "portrait_warrior", "portrait_mage" };
            public static readonly string[] BannerSprites = { "frame_blue", "frame_purple" };
            // Placeholder movies of the engine's movie stand-in, in the data folder.
            public static readonly string[] Trailers = { "trailer1.mp4", "trailer2.mp4" };
        }

        // The shop panel's localized prefab ("Ui/Screens/<language>/ShopPanel").
        public static class ShopPanel
        {
            public const string Folder = "Ui/Screens";
            public const string Prefab = "ShopPanel";
        }

        public static class ScreenTexts
        {
            public const string RewardAmount = "{amount}";
            // The lottery: a tier's level and maximum, a bonus card, a price no machine names.
            public const string LotteryLevelSeparator = "/";
            public const string LotteryBonusLabel = "BONUS";
            public const string LotteryNoPrice = "-";
            // The message a relay sends when its prefab names none.
            public const string RelayMessage = "OnRelay";
            // The prize board's prices: a free round, the balance's prefix, the Mithril suffix; a
            // card's sprite is the prefix and its label.
            public const string BoardFreePrice = "FREE";
            public const string BoardBalancePrefix = "$";
            public const string BoardMithrilSuffix = " M";
            public const string BoardSpritePrefix = "card_";
            // Between a reward notice and its source's text.
            public const string RewardSeparator = ": ";
            public const string VersionPlaceholder = "{version}";
            // Goes two characters before the version text's end ("12" gives ".12").
            public const string VersionSeparator = ".";
            // The options screen's switch sprites: resting and hovered, then pressed.
            public const string SwitchOn = "switch_on";
            public const string SwitchOnPressed = "switch_on_pressed";
            public const string SwitchOff = "switch_off";
            public const string SwitchOffPressed = "switch_off_pressed";
            // The options screen's tabs: the shown page's, the other.
            public const string ChosenTab = "button_pressed";
            public const string OpenTab = "button_normal";
            public const string PresenterClip = "present";
            public const string PresenterStarted = "presenter: started";
            public const string CountdownMessage = "OnCountdownEnd";
            // What a player name may not hold: white space, markup brackets and file-name characters.
            public const string RefusedNameCharacters = "[\\s\\[\\]\\\\/:*?\"<>|%~]";
            // The HUD queue's text that hides the counter banner.
            public const string BannerHideText = "-";
            public const string PairSeparator = "=";
            public const string PairLineEnd = "\r";
        }

        // The pieces of a bundle's URL: scheme, Application.dataPath, folder, key, extension, so that
        // a bundle is read from Data/Bundles/<key>.tarne3d.
        public static class BundleUrl
        {
            public const string Scheme = "file://";
            public const string Folder = "/Bundles/";
            public const string Extension = ".tarne3d";

            public static string Of(string key)
            {
                return Scheme + TarneEngine.Application.dataPath + Folder + key + Extension;
            }
        }

        // Keys of a level's streamed parts (the bundle registry's kinds 1 to 4): prefix, the level's
        // name in lower case, the kind's infix and the item's name (kind 1's in lower case). Enemy
        // bundles go by BundleNames' full names.
        public static class BundleKeys
        {
            public const string Prefix = "level_";
            public const string PieceInfix = "_piece_";
            public const string PropInfix = "_prop_";
            public const string PreloadInfix = "_preload_";
            public const string EnemyInfix = "_enemy_";

            // Area1's streamed scene parts of kinds 1, 2 and 3, by kind.
            public static readonly string[][] Area1Items = { new[] { "Tower" }, new[] { "Barrels" }, new[] { "Banner" } };

            public static string Of(string level, int kind, string item)
            {
                string infix = kind == 1 ? PieceInfix : kind == 2 ? PropInfix : kind == 3 ? PreloadInfix : EnemyInfix;
                return Prefix + level.ToLowerInvariant() + infix + (kind == 1 ? item.ToLowerInvariant() : item);
            }
        }

        // The input settings' axes the control code reads (Game/Content/Settings/controls.txt):
        // movement, the desktop look (the mouse's movement and the right stick), the mouse's bare
        // movement that drags the menus' views and the zoom wheel.
        public static class Axes
        {
            public const string Horizontal = "Horizontal";
            public const string Vertical = "Vertical";
            public const string LookHorizontal = "Look X";
            public const string LookVertical = "Look Y";
            public const string MouseHorizontal = "Mouse X";
            public const string MouseVertical = "Mouse Y";
            public const string Wheel = "Mouse ScrollWheel";
        }

        // The input settings' buttons of the desktop players (Game/Content/Settings/controls.txt).
        public static class Buttons
        {
            public const string Attack = "Attack";
            public const string Action = "Action";
            public const string Stance = "Stance";
            public const string Reload = "Reload";
            public const string Grenade = "Grenade";
            public const string Sweep = "Sweep";
            // Shows and hides the open skill tree's content.
            public const string Skills = "Skills";
            public const string Weapon1 = "Weapon 1";
            public const string Weapon2 = "Weapon 2";
            public const string Weapon3 = "Weapon 3";
            public const string Weapon4 = "Weapon 4";
            public const string QuickSlot1 = "Quick Slot 1";
            public const string QuickSlot2 = "Quick Slot 2";
            // The screens of GameScreenManager.RequestScreen 0 to 5: the character screens (the
            // HUD's "Menu"), the quests, the gear (the HUD's "Gear"), two screens without a panel
            // of the game yet, and the skill tree (the HUD's "Skills").
            public const string Character = "Character";
            public const string Quests = "Quests";
            public const string Gear = "Gear";
            public const string Screen4 = "Screen 4";
            public const string Screen5 = "Screen 5";
            public const string SkillTree = "Skill Tree";
            // The game menu, or closing the open screen or menu.
            public const string Menu = "Menu";
            // The item screens the HUD's Bag and Shop open.
            public const string Bag = "Bag";
            public const string Shop = "Shop";
            // The HUD skill strip's buttons of the two button skills, the summon and the level map.
            public const string SkillA = "Skill A";
            public const string SkillB = "Skill B";
            public const string Summon = "Summon";
            public const string LevelMap = "Level Map";
            // The HUD control panel's buttons (HudButtonKeys): the retry question, the quest
            // summary, the bag's quick use, the online view hold, the co-operative help, the
            // versus team board and the online leave question.
            public const string Retry = "Retry";
            public const string QuestSummary = "Quest Summary";
            public const string QuickUse = "Quick Use";
            public const string HoldView = "Hold View";
            public const string HelpUp = "Help Up";
            public const string Board = "Board";
            public const string Leave = "Leave";

            // Weapon places 0 to 3.
            public static readonly string[] Weapons = { Weapon1, Weapon2, Weapon3, Weapon4 };
            // In the order the screen buttons are read, with the screen each one requests.
            public static readonly string[] Screens = { Character, Quests, Gear, Screen4, Screen5, SkillTree };
            public static readonly int[] ScreenNumbers = { 0, 1, 2, 4, 5, 3 };
            // The skill tree's screen, whose panel the HUD's Skills opens outside the world's flow.
            public const int SkillTreeScreen = 3;
            // The gear's screen, which is the bag's equipment screen, outside the world's flow too.
            public const int GearScreen = 2;
        }

        // Keys of the settings asset (GameSettings.Get).
        public static class Settings
        {
            // The game server's host; the loopback address unless the environment says otherwise.
            public const string ServerHost = "server.host";
            // The page the lottery's link prompt opens.
            public const string ExternalUrl = "url.external";
            // The maker's web page and the two social pages the offers popup opens.
            public const string WebUrl = "url.web";
            public const string Social1Url = "url.social1";
            public const string Social2Url = "url.social2";
            // "1" makes the cloud documents available; the game's own value is "0".
            public const string CloudAvailable = "cloud.available";
            // The cloud documents' stand-in folder, under the documents folder.
            public const string CloudFolder = "cloud.folder";
            // The login server, "host:port"; the login reply names the game server to go on to.
            public const string NetLogin = "net.login";
            // The host that replaces the login reply's with result 11 (only its port is used).
            public const string NetResult11Host = "net.result11Host";
            // The host of the asynchronous transport's connections.
            public const string NetAsyncHost = "net.asyncHost";
            // The robots' endpoint, "host:port".
            public const string NetRobot = "net.robot";
            // The game's web service, "host:port".
            public const string NetWeb = "net.web";
            // The largest payload a frame may carry, both ways, in bytes.
            public const string NetMaxPayload = "net.maxPayload";
            // The asynchronous socket's keep-alive: on (1 or 0), idle ms, interval ms.
            public const string NetKeepAlive = "net.keepAlive";
            // The level in which the game's dispatch stops at an in-game reply, and the driver's.
            public const string NetQuietLevel = "net.quietLevel";
            public const string NetQuietLevelFor = "net.quietLevelFor";
            // The login texts: the user prefix off the phone, the fixed text of the login and
            // the game login's text when no platform player is signed in.
            public const string NetLoginUserPrefix = "net.loginUserPrefix";
            public const string NetLoginText = "net.loginText";
            public const string NetGameLoginText = "net.gameLoginText";
            // The notification report's fixed texts: the app, its shown name, the kind and the tail.
            public const string NetNotifyApp = "net.notifyApp";
            public const string NetNotifyName = "net.notifyName";
            public const string NetNotifyKind = "net.notifyKind";
            public const string NetNotifyTail = "net.notifyTail";
            // "1": the demo visits the game server once the title menu opens (scripts/play sets it).
            public const string DemoOnline = "demo.online";
            // "1": the demo walks the hero from the World hub through its portal, offline.
            public const string DemoPortal = "demo.portal";
            // "1": the demo walks the hero from the World hub up to its NPC, offline.
            public const string DemoNpc = "demo.npc";
            // "1": the demo walks the hero from the World hub up to its scout for her errands, and on to
            // the warden to do them, offline.
            public const string DemoQuestLog = "demo.questlog";
            // "1": the demo walks the hero from the World hub up to its map stone, and through the
            // gate once the map chose a stage, offline.
            public const string DemoMap = "demo.map";
            // "1": on the map stone's map the demo starts the Boss Yard, a battle-map stage, through
            // the level action dialog, offline (beside demo.map).
            public const string DemoStage = "demo.stage";
            // "1": in the World hub the demo makes a co-op room first, so that the map stone's map and
            // the gate (demo.map) are played online: the gate asks the server for the move.
            public const string DemoGateNet = "demo.gatenet";
            // "1": the demo walks the hero from the World hub's start up to its lottery prop, offline.
            public const string DemoLottery = "demo.lottery";
            public const string DemoMithril = "demo.mithril";
            public const string DemoTiers = "demo.tiers";
            // "1": the demo walks the hero along the World hub's south props and taps each, offline.
            public const string DemoProps = "demo.props";
            // "1": the demo takes the relic quest at Area1's NPC and walks the hero into its spots, offline.
            public const string DemoExplore = "demo.explore";
            // "1": the demo takes the hub scout's search quest, searches its spots in Area1 by the
            // HUD's Use and hands the find in at the scout, offline.
            public const string DemoSearch = "demo.search";
            // "1": in Area1 the demo sweeps once at a near foe, and answers the continue panel once felled, offline.
            public const string DemoDefeat = "demo.defeat";
            // "1": in Area1 the demo's summons leg places the ranged, support and trap summons by
            // the HUD's skill buttons, once the skill tree's taps have learned them, offline.
            public const string DemoSummons = "demo.summons";
            // "1": the demo's co-op leg makes and starts a room in the first level (scripts/play's co-op pass).
            public const string DemoCoop = "demo.coop";
            // "1": in the co-op leg the hero then walks into the first level's kinds' corner, whose
            // enemies the server's demo peer decides for, and watches their actions arrive.
            public const string DemoCoopKinds = "demo.coop.kinds";
            // "1": the co-op leg's room is made in the Arena, whose waves then run online, and the
            // leg ends once the server's word on the first wave's first enemy came.
            public const string DemoCoopArena = "demo.coop.arena";
            // "1": the co-op leg's room is made on the map's wave stage, whose waves run online;
            // the online HUD's Leave answered yes there begins the next wave.
            public const string DemoCoopStage = "demo.coop.stage";
            // "1": past the waves' word the co-op waves leg watches the demo peer take each kind of
            // weapon in hand and fire it (the server's demo-arms), until each kind's shot showed.
            public const string DemoCoopArms = "demo.coop.arms";
            // "1": last the co-op waves leg gives the battle up and starts it again by the pop-up's
            // Again, still in the room: the demo peer is placed anew and follows her.
            public const string DemoCoopAgain = "demo.coop.again";
            // "1": once the demo peer stands beside her, the co-op leg walks the hero into the first
            // level's boss encounter, which the server begins, and the bruiser fights them both.
            public const string DemoCoopBoss = "demo.coop.boss";
            // "1": once the demo peer stands beside her, the co-op leg waits for the server to close
            // her connection (its demo-drop) and answers the connection-lost box.
            public const string DemoCoopDrop = "demo.coop.drop";
            // "1": once the demo peer stands beside her, the co-op leg walks the veteran into the
            // first level's outpost and out again past its foes' leash: her client decides for them.
            public const string DemoCoopHome = "demo.coop.home";
            // "1": the demo's join leg joins the first room of the lobby's list, another player's,
            // and plays it once its leader starts (scripts/play's join pass).
            public const string DemoJoin = "demo.join";
            public const string DemoLobby = "demo.lobby";
            // "1": the demo's party match leg makes a co-op room, declines its peer's level
            // invitation and starts the party's match (scripts/play's partymatch pass).
            public const string DemoPartyMatch = "demo.partymatch";
            // "1": the demo's link-loss leg meets two rooms whose game connections the server drops,
            // then a refused login (scripts/play's linkloss pass).
            public const string DemoLinkLoss = "demo.linkloss";
            // "1": the demo's rescue leg makes a co-op room in the first level, where the hero is
            // rescued by the server's demo peer and rescues it (scripts/play's rescue pass).
            public const string DemoRescue = "demo.rescue";
            // "1": the rescue leg's onlooker pass: two demo peers in the room, one rescuing the other
            // before the hero (scripts/play's onlooker pass).
            public const string DemoOnlooker = "demo.onlooker";
            // "1": in the versus leg the demo tells the hero's fall, respawn countdown and return
            // (scripts/play's respawn pass).
            public const string DemoRespawn = "demo.respawn";
            // "1": the demo's versus leg queues for a match from the first level (scripts/play's versus and team passes).
            public const string DemoVersus = "demo.versus";
            public const string DemoVersusSummon = "demo.versus.summon";
            // "1": the versus leg's hero learns the trap and its burst, and lays two in the match.
            public const string DemoVersusTrap = "demo.versus.trap";
            // "1": the demo's battle legs play a veteran: the hero earns her levels once a level is ready.
            public const string DemoVeteran = "demo.veteran";
            // "1": the demo's battle legs turn the hero to the nearest enemy and walk her up to it.
            public const string DemoBattle = "demo.battle";
            // "1": the demo's bosses leg walks the hero from the hub into the boss yard, fights its
            // two bosses and walks her back out through its portal, offline.
            public const string DemoBosses = "demo.bosses";
            // "1": the boss leg learns the mender and keeps Area1's bruiser at range until it has
            // leapt, charged and fired a whole salvo, then fights it down, offline.
            public const string DemoBoss = "demo.boss";
            // "1": the demo's catacomb leg walks the hero from the hub into the generated level,
            // through its segments' rooms to the way out at the chain's end, offline.
            public const string DemoCatacomb = "demo.catacomb";
            // "1": once the waves leg's battle is won, the hero walks back into the Arena and gives
            // the next battle up at its prompt, offline.
            public const string DemoGiveUp = "demo.giveup";
            // "1": the enemies leg walks out of Area1's spawn area until it releases its enemies and
            // back in.
            public const string DemoReentry = "demo.reentry";
            // "1": the chest leg walks up to a drop, takes it at the pickup prompt, then walks over
            // the other drops.
            public const string DemoPickups = "demo.pickups";
            // "1": the home leg learns Searing Rounds, draws Area1's outpost foes out past their
            // leash and walks away, so that they go home.
            public const string DemoHome = "demo.home";
            // "1": the cloud leg opens the title's options and reads the saves again, then restores the
            // newest cloud copy over them.
            public const string DemoCloud = "demo.cloud";
            // "1": the revive leg walks from the World hub into the Arena's portal match, is felled
            // there and plays the lost battle again, which brings the hero back on her feet.
            public const string DemoRevive = "demo.revive";
            // "1": the demo's skills leg learns the triggered skills in the skill tree and fights
            // Area1's foes until each has fired.
            public const string DemoSkills = "demo.skills";
            // "1": the demo's items leg brings the first backpack weapon to the backpack's front.
            public const string DemoEquip = "demo.equip";
            // "1": the demo's newcomer leg plays a new character's tutorial hints by their touches.
            public const string DemoNewcomer = "demo.newcomer";
            // "1": the demo's bag leg buys potions in Area1, drinks one from the bag, throws the
            // other away and walks over it, then buys one more into the full bag, offline.
            public const string DemoBag = "demo.bag";
            // "1": the demo's keys leg tells what each of its keys and mouse buttons did in Area1, offline.
            public const string DemoKeys = "demo.keys";
            // "1": the demo's board mouse leg opens the World hub's prize board by the desktop's
            // action key and points the mouse at its new board button, offline.
            public const string DemoBoardMouse = "demo.boardmouse";
            // "1": the demo's scroll legs drag, press and turn the equipment screen's stat list, its
            // scroll bar and its preview in Area1, offline.
            public const string DemoScroll = "demo.scroll";
            // "1": the demo's steps take their turns in one run (scripts/play's main demo): the errand,
            // the Arena's battle, then the co-op room.
            public const string DemoTour = "demo.tour";
        }

        // Keys that the shipped settings leave unset, so that they are off until the environment
        // sets them; the settings asset names each in a comment line.
        public static class OffSettings
        {
            // The format of the notification registration's URL.
            public const string NetNotifyUrl = "net.notifyUrl";
            // The loopback server's control port, "host:port"; tests and the debug tools only.
            public const string NetControl = "net.control";
            // The offer wall's application id and currency handler; empty starts nothing useful.
            public const string OfferWallAppId = "offerwall.appId";
            public const string OfferWallHandler = "offerwall.handler";
            // The web services' addresses and the installation report's identifiers; an empty one
            // skips its request.
            public const string StatusUrl = "web.statusUrl";
            public const string NetworkUrl = "web.networkUrl";
            public const string StatsUrl = "web.statsUrl";
            public const string QueryUrl = "web.queryUrl";
            public const string RegisterUrl = "web.registerUrl";
            public const string LimitUrl = "web.limitUrl";
            public const string AppId = "web.appId";
            public const string AccessKey = "web.accessKey";
            // The pages the screens open; empty opens nothing.
            public const string WebLink1 = "web.link1";
            public const string WebLink2 = "web.link2";
            public const string WebLink3 = "web.link3";
            public const string WebLink4 = "web.link4";
            // The store pages of the two cross-promoted games; empty opens nothing.
            public const string StoreFirst = "ads.storeFirst";
            public const string StoreSecond = "ads.storeSecond";
            // The reward server's base address and the signature's framing; any empty turns the
            // check off.
            public const string RewardBaseUrl = "reward.baseUrl";
            public const string RewardFrameBefore = "reward.frameBefore";
            public const string RewardFrameAfter = "reward.frameAfter";
        }

        // The scene effects' shader property names (the game's shaders), the scene fader's object
        // name and the level the splash screen leads to.
        public static class SceneEffects
        {
            public const string ColorProperty = "_Color";
            public const string TextureProperty = "_MainTex";
            public const string FaderName = "ScreenFader";
            public const string SplashLevel = "World";
            // The strike spawner's two effects, the bolts and missiles with their impact, and the
            // scene objects the emitters aim between.
            public const string StrikeEffectA = "Effects/Effect3";
            public const string StrikeEffectB = "Effects/Effect4";
            public const string BoltPrefab = "Projectiles/Bolt";
            public const string MissilePrefab = "Projectiles/Rocket";
            public const string ImpactEffect = "Effects/Effect10";
            public const string BoltStartB = "BoltStartB";
            public const string BoltEndB = "BoltEndB";
            public const string MissileLaunch = "MissileLaunch";
            public const string MissileAim = "MissileAim";
            // The companion model's clips: one per movement mode of its owner's controller (forward,
            // back, left, right), and the idle one.
            public static readonly string[] CompanionMoveClips = { "walk", "walk_back", "walk_left", "walk_right" };
            public const string CompanionIdleClip = "idle";
        }

        // The heads-up display's content and texts: its prefab, the versus extra, the floating
        // labels, the markup and the fixed words, the help-line and question keys.
        public static class Hud
        {
            public const string RootName = "Hud";
            // Where a notice of a control that cannot act names it.
            public const string NamePlaceholder = "{0}";
            // The versus section's copy: "folder/name" of ResourceLoader.LoadLocalized.
            public const string VersusFolder = "Ui/Hud";
            public const string VersusName = "VersusSection";
            public const string VersusCopyName = "VersusSection";
            // The pickup prompt's detail popup.
            public const string ItemDetailFolder = "Ui/Hud";
            public const string ItemDetailName = "ItemDetail";
            public const string LabelFolder = "Ui/Hud";
            public const string PrimaryLabel = "FloatingLabel";
            public const string SecondaryLabel = "FloatingValue";
            public const string SubPanelMessage = "OnSubPanel";
            public const string GaugeFullMessage = "OnGaugeFull";
            public const string AssistDoneMessage = "ReportAssistDone";
            public const string ControlMessage = "OnControl";
            // The banner hides itself on exactly this text.
            public const string HideBanner = "[hide]";
            public const string TeamColourA = "[4fa3ff]";
            public const string TeamColourB = "[ff5a4f]";
            public const string ColourEnd = "[-]";
            public const string NameSeparator = " ";
            public const string NoticeOpen = "[ffe070]";
            public const string ItemSeparator = " ";
            public const string CountMarker = "{n}";
            public const string BuffPrefix = "";
            // A buff's icon in the items' atlas: this prefix and the buff's id.
            public const string BuffIconPrefix = "buff_";
            public const string LevelPrefix = "Lv.";
            public const string LevelSuffix = "";
            public const string TargetPrefix = "Lv.";
            public const string NoTargetName = "-";
            public const string EquipmentPrefix = "";
            public const string EquipmentSeparator = "/";
            public const string EquipmentSuffix = "";
            public const string StatusPrefix = "";
            public const string StatusActive = "OK";
            public const string StatusSuffix = "";
            public const string LockedSlot = "lock";
            public const string EmptySlot = "slot_empty";
            // An item's icon in the items' atlas is this prefix and its model code; a weapon
            // kind's mark in the HUD's atlas is the other and the kind's number.
            public const string ItemIconPrefix = "icon_";
            public const string KindMarkPrefix = "kind_";
            public const string PotionIcon = "item_potion";
            // The floating labels' captions and colours by entry kind (2, 3, 4, the rest).
            public const string CaptionKey = "hud.caption";
            public const string CaptionSeparator = " ";
            public const string ValuePrefix = "+";
            public const string ValueSuffix = "";
            public const string FixedText = "!";
            public static readonly string[] KindColours = { "[ffffff]", "[ff4040]", "[40ff60]", "[ffd040]" };
            public const string DefeatText = "-";
            public const string LeaveQuestionKey = "hud.leaveQuestion";
            public const string UserNoticeKey = "hud.userNotice";
            public const string UserPairKey = "hud.userPair";
            public const string UserCountKey = "hud.userCount";
            public const string FixedNoticeKey = "hud.fixedNotice";
            public const string CountNoticeKey = "hud.countNotice";
            // An item notice: the item's name, its text and the count after this prefix.
            public const string ItemNoticeKey = "hud.itemNotice";
            public const string ItemCountPrefix = " x";
            // The kill feed's lines of a versus match: a kill, a streak ({n} its length), a special kill.
            public const string KillKey = "hud.kill";
            public const string StreakKey = "hud.streak";
            public const string SpecialKillKey = "hud.specialKill";
            public const string HelpStemCoop = "hud.helpCoop";
            public const string HelpStem = "hud.help";
            public const int HelpLinesCoop = 5;
            public const int HelpLines = 6;
            public const string ScreenSound = "ui_screen_change";
            public const string StageSound = "ui_screen_change";
            public const string GaugeSound = "ui_screen_change";
        }

        // The heads-up widgets' content: the frame prefabs ("Frame/<variant>/Frame<kind>"), the
        // effect library's prefabs.
        public static class HudWidgets
        {
            public const string FramePrefab = "Frame";
            // The loading-tip panel's ready clip.
            public const string TipReadyClip = "tip_ready";
            // The retry prompt's questions, notices and the paid question's price placeholder.
            public const string RetryFreeKey = "hud.retryFree";
            public const string RetryPaidKey = "hud.retryPaid";
            public const string RetryShortKey = "hud.retryShort";
            public const string RetryRefusedKey = "hud.retryRefused";
            public const string DefeatContinueKey = "hud.defeatContinue";
            public const string DefeatCheckpointKey = "hud.defeatCheckpoint";
            public const string PricePlaceholder = "{price}";
            // The status panel's energy segment sprites: the prefix and 0-4.
            public const string EnergySegment = "energy_";
            // The notice of a fallen party member.
            public const string MemberDownKey = "hud.memberDown";
            // The menu model's child and clip that the real-time animator plays.
            public const string AnimatedModelName = "Hero";
            public const string AnimatedModelClip = "idle";
            // The weapon class whose scope view the screen-fit scaler shows.
            public const string ScopedWeaponType = "LaserCannon";
            // The effect library's prefabs by kind (0-8).
            public const string EffectLevelUp = "Effects/Library/LevelUp";
            public const string EffectQuestUpdate = "Effects/Library/QuestUpdate";
            public const string EffectPoolBreak = "Effects/Library/PoolBreak";
            public const string EffectShieldHit = "Effects/Library/ShieldHit";
            public const string EffectBreak = "Effects/Library/Break";
            public const string EffectHeal = "Effects/Library/Heal";
            public const string EffectCameraMarker = "Effects/Library/CameraMarker";
            public const string EffectPlayerHeal = "Effects/Library/PlayerHeal";
            public const string EffectStatus = "Effects/Library/Status";
            public static readonly string[] EffectPaths =
            {
                EffectLevelUp, EffectQuestUpdate, EffectPoolBreak, EffectShieldHit, EffectBreak, EffectHeal, EffectCameraMarker,
                EffectPlayerHeal, EffectStatus,
            };
        }

        // The world scene controller's panels by id ("folder/name" of ResourceLoader.LoadLocalized;
        // empty: not built yet), its interface root and screen host, and its texts.
        public static class WorldScene
        {
            public const int PanelCount = 39;
            public static readonly string[] Panels = PanelPaths();

            // Only the panels built so far have a path.
            static string[] PanelPaths()
            {
                var paths = new string[PanelCount];
                // The options, as the title shows them: the game menu's Scenes opens them over the play.
                paths[19] = "Flow/Panel19";
                paths[17] = "Flow/Panel17";
                paths[21] = "Flow/Panel21";
                // Screen 1, the quests: the HUD's Log and the screen key ask for it.
                paths[25] = "Flow/Panel25";
                paths[27] = "Flow/Panel27";
                paths[28] = "Flow/Panel28";
                paths[29] = "Flow/Panel29";
                paths[34] = "Flow/Panel34";
                paths[35] = "Flow/Panel35";
                paths[36] = "Flow/Panel36";
                return paths;
            }
            public const string MainPanel = "";
            // A plain resource: the heads-up display has no language variant.
            public const string HudPanel = "Ui/Hud";
            public const string InterfaceRoot = "Ui/WorldInterfaceRoot";
            public const string InterfaceRootName = "WorldInterfaceRoot";
            public const string ScreenHost = "Ui/WorldScreenHost";
            public const string ConnectionLostKey = "world.connectionLost";
            public const string CountMessageKey = "world.countMessage";
            // Replaced by the number in the count message.
            public const string CountMarker = "{n}";
            public const string PortalPromptKey = "world.portalPrompt";
            public const string BattlePromptKey = "world.battlePrompt";
        }

        // The quests screen's title and the text it shows while the log is empty.
        public static class QuestsScreen
        {
            public const string TitleKey = "quests.title";
            public const string EmptyKey = "quests.none";
        }

        // The world map: the text between an area entry's index and its name (the grid orders
        // by it), and the resource folder of the stages' mini-map pictures.
        public static class WorldMap
        {
            public const string EntryNameSeparator = "_";
            public const string MiniMapFolder = "Ui/MiniMaps/";
            public const string TitleKey = "worldmap.title";
            public const string GoKey = "worldmap.go";
            public const string CloseKey = "worldmap.close";
        }

        // The level map window's legend.
        public static class LevelMap
        {
            public const string OwnKey = "levelmap.own";
            public const string QuestKey = "levelmap.quest";
            public const string PortalKey = "levelmap.portal";
            public const string NpcKey = "levelmap.npc";
        }

        // The level action dialog's texts.
        public static class LevelAction
        {
            public const string TitleKey = "levelaction.title";
            public const string AloneKey = "levelaction.alone";
            public const string PartyKey = "levelaction.party";
            public const string ConfirmKey = "levelaction.confirm";
            public const string CancelKey = "levelaction.cancel";
        }

        // The widget kit's materials that closing a screen leaves loaded: the atlas and the fonts.
        public static class Disposal
        {
            public static readonly string[] KeptMaterials = { "GameAtlas", "GameFont", "GameFontBold" };
        }

        // The generated levels' object names, tag, tile prefabs ("Tiles/Tile0" to "Tiles/Tile8",
        // made by the content tools) and log prefix.
        public static class Segments
        {
            public const string SegmentPrefix = "Segment";
            public const string RoomPrefix = "Room";
            public const string TilePrefix = "Tile";
            public const string TileSeparator = "_";
            public const string StartMarker = "SegmentStart";
            public const string Tag = "Segment";
            public const string TilePath = "Tiles/Tile";
            public const string Log = "segments: ";
            // The generated level's ways back to the World: one set at the hero's start, one in the
            // far room of the chain's last segment.
            public const string ReturnPortal = "WorldPortal";
            public const string EndPortal = "EndPortal";
            // The levels laid out at their start instead of in a scene editor.
            public static readonly string[] GeneratedLevels = { "Catacomb" };
        }

        // The player control's literals: the gesture relay's messages, the desktop buttons of the
        // input settings, the HUD's crosshair and the log texts.
        public static class Control
        {
            public const string PressMessage = "OnTouchPress";
            public const string ReleaseMessage = "OnTouchRelease";
            public const string DragMessage = "OnTouchDrag";
            public const string PointMessage = "OnTouchPoint";
            public const string ZoomMessage = "OnTouchZoom";
            public const string StartLog = "control: attack zone at ";
            public const string NoRadiusLog = "control: the stick layout has no radius yet: ";
            public const string NoScreenLog = "control: the game has no panel for screen ";
            // Under the HUD root.
            public const string CrosshairPath = "Crosshair";
        }

        // The player states' clips (the clip map's names): the weapon prefix, the stance infix in the
        // aiming stance (the local hero only), then a suffix; other players' run clips name their
        // move direction.
        public static class PlayerClips
        {
            public const string StanceInfix = "scope_";
            public const string Idle = "idle";
            public const string Run = "run";
            public const string Attack = "fire";
            public const string AttackRun = "fire";
            public const string ComboFirst = "swing";
            public const string ComboSecond = "swing";
            public const string ComboThird = "swing";
            public const string Reload = "reload";
            public const string Sweep = "swing";
            public const string Throw = "throw";
            public const string HoldPose = "aim";
            public const string WeaponStow = "aim";
            public const string WeaponDraw = "aim";
            public const string KnockedDownIdle = "knockdown";
            public const string Defeated = "die";
            public const string DirectionalRun = "run";
            public const string DirectionalAttackRun = "fire";
            public const string DirectionSeparator = "_";
            // By MoveDirection: forward, back, left, right.
            public static readonly string[] Directions = { "forward", "back", "left", "right" };
            public const string SweepHitSound = "ui_message_box";
            public const string ReviveSound = "ui_screen_change";
        }

        // The enemies' ordnance: the explosion's effect and sounds, the patch's sound, the fused
        // shell's three warnings.
        public static class Ordnance
        {
            public const string ExplosionPrefab = "Effects/Burst";
            public const string ExplosionSound = "Sounds/explosion";
            public const string HazardSound = "Sounds/hit";
            public static readonly string[] WarningSounds = { "Sounds/click", "Sounds/reload", "Sounds/hit" };
        }

        // The wave battles: the manager's object, the leftover tag, the HUD texts and the reward
        // pop-up; the reward tables by the number of other co-op players.
        public static class Waves
        {
            public const string ManagerName = "BattleWaveManager";
            // Objects a wave leaves behind, cleared before the next.
            public const string LeftoverTag = "BattleLeftover";
            public const string DuplicateMarker = "a second spawn marker named ";
            public const string DuplicateSpecialMarker = "a second special spawn marker named ";
            public const string CountdownKey = "waves.countdown";
            public const string BannerKey = "waves.banner";
            public const string RemainingKey = "waves.remaining";
            public const string RefillKey = "waves.refill";
            // Replaced by the wave number in the banner and by the percentage in the refill text.
            public const string Marker = "{n}";
            public const string PercentSuffix = "%";
            public const string PopupFolder = "Ui";
            public const string PopupName = "WaveRewardPopup";
            public const string DropObjectName = "BattleDrop";
            public static readonly int[] GoldRewards = { 400, 320, 280, 240 };
            public static readonly int[] ExperienceRewards = { 600, 500, 450, 400 };
            public static readonly int[] MithrilRewards = { 10, 8, 7, 6 };
        }

        // The equipment and item shop screens: text keys ("itemscreen."), resources ("Effects/",
        // "Ui/"), and the sprite names, child names and markup their code matches.
        public static class ItemScreens
        {
            // The equipment screen's unlock boxes and the place slots' three refusals.
            public const string BalanceShort = "itemscreen.balanceShort";
            public const string MithrilShort = "itemscreen.mithrilShort";
            // The restock's question, its price at HudWidgets.PricePlaceholder.
            public const string RestockAsk = "itemscreen.restockAsk";
            public const string WrongPlace = "itemscreen.wrongPlace";
            public const string LevelTooLow = "itemscreen.levelTooLow";
            public const string DuplicateChip = "itemscreen.duplicateChip";
            public const string BagFull = "itemscreen.bagFull";
            public const string ChooseToBuy = "itemscreen.chooseToBuy";
            public const string ChooseToSell = "itemscreen.chooseToSell";
            public const string BagFullNotice = "itemscreen.bagFullNotice";
            public const string BuyDuplicate = "itemscreen.buyDuplicate";
            public const string DiscardAsk = "itemscreen.discardAsk";
            // The detail popup of an item a finger is held on (Prefabs/Ui/<language>/).
            public const string DetailPopupFolder = "Ui";
            public const string DetailPopup = "ItemDetailPopup";
            public const string BalanceIcon = "currency_gold";
            public const string MithrilIcon = "currency_mithril";
            public const string LockIconChild = "Lock";
            public const string PreviewName = "EquipPreview";
            public const string PreviewFigureChild = "Figure";
            // The child whose scale sizes a slot's quality effect, and the two effects.
            public const string EffectScaleChild = "Frame";
            public const string QualityFourEffect = "Effects/QualityFour";
            public const string QualityFiveEffect = "Effects/QualityFive";
            // The slots' tones of an item taken, put down and refused (Game/Content/Sounds.tsv).
            public const string GrabTone = "Sounds/click1";
            public const string PlaceTone = "Sounds/click2";
            public const string ErrorTone = "Sounds/hit";
            public const string EquipmentPrefab = "Ui/Screens/EquipmentScreen";
            public const string ShopPrefab = "Ui/Screens/ItemShopScreen";
            // The buttons the tutorial leaves touchable on its way to the shop's pages: the page
            // buttons of the armoury (page 1) and of the buy-back list (page 3).
            public const string TutorialPageButton = "Page1";
            public const string TutorialSecondPageButton = "Page3";
            // The stock and capacity widgets.
            public const string StockSeparator = "/";
            public const string UnaffordableOpen = "[ff4040]";
            public const string UnaffordableClose = "[-]";
            public const string RefillPrefix = "";
            public const string StepPrefix = "+";
            public const string MaximumNotice = "itemscreen.maximum";
            public const string PulseChild = "Pulse";
            public const string FinishMethod = "ResumeStockLabel";
            public const string BagFullLog = "shop: the bag is full";
            // The shop cells' price tags and background, the info panel's texts.
            public const string MithrilTag = "MithrilTag";
            public const string CoinTag = "CoinTag";
            public const string CellBackground = "Background";
            public const string ColourEnd = "[-]";
            public const string Red = "[ff4040]";
            public const string LevelPrefix = "Lv ";
            public const string KindLine = "";
            // The stat list: line names, leading literal, suffixes and the outcome markup.
            public const string LinePrefix = "Line";
            public const string RowLeading = "0";
            public const string Percent = "%";
            public const string KindFiveSuffix = "";
            public const string WorseOpen = "[ff6060]";
            public const string BetterOpen = "[60ff60]";
            public const string EqualOpen = "[ffffff]";
            public const string OutcomeClose = "[-]";
            public const string StatName = "itemscreen.stat.";
            // The cooldown label.
            public const string TimeSeparator = ":";
            public const string TimeLeading = "0";
            // Unlocking places 2 and 3 and places 7 to 9: the first of a group costs the balance,
            // the later ones Mithril, by how many of the group are open.
            public const int UnlockBalancePrice = 15000;
            public static readonly int[] FirstPairMithril = { 0, 1000 };
            public static readonly int[] ExtraMithril = { 0, 200, 1000 };
            // The capacity steps 0-4 cost the balance, 5-9 Mithril.
            public static readonly int[] UpgradePrices = { 1000, 2000, 4000, 8000, 16000, 20, 30, 50, 80, 120 };
            public const int EarlyRefreshMaximum = 75;
            public const int RefreshCost = 10;
            public const int BuyBackKept = 15;
            public const int OffersGenerated = 16;
            // The discounted special offer's cut, in percent.
            public const int OfferDiscountLeast = 10;
            public const int OfferDiscountMost = 30;
            // The armoury's weapon types, each with the item kind it is named and shown by (the
            // family of 1-7 it belongs to), its quality and its trial price, a share of the item's
            // worth, so that a seasoned purse meets every type.
            public static readonly int[,] ArmouryKinds = {
                { 2, 2 }, { 4, 4 }, { 5, 5 }, { 7, 7 }, { 10, 7 }, { 11, 2 }, { 12, 2 }, { 13, 2 }, { 14, 6 },
                { 15, 6 }, { 16, 2 }, { 17, 5 }, { 18, 7 }, { 19, 7 }, { 20, 5 }, { 21, 5 }, { 22, 7 },
            };
            public const int ArmouryQuality = 2;
            // After them a pistol of one fixed special prefix, grade 3's third element (element 3,
            // level 6): its hits may leave a foe ticking, shielded or not.
            public const int ArmouryElementWeapon = 3;
            public const short ArmouryElementPrefix = 307;
            // The armoury's chip, after its weapons: the first chip prefix's, of its grade, so
            // that its base is the same on every visit.
            public const string ArmouryChip = "GL01";
            public const int ArmouryChipQuality = 1;
            // Beside it a magazine chip, the fifth prefix of its grade: a shot spends no round, so
            // the magazine's size raised by a worn one is the room a full magazine has for a reload.
            public const short ArmouryMagazineChip = 105;
            public const int ArmouryPricePercent = 40;
        }
    }
}
