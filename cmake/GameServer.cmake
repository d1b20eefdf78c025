# The loopback game server (Tools/GameServer), a plain mono program referencing nothing of the
# game, and its tests: GameTool.Server<Name>, one per Tests/Tools/GameServer/Server<Name>Tests.cs,
# all in one plain mono assembly that runs the class its first argument names. Needs TARNE_MCS,
# TARNE_MONO and TARNE_TEST_DLL.

set(TARNE_GAME_SERVER "${CMAKE_BINARY_DIR}/Tools/tarne-game-server.exe")
file(GLOB tarne_server_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tools/GameServer/*.cs")
add_custom_command(
  OUTPUT "${TARNE_GAME_SERVER}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/Tools"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -out:${TARNE_GAME_SERVER} ${tarne_server_sources}
  DEPENDS ${tarne_server_sources}
  COMMENT "Compiling tarne-game-server.exe"
  VERBATIM)
add_custom_target(GameServer ALL DEPENDS "${TARNE_GAME_SERVER}")

set(tarne_server_test_source "${PROJECT_SOURCE_DIR}/Tests/Tools/GameServer")
set(tarne_server_tests_dir "${CMAKE_BINARY_DIR}/Tests/Tools/GameServer")
set(tarne_server_tests "${tarne_server_tests_dir}/GameServerTests.exe")
file(GLOB tarne_server_test_sources CONFIGURE_DEPENDS "${tarne_server_test_source}/*.cs" "${tarne_server_test_source}/Support/*.cs")
add_custom_command(
  OUTPUT "${tarne_server_tests}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_server_tests_dir}"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -r:${TARNE_GAME_SERVER} -r:${TARNE_TEST_DLL} -r:${TARNE_ENGINE_DLL}
          -out:${tarne_server_tests} ${tarne_server_test_sources}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TARNE_GAME_SERVER}" "${TARNE_ENGINE_DLL}" "${TARNE_TEST_DLL}" "${tarne_server_tests_dir}"
  DEPENDS ${tarne_server_test_sources} "${TARNE_GAME_SERVER}" "${TARNE_ENGINE_DLL}" "${TARNE_TEST_DLL}"
  VERBATIM)
add_custom_target(GameServerTests ALL DEPENDS "${tarne_server_tests}")

file(GLOB tarne_server_test_classes CONFIGURE_DEPENDS RELATIVE "${tarne_server_test_source}" "${tarne_server_test_source}/*Tests.cs")
foreach(tarne_server_test_class IN LISTS tarne_server_test_classes)
  get_filename_component(tarne_class "${tarne_server_test_class}" NAME_WE)
  string(REGEX REPLACE "Tests$" "" tarne_name "${tarne_class}")
  add_test(NAME GameTool.${tarne_name}
    COMMAND ${TARNE_MONO} --debug "${tarne_server_tests}" ${tarne_class} "${TARNE_MONO}" "${TARNE_GAME_SERVER}")
  set_tests_properties(GameTool.${tarne_name} PROPERTIES
    PASS_REGULAR_EXPRESSION "[0-9]+ passed, 0 failed" FAIL_REGULAR_EXPRESSION "FAILED" LABELS "game;GameTool;managed" TIMEOUT 120)
endforeach()
# A minute of load, with the set-up before it.
# A minute of mostly waiting: it starts among the first (COST) so that it does not end the suite alone.
set_tests_properties(GameTool.ServerLoad PROPERTIES TIMEOUT 150 COST 60)
# Two minutes of the scripted peers' rounds, which run on the wall clock: started early, with room.
set_tests_properties(GameTool.ServerPeers PROPERTIES TIMEOUT 300 COST 60)

# tarne_game_server_fixture(<fixture> <test stem>): the CTest fixture <fixture>, a server started by
# GameTool.<stem>Start and stopped by GameTool.<stem>Stop, its ports file and log in
# TestOutput/<fixture>.
function(tarne_game_server_fixture fixture stem)
  set(folder "${CMAKE_BINARY_DIR}/TestOutput/${fixture}")
  add_test(NAME GameTool.${stem}Start
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" start "${TARNE_MONO}" "${TARNE_GAME_SERVER}"
            "${folder}/ports.env" "${folder}/server.log")
  add_test(NAME GameTool.${stem}Stop
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/lib/game-server.sh" stop "${folder}/ports.env")
  set_tests_properties(GameTool.${stem}Start PROPERTIES FIXTURES_SETUP ${fixture}
    PASS_REGULAR_EXPRESSION "^Game server listening: login 127.0.0.1:[0-9]+" LABELS "game;GameTool;managed" TIMEOUT 60)
  set_tests_properties(GameTool.${stem}Stop PROPERTIES FIXTURES_CLEANUP ${fixture}
    PASS_REGULAR_EXPRESSION "quit: ok" LABELS "game;GameTool;managed" TIMEOUT 60)
endfunction()

# The fixture "GameServer": one server for the tests that need it, its ports file in the build
# tree. A scenario with SERVER and a Tests/Game class marked [NeedsGameServer] require it and run
# with the ports file's lines in their environment.
set(TARNE_GAME_SERVER_PORTS "${CMAKE_BINARY_DIR}/TestOutput/GameServer/ports.env")
tarne_game_server_fixture(GameServer Server)
# The fixture "RobotServer": a server of the robot scenarios' own, so that the rooms the other
# tests leave on the shared one (a scripted peer's room never starts) are not theirs to join.
set(TARNE_ROBOT_SERVER_PORTS "${CMAKE_BINARY_DIR}/TestOutput/RobotServer/ports.env")
tarne_game_server_fixture(RobotServer RobotServer)
