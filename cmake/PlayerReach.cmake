# GameTool.PlayerReach: how much of TarneGame.dll and TarneKits.dll the input-driven runs reach, per
# method (scripts/lib/class-reach.py player-reach): the main demo (GameScenario.DemoFlow), each leg
# scripts/play plays after it (GamePlayer.DemoLeg.<leg>) and any run given to
# tarne_player_reach_run (the crawl, and the desktop player's controls). Each run writes its
# coverage and reduces it per method into TestOutput/PlayerReach/runs/<test>.txt as it ends;
# PlayerReach, which needs them all (the PlayerReachRuns fixture), prints the figure and a row per
# source folder, writes TestOutput/PlayerReach/reach.txt and reach.png, and fails on an unreached method
# Tests/Game/PlayerUnreached.txt does not list and on a listed one that is reached. Every run
# counts in scripts/test: the legs take about 90 s of processor time beside the rest of the suite.
#   ctest -R '^GameTool\.PlayerReach$'   reruns the runs (as fixtures) and the check
#   python3 scripts/lib/class-reach.py player-reach build/<folder>/TestOutput/PlayerReach/runs \
#     Tests/Game/PlayerUnreached.txt --out /tmp/reach --write [--also <a copy of an earlier runs folder>]
#                                          rewrites the list from the last runs (see its header)
set(tarne_player_reach_runs "${CMAKE_BINARY_DIR}/TestOutput/PlayerReach/runs")

# tarne_player_reach_run(<test>...): PlayerReach counts what <test>'s player runs reach. Its runs
# through cmake/RunScenario.cmake (or scripts/lib/demo-legs.py) profile themselves into its results;
# call after the test's own fixture and environment properties are set. The scripts' random
# numbers start from one seed, so that a run meets the same fights each time and reaches the same
# methods: what still varies (a server's reply timing) is listed as "sometimes".
function(tarne_player_reach_run)
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TARNE_REACH_RESULTS=${tarne_player_reach_runs}/${test}.txt"
      "TARNE_RANDOM_SEED=1" "TARNE_REPEATABLE=1")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_SETUP PlayerReachRuns)
    set_property(GLOBAL APPEND PROPERTY tarne_player_reach_tests ${test})
  endforeach()
endfunction()

# The legs, read from scripts/play (scripts/lib/demo-legs.py), each from the main demo's saves
# (the DemoSaves fixture) beside its server, on the project scripts/play plays; a battle leg first
# makes the veteran's save from them on the test project, as scripts/play does, and a fresh leg
# (use_fresh_save) starts with no save at all, a first launch. As in scripts/play
# they do not keep the server's time, but for the legs scripts/play paces to the wall's clock
# (TARNE_HEADLESS_PACE=wall: the versus legs, the rescues and the dropped leg, whose matches and
# drop run on the server's clock; each ends once its result shows). The legs that send the server a command (its match
# target, a reward) take turns. GamePlayer.DemoLegs fails when scripts/play's legs cannot be read.
function(tarne_demo_legs)
  set(project "${TARNE_GAME_PROJECT}")
  if(TARGET GameDemoProject)
    set(project "${TARNE_GAME_DEMO_PROJECT}")
  endif()
  set(tool "${PROJECT_SOURCE_DIR}/scripts/lib/demo-legs.py")
  set(list_command python3 "${tool}" list "${PROJECT_SOURCE_DIR}/scripts/play" --demo "${PROJECT_SOURCE_DIR}/Game/Content/Demo")
  file(GLOB inputs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/Content/Demo/*.input")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/play" "${tool}")
  add_test(NAME GamePlayer.DemoLegs COMMAND ${list_command})
  tarne_game_test_labels(GamePlayer GamePlayer.DemoLegs)
  set_tests_properties(GamePlayer.DemoLegs PROPERTIES TIMEOUT 30)
  # The legs are read from scripts/play's text, never run through bash: a line bash cannot parse (a
  # quote inside a quoted pattern) stops a player's scripts/play there, unseen by every leg. The other
  # shell scripts a player or CI runs are checked with it.
  add_test(NAME GamePlayer.ScriptsParse
    COMMAND bash -c "for f in scripts/* scripts/lib/*.sh .ci/run; do [ -f \"$f\" ] || continue; head -n 1 \"$f\" | grep -q bash || continue; bash -n \"$f\" || exit 1; done"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
  tarne_game_test_labels(GamePlayer GamePlayer.ScriptsParse)
  set_tests_properties(GamePlayer.ScriptsParse PROPERTIES TIMEOUT 30)
  execute_process(COMMAND ${list_command} --brief OUTPUT_VARIABLE legs ERROR_VARIABLE why RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "the demo's legs: ${why}")
    return()
  endif()
  string(REPLACE "\n" ";" legs "${legs}")
  foreach(leg IN LISTS legs)
    if(leg STREQUAL "")
      continue()
    endif()
    string(REPLACE " " ";" leg "${leg}")
    list(GET leg 0 name)
    list(GET leg 1 frames)
    list(GET leg 2 commands)
    set(test GamePlayer.DemoLeg.${name})
    # The leg's own length at 60 frames a second, and a minute for the start and the profile.
    math(EXPR seconds "${frames} / 60 + 60")
    math(EXPR timeout "${seconds} + 30")
    add_test(NAME ${test}
      COMMAND python3 "${tool}" run "${PROJECT_SOURCE_DIR}/scripts/play" ${name} --player $<TARGET_FILE:tarne-player>
              --project "${project}" --test-project "${TARNE_GAME_TEST_PROJECT}" --ports "${tarne_demo_server_ports}" --seconds ${seconds}
              --data "${CMAKE_BINARY_DIR}/TestOutput/GameScenario.DemoFlow/data/tarne" --home "${CMAKE_BINARY_DIR}/TestOutput/${test}")
    tarne_game_test_labels(GamePlayer ${test})
    # A bot that cannot go on says so and lets the run end: its line fails the leg, not only the
    # reach its later steps would have shown. So does a write past a block's end, told where the
    # block is freed, long before the heap it broke would fail somewhere else.
    set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout} FIXTURES_REQUIRED "DemoGameServer;DemoSaves"
      FAIL_REGULAR_EXPRESSION "flow: [a-z -]+: failed: |${tarne_memory_fault_failure}")
    if(NOT commands EQUAL 0)
      set_tests_properties(${test} PROPERTIES RESOURCE_LOCK DemoGameServerState)
    endif()
    tarne_player_reach_run(${test})
  endforeach()
endfunction()

# At the end of the folder's tests, so that every run given to tarne_player_reach_run is known.
function(tarne_player_reach_test)
  tarne_demo_legs()
  # The desktop player's reach comes from its scenarios' input files, which replay the same way
  # each run; its crawl settles its screens on the wall's clock too and takes other ways under load.
  # The launch's save handling, on the save folders its scenarios prepare, their boxes tapped.
  foreach(run GameScenario.Crawl GameScenario.DesktopControls GameScenario.GamepadControls GameScenario.LaunchSaveRepair
              GameScenario.LaunchDamagedProfile GameScenario.LaunchFormatOne GameScenario.LaunchFormatThree
              GameScenario.CharacterSetAside)
    if(TEST ${run})
      tarne_player_reach_run(${run})
    endif()
  endforeach()
  get_property(runs GLOBAL PROPERTY tarne_player_reach_tests)
  set(expect "")
  foreach(run IN LISTS runs)
    list(APPEND expect --expect ${run})
  endforeach()
  add_test(NAME GameTool.PlayerReach
    COMMAND python3 "${PROJECT_SOURCE_DIR}/scripts/lib/class-reach.py" player-reach "${tarne_player_reach_runs}"
            "${PROJECT_SOURCE_DIR}/Tests/Game/PlayerUnreached.txt" --out "${CMAKE_BINARY_DIR}/TestOutput/PlayerReach" ${expect})
  tarne_game_test_labels(GameTool GameTool.PlayerReach)
  set_tests_properties(GameTool.PlayerReach PROPERTIES FIXTURES_REQUIRED PlayerReachRuns TIMEOUT 120)
endfunction()
cmake_language(DEFER CALL tarne_player_reach_test)

# The reduction, the check and the reading of scripts/play's legs, on small fixtures.
add_test(NAME GameTool.PlayerReachTool COMMAND python3 "${PROJECT_SOURCE_DIR}/Tests/Tools/PlayerReach/PlayerReachTests.py")
tarne_game_test_labels(GameTool GameTool.PlayerReachTool)
set_tests_properties(GameTool.PlayerReachTool PROPERTIES TIMEOUT 60)
