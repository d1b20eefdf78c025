# The game's tests, six kinds, each with its label (ctest -L <kind>) beside "game" and "managed":
#   GameTest.<Name>        Tests/Game/**/<Name>Tests.cs in the managed test host over GameTestProject
#   GamePure.<Name>        Tests/Game/Pure/**/<Name>Tests.cs ([PureManaged]) under plain mono
#   GameScenario.<Name>    tarne_game_scenario: the scenario driver's pass line in the headless player
#   GameScreenshot.<Name>  tarne_game_screenshot: a scenario that checks its screenshot
#   GamePlayer.<Name>      Tests/Game/Player/*.cpp: runs of the player process the driver cannot make
#   GameTool.<Name>        tests of Tools/GameContent and Tools/GameServer
# Files under Tests/Game/Support/ and Tests/Game/Fixtures/ are helpers. None is labelled "unit": the
# sanitizer pass builds only the native unit tests, and the runtime is not instrumented.

# tarne_game_test_labels(<kind> <test>...)
function(tarne_game_test_labels kind)
  set_tests_properties(${ARGN} PROPERTIES LABELS "game;${kind};managed")
endfunction()

# The test classes of a folder: one per <Name>Tests.cs; any other file outside the helper folders
# is a mistake the configure step names.
function(tarne_game_test_classes out folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*.cs")
  set(names "")
  foreach(file ${files})
    if(file MATCHES "^(Support|Fixtures|Pure)/")
      continue()
    endif()
    get_filename_component(stem "${file}" NAME_WE)
    if(NOT stem MATCHES "^(.+)Tests$")
      message(FATAL_ERROR "${folder}/${file}: a test file is <Name>Tests.cs; helpers go under Support/ or Fixtures/")
    endif()
    if(CMAKE_MATCH_1 IN_LIST names)
      message(FATAL_ERROR "${folder}/${file}: a second test class ${stem}")
    endif()
    list(APPEND names "${CMAKE_MATCH_1}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(tarne_game_tests_folder "${PROJECT_SOURCE_DIR}/Tests/Game")
# The memory manager's line for a write past a block's end (told where the block is freed): a run
# that meets one fails on it, where the broken heap would only fail later and elsewhere. Its "Could
# not free" line (a block freed twice, with the freeing frames) does not fail a run yet: the co-op
# leg meets one at the process's exit now and then, a fault of the exit still to mend.
set(tarne_memory_fault_failure "Memory overrun: the [0-9]+-byte block")
include(cmake/PlayerReach.cmake)
set(tarne_game_test_assemblies "${TARNE_GAME_KITS_DLL},${TARNE_GAME_DLL},${TARNE_GAME_BOT_DLL},${TARNE_GAME_DEBUG_DLL},${TARNE_GAME_TESTS_DLL}")
tarne_game_test_classes(tarne_game_test_names "${tarne_game_tests_folder}")
if(tarne_game_test_names)
  add_dependencies(TarneManagedTestHost TarneGameTestAssembly GameTestProject)
endif()
# A class marked [NeedsGameServer] runs under the GameServer fixture with its ports in the
# environment.
foreach(name ${tarne_game_test_names})
  file(GLOB_RECURSE tarne_test_files "${tarne_game_tests_folder}/*.cs")
  list(FILTER tarne_test_files INCLUDE REGEX "/${name}Tests\\.cs$")
  list(FILTER tarne_test_files EXCLUDE REGEX "/(Support|Fixtures|Pure)/")
  file(STRINGS "${tarne_test_files}" tarne_needs_server REGEX "^[ \t]*\\[NeedsGameServer\\]")
  if(tarne_needs_server)
    add_test(NAME GameTest.${name}
      COMMAND ${CMAKE_COMMAND} -DPORTS_FILE=${TARNE_GAME_SERVER_PORTS}
              "-DCOMMAND=$<TARGET_FILE:TarneManagedTestHost>;run;--assemblies=${tarne_game_test_assemblies};--namespace=TarneGame.Tests;--data=${TARNE_GAME_TEST_PROJECT};--class=${name}Tests"
              -P "${PROJECT_SOURCE_DIR}/cmake/RunWithGameServer.cmake")
    set_tests_properties(GameTest.${name} PROPERTIES FIXTURES_REQUIRED GameServer FAIL_REGULAR_EXPRESSION "the test ended with status")
  else()
    add_test(NAME GameTest.${name}
      COMMAND TarneManagedTestHost run --assemblies=${tarne_game_test_assemblies} --namespace=TarneGame.Tests
              --data=${TARNE_GAME_TEST_PROJECT} --class=${name}Tests)
  endif()
  tarne_game_test_labels(GameTest GameTest.${name})
  # As the engine's own run: only the closing summary shows that nothing failed.
  # The tests' settings: the cloud documents are available.
  set_tests_properties(GameTest.${name} PROPERTIES PASS_REGULAR_EXPRESSION "[0-9]+ passed, 0 failed" TIMEOUT 180
    ENVIRONMENT "TARNE_GAME_CLOUD_AVAILABLE=1")
endforeach()

# Pure managed tests: their own assembly, so that nothing of the host's helpers comes with them.
file(GLOB_RECURSE tarne_game_pure_sources CONFIGURE_DEPENDS "${tarne_game_tests_folder}/Pure/*.cs")
tarne_game_test_classes(tarne_game_pure_names "${tarne_game_tests_folder}/Pure")
set(TARNE_GAME_PURE_TESTS_DLL "${CMAKE_BINARY_DIR}/Tests/Game/TarneGamePureTests.dll")
if(tarne_game_pure_sources)
  tarne_game_assembly("${TARNE_GAME_PURE_TESTS_DLL}"
    SOURCES ${tarne_game_pure_sources} "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/Assert.cs"
    REFERENCES "${TARNE_ENGINE_DLL}" "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}" "${TARNE_GAME_BOT_DLL}"
               "${TARNE_GAME_DEBUG_DLL}")
  add_custom_target(TarneGamePureTestAssembly ALL DEPENDS "${TARNE_GAME_PURE_TESTS_DLL}")
  add_dependencies(TarneGamePureTestAssembly TarneGameAssemblies TarnePlainMonoRunner)
endif()
foreach(name ${tarne_game_pure_names})
  add_test(NAME GamePure.${name}
    COMMAND ${TARNE_MONO} --debug "${TARNE_PLAIN_RUNNER}" "${TARNE_GAME_PURE_TESTS_DLL}" TarneGame.Tests ${name}Tests)
  tarne_game_test_labels(GamePure GamePure.${name})
  # The game's assemblies sit beside the engine's; the projects are read as they were built.
  set_tests_properties(GamePure.${name} PROPERTIES PASS_REGULAR_EXPRESSION "[0-9]+ passed, 0 failed" TIMEOUT 60
    ENVIRONMENT "MONO_PATH=${TARNE_MANAGED_DIR};TARNE_GAME_PROJECT=${TARNE_GAME_PROJECT};TARNE_GAME_DEMO_PROJECT=${TARNE_GAME_DEMO_PROJECT}")
endforeach()

# tarne_game_scenario(<Name> FRAMES <n> [INPUT <file>] [SERVER | ROBOT_SERVER] [GLES11] [FRESH] [ENV <NAME=value>...]
#                     [SETUP <fixture>] [REQUIRES <fixture>] [DATA <folder>...] [SECONDS <n>] [PORTS <file>]
#                     [REPEAT_LIMIT <n>] [LANGUAGE <code>]):
# GameScenario.<Name>, the scenario Name in the headless player on GameTestProject, in a fresh home
# folder. INPUT defaults to Tests/Game/Scenarios/<Name>.input when that file exists. SERVER runs it
# under the GameServer fixture with the server's ports in its environment; ROBOT_SERVER likewise
# under the RobotServer fixture. GLES11 runs it as
# <kind>.<Name>.GLES11 on GLES11GameTestProject, the OpenGL ES 1.1 device. LANGUAGE runs it as
# <kind>.<Name>.<code> on a device of that language (LANGUAGE=<code>). SETUP and REQUIRES name a
# CTest fixture the run makes or needs; DATA folders are copied into its data folder first. SECONDS
# (default 120) bounds the player's wall-clock time; the test's own limit is 30 s more. PORTS names
# another server's ports file, whose fixture REQUIRES names. REPEAT_LIMIT fails the run when a line
# other than the flow lines comes more than n times (cmake/RepeatedLines.cmake): a condition is told
# once per cause, not every frame. The runs that play the game through pass tarne_repeat_limit.
# A run that brings no DATA starts from the TutorialDone fixture's profile (the tutorial finished,
# no character yet) unless it says FRESH: a first launch, the tutorial's hints in every level.
set(tarne_tutorial_done_data "${CMAKE_BINARY_DIR}/TestOutput/GameScenario.TutorialDoneProfile/data/tarne")
set(tarne_repeat_limit 20)
# What the scenario runner prints for a line over the limit, for the fail expressions.
set(tarne_repeated_line_failure "repeated line: [0-9]+ times")
function(tarne_game_run kind name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SERVER;ROBOT_SERVER;GLES11;FRESH" "FRAMES;INPUT;SETUP;REQUIRES;SECONDS;PORTS;REPEAT_LIMIT;LANGUAGE" "ENV;DATA")
  if(NOT arg_FRESH AND NOT arg_DATA)
    set(arg_DATA "${tarne_tutorial_done_data}/Documents")
    list(APPEND arg_REQUIRES TutorialDone)
  endif()
  if(NOT arg_SECONDS)
    set(arg_SECONDS 120)
  endif()
  math(EXPR timeout "${arg_SECONDS} + 30")
  if(NOT arg_FRAMES)
    message(FATAL_ERROR "${kind}.${name}: FRAMES is missing")
  endif()
  set(input "${arg_INPUT}")
  if(NOT input AND EXISTS "${tarne_game_tests_folder}/Scenarios/${name}.input")
    set(input "${tarne_game_tests_folder}/Scenarios/${name}.input")
  endif()
  set(test ${kind}.${name})
  set(project "${TARNE_GAME_TEST_PROJECT}")
  if(arg_GLES11)
    set(test ${kind}.${name}.GLES11)
    set(project "${TARNE_GLES11_GAME_TEST_PROJECT}")
  endif()
  set(env "")
  if(arg_LANGUAGE)
    set(test ${test}.${arg_LANGUAGE})
    set(env ";LANGUAGE=${arg_LANGUAGE}")
  endif()
  foreach(entry ${arg_ENV})
    string(APPEND env ";${entry}")
  endforeach()
  set(ports "")
  # A run beside a server keeps the server's time: its frames, which cost little when they draw
  # nothing, wait for the wall.
  if(arg_SERVER OR arg_ROBOT_SERVER OR arg_PORTS)
    string(APPEND env ";TARNE_HEADLESS_PACE=wall")
  endif()
  if(arg_SERVER)
    set(ports "${TARNE_GAME_SERVER_PORTS}")
  elseif(arg_ROBOT_SERVER)
    set(ports "${TARNE_ROBOT_SERVER_PORTS}")
  elseif(arg_PORTS)
    set(ports "${arg_PORTS}")
  endif()
  add_test(NAME ${test}
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:tarne-player> -DPROJECT=${project} -DPORTS_FILE=${ports}
            -DFRAMES=${arg_FRAMES} -DINPUT=${input} -DHOME=${CMAKE_BINARY_DIR}/TestOutput/${test} -DSECONDS=${arg_SECONDS}
            "-DDATA=${arg_DATA}" "-DREPEAT_LIMIT=${arg_REPEAT_LIMIT}"
            -P "${PROJECT_SOURCE_DIR}/cmake/RunScenario.cmake")
  tarne_game_test_labels(${kind} ${test})
  set_tests_properties(${test} PROPERTIES
    # llvmpipe rasterizing on the calling thread: the same pixels each run, and no rasterizer
    # thread. With one, about one run in a few thousand corrupted the heap (a freed block laid out
    # as the rasterizer's fence found with the word at offset 8 zeroed, as the unlock of a mutex
    # there does, after the main thread had released it). Only the frames a screenshot captures
    # are rasterized: the others make the same calls with rasterization discarded.
    ENVIRONMENT "TARNE_SCENARIO=${name};LP_NUM_THREADS=0;TARNE_HEADLESS_DRAW=captured${env}"
    PASS_REGULAR_EXPRESSION "scenario ${name}: passed"
    FAIL_REGULAR_EXPRESSION "scenario ${name}: failed|the player ended with status|${tarne_repeated_line_failure}|${tarne_memory_fault_failure}"
    TIMEOUT ${timeout})
  set(required "")
  if(arg_SERVER)
    list(APPEND required GameServer)
  elseif(arg_ROBOT_SERVER)
    list(APPEND required RobotServer)
  endif()
  if(arg_REQUIRES)
    list(APPEND required ${arg_REQUIRES})
  endif()
  if(required)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${required}")
  endif()
  if(arg_SETUP)
    set_tests_properties(${test} PROPERTIES FIXTURES_SETUP ${arg_SETUP})
  endif()
  # Passing on the OpenGL ES 1.1 device only once the player has made that device.
  if(arg_GLES11)
    set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "Creating OpenGLES1\\.x graphics device.*scenario ${name}: passed")
  endif()
endfunction()

function(tarne_game_scenario name)
  tarne_game_run(GameScenario ${name} ${ARGN})
endfunction()

# The same for a scenario whose driver takes a screenshot and checks it.
function(tarne_game_screenshot name)
  tarne_game_run(GameScreenshot ${name} ${ARGN})
endfunction()

# The profile every other run starts from (above).
tarne_game_scenario(TutorialDoneProfile FRAMES 200 FRESH SETUP TutorialDone)
tarne_game_scenario(Boot FRAMES 30)
tarne_game_scenario(DriverKeptAcrossLevelLoads FRAMES 60)
# A native fault in the player (after a null reference in script code, which stays the runtime's
# exception): its report comes first and names the fault, the address that is no
# code and the script code that called it (the word at the stack pointer), and the process ends
# within the report's bound even when the runtime's own crash reporter would hang; the harness then
# names the engine functions of its code addresses. The scenario's pass line never comes; the
# report's lines and the player's end are the pass.
add_test(NAME GameScenario.NativeFault
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:tarne-player> -DPROJECT=${TARNE_GAME_TEST_PROJECT} -DFRAMES=300
          -DHOME=${CMAKE_BINARY_DIR}/TestOutput/GameScenario.NativeFault -DSECONDS=60
          "-DDATA=${tarne_tutorial_done_data}/Documents" -P "${PROJECT_SOURCE_DIR}/cmake/RunScenario.cmake")
tarne_game_test_labels(GameScenario GameScenario.NativeFault)
set_tests_properties(GameScenario.NativeFault PROPERTIES
  ENVIRONMENT "TARNE_SCENARIO=NativeFault;LP_NUM_THREADS=0;TARNE_HEADLESS_DRAW=captured"
  PASS_REGULAR_EXPRESSION "scenario NativeFault: the null reference in script code was caught.*scenario NativeFault: calling 0x[0-9a-f]+.*native crash: SIGSEGV \\(11\\).*native crash: pc 0x[0-9a-f]+ \\(not code.*native crash: stack sp\\+0x0 0x[0-9a-f]+ \\(script code\\).*native crash: end of report.*the player ended with status.*native crash: symbol tarne-player\\+0x[0-9a-f]+ Tarne::"
  FAIL_REGULAR_EXPRESSION "scenario NativeFault: (passed|failed)|native crash: .*scenario NativeFault: calling"
  FIXTURES_REQUIRED TutorialDone TIMEOUT 90)
tarne_game_scenario(ScriptedTap FRAMES 60)
tarne_game_scenario(GameServerPorts FRAMES 30 SERVER)
tarne_game_scenario(OnlineCore FRAMES 900 SERVER)
tarne_game_scenario(OnlineLevelStart FRAMES 900 SERVER)
tarne_game_screenshot(LobbyRooms FRAMES 400 SERVER)
tarne_game_screenshot(LobbyRooms FRAMES 400 SERVER GLES11)
tarne_game_scenario(LobbyCoop FRAMES 1000 SERVER)
tarne_game_scenario(LobbyMatch FRAMES 1000 SERVER)
# The lobby and the mode match opened from the game menu by touches, closed by their own controls.
tarne_game_scenario(LobbyFromGameMenu FRAMES 1500 SERVER)
# A login refused in the lobby opened from Area1: its box's OK leaves the game running.
tarne_game_scenario(LobbyLoginRefused FRAMES 2400 SERVER)
# Versus and team matches against scripted peers. The server's queue and match target are its own
# settings: the scenarios that queue run one at a time.
tarne_game_scenario(VersusPeers FRAMES 3600 SERVER)
tarne_game_scenario(VersusPeers FRAMES 3600 SERVER GLES11)
tarne_game_scenario(TeamPeers FRAMES 6000 SERVER)
set_tests_properties(GameScenario.LobbyMatch GameScenario.VersusPeers GameScenario.VersusPeers.GLES11 GameScenario.TeamPeers
  PROPERTIES RESOURCE_LOCK GameServerQueue)
# The result dialog and the point rows as drawn, staged on the HUD's test level.
tarne_game_screenshot(VersusResult FRAMES 200)
tarne_game_screenshot(VersusResult FRAMES 200 GLES11)
tarne_game_screenshot(TeamPoints FRAMES 200)
tarne_game_screenshot(TeamPoints FRAMES 200 GLES11)
# Three robots of the launcher level on the robot port of a server of their own.
tarne_game_scenario(Robots3 FRAMES 9000 SECONDS 200 ROBOT_SERVER)
tarne_game_scenario(TurretRange FRAMES 1200)
tarne_game_scenario(OfferWall FRAMES 1000)
# The launcher level draws its button and fields with the immediate-mode GUI's built-in skin.
tarne_game_screenshot(LauncherSkin FRAMES 120)
tarne_game_screenshot(LauncherSkin FRAMES 120 GLES11)
# A co-op room with a scripted peer: its figure and head marker (Coop-Peer.png, on both devices), the
# enemies it engages first, its hit, down and leave.
tarne_game_scenario(CoopPeer FRAMES 3000 SERVER)
tarne_game_scenario(CoopPeer FRAMES 3000 SERVER GLES11)
tarne_game_screenshot(BootScreen FRAMES 30)
tarne_game_scenario(KitTouch FRAMES 200)
tarne_game_screenshot(KitGallery FRAMES 90)
tarne_game_screenshot(KitGallery FRAMES 90 GLES11)
# Closing one of two kit panels leaves the other drawing its sprite and text.
tarne_game_screenshot(KitGalleryDisposal FRAMES 90)
tarne_game_screenshot(KitGalleryDisposal FRAMES 90 GLES11)
tarne_game_scenario(TitleCardStart FRAMES 250)
tarne_game_scenario(Statechart FRAMES 330)
# A first launch: no save files.
tarne_game_scenario(LaunchToTitle FRAMES 600 FRESH)
# The reward road's credit, saved by one run and read back by the next.
tarne_game_scenario(RewardRoad FRAMES 900 SETUP RewardData ENV "TARNE_AD_SETTINGS=${tarne_game_tests_folder}/Fixtures/AdSettings/stand-in.conf")
set(tarne_reward_data "${CMAKE_BINARY_DIR}/TestOutput/GameScenario.RewardRoad/data/tarne")
tarne_game_scenario(RewardRoadReload FRAMES 600 REQUIRES RewardData DATA "${tarne_reward_data}/Documents" "${tarne_reward_data}/Library")
tarne_game_screenshot(Loading FRAMES 400)
tarne_game_screenshot(Loading FRAMES 400 GLES11)
tarne_game_scenario(KitControls FRAMES 320)
tarne_game_screenshot(KitTween FRAMES 240)
tarne_game_screenshot(KitTween FRAMES 240 GLES11)
tarne_game_scenario(LevelsLoad FRAMES 400)
# Every level of the build settings loads without an error, a missing script or an object that does not load.
tarne_game_scenario(LevelsClean FRAMES 900)
# The weapons fired at the training dummies of the weapon gallery, with its two screenshots.
tarne_game_scenario(WeaponGallery FRAMES 1500)
tarne_game_scenario(AllWeapons FRAMES 9000)
tarne_game_screenshot(HeroInArea1 FRAMES 900 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_screenshot(HeroInArea1 FRAMES 900 GLES11 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_screenshot(HeroCameras FRAMES 1500 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_screenshot(HeroCameras FRAMES 1500 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" GLES11 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(PlayerControl FRAMES 1500 ENV "TARNE_GAME_START_LEVEL=Area1")
# The desktop player in Area1 by its keyboard and mouse, and by a gamepad: walk, turn, fire at a
# dummy; then the weapon slots, reload and every screen key.
tarne_game_scenario(DesktopControls FRAMES 4000 ENV "TARNE_GAME_START_LEVEL=Area1;TARNE_PLATFORM=desktop")
tarne_game_scenario(GamepadControls FRAMES 1500 ENV "TARNE_GAME_START_LEVEL=Area1;TARNE_PLATFORM=desktop")
# The equipment screen opened from the HUD in Area1: drags between its slots, an unlock, the save.
tarne_game_scenario(EquipByDrag FRAMES 1360 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(EquipByDrag FRAMES 1360 GLES11 ENV "TARNE_GAME_START_LEVEL=Area1")
# The bag opened from the HUD in Area1: a rifle's, an armour's and a potion's icons differ in shape.
tarne_game_screenshot(ItemIcons FRAMES 1000 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_screenshot(ItemIcons FRAMES 1000 GLES11 ENV "TARNE_GAME_START_LEVEL=Area1")
# The item shop opened from the HUD in Area1: a purchase, a sale, the buy-back, stock, capacity, an offer.
tarne_game_scenario(ItemShop FRAMES 1400 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(ItemShop FRAMES 1400 GLES11 ENV "TARNE_GAME_START_LEVEL=Area1")
# The shop panel from the skill tree's and the equipment screen's not-enough boxes, and an exchange.
tarne_game_scenario(ShopFromBoxes FRAMES 900 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(ShopFromBoxes FRAMES 900 GLES11 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(PlayClockLimit FRAMES 1500 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# Area1's mixed groups: from the zone's bundles to the trooper at its pillar, the removals and the bundles' release.
tarne_game_scenario(EnemiesArea1 FRAMES 2700 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# The demo's fighter with the demo's veteran in Area1: turned to each of the zone's enemies and
# walked up to them, its held attack brings each down.
tarne_game_scenario(BattleDemoFight FRAMES 3600 INPUT "${tarne_game_tests_folder}/Scenarios/BattleDemoFight.input"
                    ENV "TARNE_GAME_START_LEVEL=Area1" "TARNE_GAME_DEMO_BATTLE=1" "TARNE_GAME_DEMO_VETERAN=1")
# Area1's boss encounter: the bruiser's intro, its two phases and death, the area opened.
tarne_game_scenario(BossBruiser FRAMES 4000 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# The Arena's stage 1: the gunner's boss wave, its two phases and the wave's end at its death.
tarne_game_scenario(BossGunner FRAMES 9000 SECONDS 200 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
# The test-only BossYard: the mech's rise with its rocks, its beams at each health step, berserk, the
# hero in a beam's line, its death and the yard opened.
tarne_game_scenario(BossMech FRAMES 7000 SECONDS 240 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=BossYard")
tarne_game_scenario(ChestDrops FRAMES 4200 ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(ItemPopup FRAMES 360)
# The kind showcase in Arena: every kind in turn shows its pattern and dies to the hero's shots.
# Thirteen turns of up to 20 s of play each: it is given 300 s of wall-clock time for CI's two cores.
tarne_game_scenario(EnemyKinds FRAMES 30000 SECONDS 300 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
# The same kinds side by side in the Arena, two line-ups photographed: each differs from every other
# by its hues or its figure's shape.
tarne_game_screenshot(KindsApart FRAMES 1200 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
tarne_game_screenshot(KindsApart FRAMES 1200 GLES11 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
# The Arena's three waves fought to their rewards and pop-up; giving up at its prompt zone.
tarne_game_screenshot(ArenaWaves FRAMES 2400 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
tarne_game_scenario(ArenaGiveUp FRAMES 900 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
# The Arena at its largest wave as scripts/play --profile charts it: the first waves cleared fast,
# then every enemy the battle allows standing for 600 frames.
tarne_game_scenario(ArenaProfile FRAMES 4000 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Arena")
# The Arena's stress form (Benchmarks/Game/GameFrameScalingBenchmark) kept playable: ten enemies of
# mixed kinds and two summons standing against the hero, then the same scene with the scripts off.
tarne_game_scenario(ArenaStress FRAMES 1800 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input"
  ENV "TARNE_GAME_START_LEVEL=ArenaStress;TARNE_STRESS_ENEMIES=10;TARNE_STRESS_FRAMES=60")
# The skill tree learns a summon and a trap; both fight Area1's enemies. A knocked-about summon can
# take all eight of its picture's tries before its lifetime runs out: the frames cover every wait.
tarne_game_scenario(SummonsFight FRAMES 7200 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# Its trap and its picture wait on enemies walking over a point and a summon knocked about: on a
# machine crowded by other players the steps grow long enough to miss them, so it runs alone.
set_tests_properties(GameScenario.SummonsFight PROPERTIES RUN_SERIAL TRUE)
# The skill tree's purchases and refund, saved as they happen.
tarne_game_scenario(SkillTreeRefund FRAMES 1500 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# A new character in the World hub, through its portal into Area1.
tarne_game_screenshot(WorldHub FRAMES 1800 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# The World hub's lights on the hero and the ground: her sunlit and shaded sides, her shadow (on
# OpenGL ES 2.0) and the ground's two tones.
tarne_game_screenshot(LitWorld FRAMES 1500 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
tarne_game_screenshot(LitWorld FRAMES 1500 GLES11 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# The World's lottery prop tapped: a play paid by the lever, the spin, its picture and award, and back.
tarne_game_scenario(LotteryPlay FRAMES 2600)
tarne_game_scenario(LotteryPlay FRAMES 2600 GLES11)
# The prize board prop tapped: a new board, the free round spun, its award, and stage 1's price paid.
tarne_game_scenario(PrizeBoardRound FRAMES 1400)
# A tap on the open prize board where no control of it lies, over another prop behind it: the
# main camera's blocker takes it; with the board closed, the same tap uses the prop.
tarne_game_scenario(ScreenOverProp FRAMES 1400 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# The World flow's cross-promotion and video quota panels: a trailer paid, the quota box declined.
tarne_game_scenario(PromotionPanels FRAMES 900 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# The demo's walk through the hub's portal, answered by a tap.
tarne_game_scenario(PortalDemoWalk FRAMES 1600 ENV "TARNE_GAME_DEMO_PORTAL=1")
tarne_game_scenario(QuestKill5 FRAMES 2400 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# The demo's errand: to the World NPC, the quest taken, on to the hub's portal.
tarne_game_scenario(NpcDemoErrand FRAMES 2000 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_DEMO_NPC=1")
# The errand's fight in Area1: in the ambush the step holds the attack zone and drags the view onto
# its troopers until all five are down.
tarne_game_scenario(AmbushDemoFight FRAMES 4200 ENV "TARNE_GAME_DEMO_NPC=1" "TARNE_GAME_START_LEVEL=Area1")
# The hub's map stone opens the world map; Area1 chosen on it, the hero leaves through the gate.
tarne_game_scenario(WorldMapStart FRAMES 1800 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
tarne_game_screenshot(WorldMap FRAMES 1500 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
tarne_game_screenshot(WorldMap FRAMES 1500 GLES11 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# The level action dialog over the hub: nothing checked keeps it, a quick button's double tap goes.
tarne_game_scenario(LevelActionPanel FRAMES 900 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
# Area1's level map window: the picture, the hero's arrow, portals and quest spots as drawn, zoom and legend.
tarne_game_screenshot(LevelMap FRAMES 900 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_screenshot(LevelMap FRAMES 900 GLES11 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# The achievement screen opened by hand in Area1: its rows drawn at their places with their frames, texts and marks.
tarne_game_screenshot(AchievementScreen FRAMES 900 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_screenshot(AchievementScreen FRAMES 900 GLES11 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
tarne_game_scenario(ExploreCollect FRAMES 3600 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Area1")
# The generated level: its chain laid out, the first segment built around the hero, the next ones as he walks in.
tarne_game_scenario(Catacomb FRAMES 2600 INPUT "${tarne_game_tests_folder}/Scenarios/HeroInArea1.input" ENV "TARNE_GAME_START_LEVEL=Catacomb")
# The saves: written by one run, read back by the next on the same installation and on another.
set(tarne_save_data "${CMAKE_BINARY_DIR}/TestOutput/GameScenario.SaveWrite/data/tarne")
tarne_game_scenario(SaveWrite FRAMES 600 SETUP SaveData)
tarne_game_scenario(SaveReload FRAMES 600 REQUIRES SaveData DATA "${tarne_save_data}/Documents" "${tarne_save_data}/Library")
tarne_game_scenario(SaveOtherDevice FRAMES 600 REQUIRES SaveData DATA "${tarne_save_data}/Documents")
tarne_game_scenario(DamagedSave FRAMES 600 REQUIRES SaveData DATA "${tarne_save_data}/Documents" "${tarne_save_data}/Library")
# The launch over a save folder another build left: a format-two character upgraded around a
# damaged one, and a profile without its digest; each box answered by a tap.
tarne_game_scenario(LaunchSaveRepair FRAMES 900 FRESH)
tarne_game_scenario(LaunchDamagedProfile FRAMES 900 FRESH)
# A character whose pair and record read but whose body is cut short: set aside at Play.
tarne_game_scenario(CharacterSetAside FRAMES 1500 FRESH)
# Folders of the first format and of the game's own third, upgraded on the way to the title.
tarne_game_scenario(LaunchFormatOne FRAMES 1500 FRESH)
tarne_game_scenario(LaunchFormatThree FRAMES 900 FRESH)
# The tutorial's flags saved with the profile and read back, and a profile whose tutorial block is damaged.
tarne_game_scenario(TutorialSaved FRAMES 400)
# A first launch into the World hub: the first group's seven hints walked off; the same on a
# Chinese device, whose tutorial is its own variant.
tarne_game_scenario(TutorialFirstSteps FRAMES 1700 FRESH)
tarne_game_scenario(TutorialFirstSteps FRAMES 1700 FRESH LANGUAGE zh)
set_tests_properties(GameScenario.TutorialFirstSteps.zh PROPERTIES
  PASS_REGULAR_EXPRESSION "tutorial: the zh hints in Chinese.*scenario TutorialFirstSteps: passed")
tarne_game_scenario(SpineMessageBox FRAMES 420)
tarne_game_scenario(SpineDragPanel FRAMES 400)
tarne_game_scenario(SpineModal FRAMES 240)
tarne_game_screenshot(SpineBox FRAMES 120)
tarne_game_screenshot(SpineBox FRAMES 120 GLES11)
tarne_game_scenario(TitleToMenu FRAMES 420)
tarne_game_scenario(BotTitleToMenu FRAMES 900)
tarne_game_scenario(OptionsSave FRAMES 460)
tarne_game_screenshot(Title FRAMES 300)
tarne_game_screenshot(Title FRAMES 300 GLES11)
# The character menu of state 18, reached through the title menu's Play.
tarne_game_scenario(CreateCharacter FRAMES 730)
tarne_game_scenario(CharacterDelete FRAMES 630)
# A box over the appearance screen takes the touch over its X; the screen closed beneath it takes it along.
tarne_game_scenario(ModalBoxOverScreen FRAMES 1100)
# The title's shop takes the touches on the menu beneath it until its X closes it.
tarne_game_scenario(ShopOverTitle FRAMES 900)
# Quit from the game menu with a reward notice queued: the notice's OK leaves the title's menu to touch.
tarne_game_scenario(QuitWithNotice FRAMES 1500)
tarne_game_screenshot(CharacterCreate FRAMES 530)
tarne_game_screenshot(CharacterCreate FRAMES 530 GLES11)
# The heads-up display on its test level: solo controls, the online chat, and its look on both devices.
tarne_game_scenario(HudSolo FRAMES 480)
tarne_game_scenario(HudChat FRAMES 480)
tarne_game_screenshot(HudSolo FRAMES 200 ENV "TARNE_HUD_SHOT=1")
tarne_game_screenshot(HudSolo FRAMES 200 GLES11 ENV "TARNE_HUD_SHOT=1")
tarne_game_scenario(HudCompass FRAMES 300)
tarne_game_scenario(HudRetry FRAMES 700)
tarne_game_scenario(HudFeeds FRAMES 700)
tarne_game_screenshot(HudStatus FRAMES 200)
tarne_game_screenshot(HudStatus FRAMES 200 GLES11)

# The demo as one scenario: Game/Content/Demo/demo.input from a first launch, with scripts/play's
# settings, beside a game server of its own that runs the demo's peers (rooms, a peer joining the
# room made, a match partner).
set(tarne_demo_server_ports "${CMAKE_BINARY_DIR}/TestOutput/DemoGameServer/ports.env")
add_test(NAME GameTool.DemoServerStart
  COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" start "${TARNE_MONO}" "${TARNE_GAME_SERVER}"
          "${tarne_demo_server_ports}" "${CMAKE_BINARY_DIR}/TestOutput/DemoGameServer/server.log" --demo)
add_test(NAME GameTool.DemoServerStop
  COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" stop "${tarne_demo_server_ports}")
set_tests_properties(GameTool.DemoServerStart PROPERTIES FIXTURES_SETUP DemoGameServer
  PASS_REGULAR_EXPRESSION "^Game server listening: login 127.0.0.1:[0-9]+" LABELS "game;GameTool;managed" TIMEOUT 60)
set_tests_properties(GameTool.DemoServerStop PROPERTIES FIXTURES_CLEANUP DemoGameServer
  PASS_REGULAR_EXPRESSION "quit: ok" LABELS "game;GameTool;managed" TIMEOUT 60)
# The whole demo as scripts/play plays it: its settings are the main demo's there.
tarne_game_scenario(DemoFlow FRAMES 22100 FRESH SECONDS 900 INPUT "${PROJECT_SOURCE_DIR}/Game/Content/Demo/demo.input"
  PORTS "${tarne_demo_server_ports}" REQUIRES DemoGameServer SETUP DemoSaves REPEAT_LIMIT ${tarne_repeat_limit} ENV "TARNE_GAME_DEMO_ONLINE=1"
  "TARNE_GAME_DEMO_PORTAL=1" "TARNE_GAME_DEMO_NPC=1" "TARNE_GAME_DEMO_BATTLE=1" "TARNE_GAME_DEMO_TOUR=1")
# Paced to the server's time, it takes five and a half minutes of mostly waiting (it ends at the
# title, before the script's last frames): it starts first, so that the rest of the suite runs beside it rather than after it.
set_tests_properties(GameScenario.DemoFlow PROPERTIES COST 330)
# What it reaches counts for GameTool.PlayerReach; its saves (DemoSaves) start the demo's legs.
tarne_player_reach_run(GameScenario.DemoFlow)
# The same demo on the OpenGL ES 1.1 device, beside a demo server of its own (the peers' rooms and
# matches are made per login, and the two demos would meet each other's). That device rasterizes
# every frame, so its run is slower than the server's time; from the Arena's reward pop-up on the
# tour's taps wait for the screens they land on, so a longer battle moves them with it.
set(tarne_demo_gles11_server_ports "${CMAKE_BINARY_DIR}/TestOutput/DemoGameServer.GLES11/ports.env")
add_test(NAME GameTool.DemoServerStart.GLES11
  COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" start "${TARNE_MONO}" "${TARNE_GAME_SERVER}"
          "${tarne_demo_gles11_server_ports}" "${CMAKE_BINARY_DIR}/TestOutput/DemoGameServer.GLES11/server.log" --demo)
add_test(NAME GameTool.DemoServerStop.GLES11
  COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" stop "${tarne_demo_gles11_server_ports}")
set_tests_properties(GameTool.DemoServerStart.GLES11 PROPERTIES FIXTURES_SETUP DemoGameServerGLES11
  PASS_REGULAR_EXPRESSION "^Game server listening: login 127.0.0.1:[0-9]+" LABELS "game;GameTool;managed" TIMEOUT 60)
set_tests_properties(GameTool.DemoServerStop.GLES11 PROPERTIES FIXTURES_CLEANUP DemoGameServerGLES11
  PASS_REGULAR_EXPRESSION "quit: ok" LABELS "game;GameTool;managed" TIMEOUT 60)
tarne_game_scenario(DemoFlow FRAMES 22100 FRESH GLES11 SECONDS 1500 INPUT "${PROJECT_SOURCE_DIR}/Game/Content/Demo/demo.input"
  PORTS "${tarne_demo_gles11_server_ports}" REQUIRES DemoGameServerGLES11 REPEAT_LIMIT ${tarne_repeat_limit} ENV "TARNE_GAME_DEMO_ONLINE=1"
  "TARNE_GAME_DEMO_PORTAL=1" "TARNE_GAME_DEMO_NPC=1" "TARNE_GAME_DEMO_BATTLE=1" "TARNE_GAME_DEMO_TOUR=1")
set_tests_properties(GameScenario.DemoFlow.GLES11 PROPERTIES COST 320)

# The crawl: every control of every screen reached by input from a first launch's title, leg after
# leg (cmake/RunCrawl.cmake), its graph in TestOutput/Crawl (crawl.json, crawl.png), its findings
# held to Tests/Game/CrawlKnown.txt. Beside the game server for the screens that go online, but not
# paced to it: only a control that goes online talks to it, and the legs' tens of thousands of
# frames would take the wall's minutes each. The OpenGL ES 1.1 device rasterizes every frame (a
# fiftieth of a second each on the software rasterizer), so its twin crawls one bounded leg from
# the title (TARNE_CRAWL_BOUND=first), whose findings must be listed. The desktop twin crawls as the
# desktop player (TARNE_PLATFORM=desktop) with the mouse's clicks, the keys and the mouse's movement
# for the play view's stick and look; its findings must be listed too.
find_program(TARNE_DOT dot)
if(NOT TARNE_DOT)
  set(TARNE_DOT "")
endif()
foreach(variant "" ".GLES11" ".Desktop")
  set(test GameScenario.Crawl${variant})
  # Each crawl beside a game server of its own: the rooms its lobby lists are only those it makes,
  # not those of the other tests that share a server.
  set(ports "${CMAKE_BINARY_DIR}/TestOutput/CrawlGameServer${variant}/ports.env")
  add_test(NAME GameTool.CrawlServerStart${variant}
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" start "${TARNE_MONO}" "${TARNE_GAME_SERVER}"
            "${ports}" "${CMAKE_BINARY_DIR}/TestOutput/CrawlGameServer${variant}/server.log")
  add_test(NAME GameTool.CrawlServerStop${variant}
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" stop "${ports}")
  set_tests_properties(GameTool.CrawlServerStart${variant} PROPERTIES FIXTURES_SETUP CrawlGameServer${variant}
    PASS_REGULAR_EXPRESSION "^Game server listening: login 127.0.0.1:[0-9]+" LABELS "game;GameTool;managed" TIMEOUT 60)
  set_tests_properties(GameTool.CrawlServerStop${variant} PROPERTIES FIXTURES_CLEANUP CrawlGameServer${variant}
    PASS_REGULAR_EXPRESSION "quit: ok" LABELS "game;GameTool;managed" TIMEOUT 60)
  set(pass "crawl: [0-9]+ screens, [0-9]+ controls.*scenario Crawl: passed")
  # A leg ends itself by its own frame count (CrawlLimits.legFrames); the player's frame limit only
  # bounds it, and stays far above: a screen that waits on the wall's clock for a loading thread
  # passes frames as fast as the headless host draws them.
  if(variant STREQUAL ".GLES11")
    set(args -DPROJECT=${TARNE_GLES11_GAME_TEST_PROJECT} -DFRAMES=2400 -DSECONDS=240 -DLEGS=1 -DWHOLE=0)
    set(env ";TARNE_CRAWL_BOUND=first")
    set(pass "Creating OpenGLES1\\.x graphics device.*${pass}")
    set(timeout 300)
  elseif(variant STREQUAL ".Desktop")
    # More legs than the touch crawl: over the play view it presses a key for each of the HUD's
    # buttons on every screen, where the locked cursor leaves the touch crawl's taps out.
    set(args -DPROJECT=${TARNE_GAME_TEST_PROJECT} -DFRAMES=200000 -DSECONDS=200 -DLEGS=24 -DWHOLE=1)
    set(env ";TARNE_PLATFORM=desktop")
    set(timeout 600)
  else()
    set(args -DPROJECT=${TARNE_GAME_TEST_PROJECT} -DFRAMES=200000 -DSECONDS=200 -DLEGS=16 -DWHOLE=1)
    set(env "")
    set(timeout 900)
  endif()
  add_test(NAME ${test}
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:tarne-player> ${args} -DPORTS_FILE=${ports}
            -DHOME=${CMAKE_BINARY_DIR}/TestOutput/${test} -DOUT=${CMAKE_BINARY_DIR}/TestOutput/Crawl${variant}
            "-DDOT=${TARNE_DOT}" -DKNOWN=${tarne_game_tests_folder}/CrawlKnown.txt -DREPEAT_LIMIT=${tarne_repeat_limit}
            -P "${PROJECT_SOURCE_DIR}/cmake/RunCrawl.cmake")
  tarne_game_test_labels(GameScenario ${test})
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "TARNE_SCENARIO=Crawl;LP_NUM_THREADS=0;TARNE_HEADLESS_DRAW=captured;TARNE_CRAWL_KNOWN=${tarne_game_tests_folder}/CrawlKnown.txt${env}"
    PASS_REGULAR_EXPRESSION "${pass}"
    FAIL_REGULAR_EXPRESSION "scenario Crawl: failed|the player ended with status|${tarne_repeated_line_failure}|crawl: finding (new|gone)|crawl: dot failed"
    FIXTURES_REQUIRED CrawlGameServer${variant} TIMEOUT ${timeout} COST 60)
endforeach()

# Player runs: a GoogleTest executable whose suite is GamePlayer, one CTest entry per test.
file(GLOB tarne_game_player_sources CONFIGURE_DEPENDS "${tarne_game_tests_folder}/Player/*.cpp")
if(tarne_game_player_sources)
  add_executable(TarneGamePlayerTests ${tarne_game_player_sources})
  target_compile_options(TarneGamePlayerTests PRIVATE ${TARNE_WARNINGS})
  target_include_directories(TarneGamePlayerTests PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(TarneGamePlayerTests PRIVATE TarneClasses GTest::gtest GTest::gtest_main)
  add_dependencies(TarneGamePlayerTests tarne-player GameProject GameTestProject)
  gtest_add_tests(TARGET TarneGamePlayerTests SOURCES ${tarne_game_player_sources} TEST_LIST tarne_game_player_tests)
  tarne_game_test_labels(GamePlayer ${tarne_game_player_tests})
  # The player runs they make rasterize only the frames they capture, as the scenarios do.
  set_tests_properties(${tarne_game_player_tests} PROPERTIES TIMEOUT 180 ENVIRONMENT "TARNE_HEADLESS_DRAW=captured")
  # Twenty launches killed while saving, each followed by a launch that checks what they left.
  set_tests_properties(GamePlayer.KillDuringSave PROPERTIES TIMEOUT 420 COST 60)
  # Two players in one co-op room, under the GameServer fixture with its ports in the environment.
  target_sources(TarneGamePlayerTests PRIVATE "${tarne_game_tests_folder}/Player/Coop/CoopRunTests.cpp")
  add_dependencies(TarneGamePlayerTests GameServer)
  add_test(NAME GamePlayer.CoopTwoClients
    COMMAND ${CMAKE_COMMAND} -DPORTS_FILE=${TARNE_GAME_SERVER_PORTS}
            "-DCOMMAND=$<TARGET_FILE:TarneGamePlayerTests>;--gtest_filter=GamePlayer.CoopTwoClients"
            -P "${PROJECT_SOURCE_DIR}/cmake/RunWithGameServer.cmake")
  tarne_game_test_labels(GamePlayer GamePlayer.CoopTwoClients)
  set_tests_properties(GamePlayer.CoopTwoClients PROPERTIES TIMEOUT 660 FIXTURES_REQUIRED GameServer
    PASS_REGULAR_EXPRESSION "PASSED  \\] 1 test" FAIL_REGULAR_EXPRESSION "FAILED  \\]|SKIPPED \\]|the test ended with status")
endif()

# The repeated-line check of the scenario runs on outputs shaped as the player's, and through the
# runner against the fail expression above.
add_test(NAME GameTool.RepeatedLines
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/TestOutput/GameTool.RepeatedLines
          "-DFAIL_EXPRESSION=${tarne_repeated_line_failure}" -P "${PROJECT_SOURCE_DIR}/Tests/CMake/RepeatedLinesTest.cmake")
tarne_game_test_labels(GameTool GameTool.RepeatedLines)
set_tests_properties(GameTool.RepeatedLines PROPERTIES TIMEOUT 60)

# The game's benchmarks (Benchmarks/Game, Google Benchmark, built but not run by the suite): the
# script runtime hosted as the engine's scripting benchmarks host it, over the game's assemblies.
# A benchmark's further libraries: TARNE_BENCH_LIBS_<stem>, as the engine's.
if(TARNE_BENCHMARKS)
  # The panel benchmark's materials read the shader as a real device selects it.
  set(TARNE_BENCH_LIBS_WidgetPanelBenchmark TarneGfxDeviceopengles20 PkgConfig::HeadlessGL)
  # The enemy frame's chargers run on Area1's navigation mesh, baked from its scene.
  set(TARNE_BENCH_LIBS_EnemyFrameBenchmark TarneNavMeshBaker)
  # The frame-scaling benchmark plays the test project's stress level in the player, a child
  # process of its own for each repetition (the tests' child-process helper).
  set(TARNE_BENCH_LIBS_GameFrameScalingBenchmark GTest::gtest)
  file(GLOB tarne_game_benchmarks CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Benchmarks/Game/*.cpp")
  foreach(src IN LISTS tarne_game_benchmarks)
    get_filename_component(stem "${src}" NAME_WE)
    add_executable(Bench${stem} "${src}")
    target_compile_options(Bench${stem} PRIVATE ${TARNE_WARNINGS})
    target_compile_definitions(Bench${stem} PRIVATE TARNE_GAME_KITS_DLL="${TARNE_GAME_KITS_DLL}" TARNE_GAME_DLL="${TARNE_GAME_DLL}"
      TARNE_GAME_DEBUG_DLL="${TARNE_GAME_DEBUG_DLL}" TARNE_GAME_TESTS_DLL="${TARNE_GAME_TESTS_DLL}"
      TARNE_GAME_BENCH_DLL="${TARNE_GAME_BENCH_DLL}" TARNE_GAME_SHADERS_DIR="${PROJECT_SOURCE_DIR}/Game/Content/Shaders")
    target_link_libraries(Bench${stem} PRIVATE TarneMono TarneExportGeneratediPhonePlayer ${TARNE_BENCH_LIBS_${stem}}
      benchmark::benchmark benchmark::benchmark_main)
    add_dependencies(Bench${stem} TarneGameTestAssembly TarneGameBenchmarkAssembly)
  endforeach()
  target_compile_definitions(BenchEnemyFrameBenchmark PRIVATE TARNE_AREA1_SCENE="${PROJECT_SOURCE_DIR}/Game/Content/Scenes/Area1.scene.json")
  target_compile_definitions(BenchGameFrameScalingBenchmark PRIVATE TARNE_STRESS_INPUT="${tarne_game_tests_folder}/Scenarios/HeroInArea1.input")
  add_dependencies(BenchGameFrameScalingBenchmark tarne-player GameTestProject)
endif()

# The widget kit's content tools, in process and as the build runs them: GameTool.AtlasPacker and
# GameTool.BitmapFontTool.
add_executable(TarneUiContentToolsTests Tests/Tools/GameContent/Ui/UiContentToolsTests.cpp)
target_compile_options(TarneUiContentToolsTests PRIVATE ${TARNE_WARNINGS})
target_link_libraries(TarneUiContentToolsTests PRIVATE TarneUiContentTools GTest::gtest GTest::gtest_main)
target_compile_definitions(TarneUiContentToolsTests PRIVATE TARNE_ATLAS_PACK="$<TARGET_FILE:tarne-atlas-pack>"
  TARNE_FONT_BAKE="$<TARGET_FILE:tarne-font-bake>" TARNE_UI_TOOLS_WORK="${CMAKE_BINARY_DIR}/TestOutput/UiContentTools")
add_dependencies(TarneUiContentToolsTests tarne-atlas-pack tarne-font-bake)
add_test(NAME GameTool.AtlasPacker COMMAND TarneUiContentToolsTests --gtest_filter=AtlasPacker.*)
add_test(NAME GameTool.BitmapFontTool COMMAND TarneUiContentToolsTests --gtest_filter=BitmapFontTool.*)
tarne_game_test_labels(GameTool GameTool.AtlasPacker GameTool.BitmapFontTool)
set_tests_properties(GameTool.AtlasPacker GameTool.BitmapFontTool PROPERTIES TIMEOUT 120)

# Every class of the game's assemblies reached: TARNE_EVERY_CLASS_REACHED=1 scripts/test runs the
# release tests under the script runtime's coverage profiler (TARNE_MONO_PROFILE),
# scripts/lib/class-reach.py reducing each process's profile as it ends, then this check over what
# they reached: a class none of whose methods ran fails unless Tests/Game/Unreached.txt lists it
# with its reason. The runs of GameTool.PlayerReach profile themselves into results of their own
# (cmake/PlayerReach.cmake), which count too. A suite run without the profiler leaves no results,
# and the check is skipped.
add_test(NAME GameTool.EveryClassReached
  COMMAND python3 "${PROJECT_SOURCE_DIR}/scripts/lib/class-reach.py" check "${CMAKE_BINARY_DIR}/TestOutput/ClassReach/reached.txt"
          "${tarne_game_tests_folder}/Unreached.txt" --keep "${CMAKE_BINARY_DIR}/TestOutput/EveryClassReached.json"
          --runs "${tarne_player_reach_runs}")
tarne_game_test_labels(GameTool GameTool.EveryClassReached)
set_tests_properties(GameTool.EveryClassReached PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)

# The demo's loop for two minutes of game time, as scripts/soak plays it for thirty (scenario
# SoakLoop): its rows in GameSoak.csv of the build tree, its bounds scaled to the run, and no
# error or exception line on the way. It draws every frame: its bound on a frame's processor time
# holds the player's whole frame, which in a frame that draws nothing is mostly the machine's noise
# (it shares the machine with the suite, so its wall-clock frame times are only written down). With the
# levels lit and shadowed the software rasterizer draws its 14,000 frames in about seven minutes on
# a busy machine: it starts among the first (COST), with room for a slower one.
# Its four rounds load a level 26 times, and a line told once per level's object (the scene
# controller's phases, the HUD's reset) comes back that often: its limit on repeated lines leaves
# room for those and a round more, and still catches a line told every frame, hit or drop.
set(tarne_soak_repeat_limit 40)
add_test(NAME GamePlayer.SoakDemoLoop2Min
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:tarne-player> -DPROJECT=${TARNE_GAME_TEST_PROJECT} -DPORTS_FILE=${TARNE_GAME_SERVER_PORTS}
          -DFRAMES=14000 -DHOME=${CMAKE_BINARY_DIR}/TestOutput/GamePlayer.SoakDemoLoop2Min -DSECONDS=900
          -DREPEAT_LIMIT=${tarne_soak_repeat_limit} -P "${PROJECT_SOURCE_DIR}/cmake/RunScenario.cmake")
tarne_game_test_labels(GamePlayer GamePlayer.SoakDemoLoop2Min)
set_tests_properties(GamePlayer.SoakDemoLoop2Min PROPERTIES
  ENVIRONMENT "TARNE_SCENARIO=SoakLoop;TARNE_SOAK_MINUTES=2;TARNE_SOAK_CSV=${CMAKE_BINARY_DIR}/GameSoak.csv;LP_NUM_THREADS=0"
  PASS_REGULAR_EXPRESSION "scenario SoakLoop: passed"
  FAIL_REGULAR_EXPRESSION "scenario SoakLoop: failed|the player ended with status|Exception|[^_A-Za-z][Ee]rror|${tarne_repeated_line_failure}|${tarne_memory_fault_failure}"
  FIXTURES_REQUIRED GameServer TIMEOUT 930 COST 450)
