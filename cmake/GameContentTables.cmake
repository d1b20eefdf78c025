# The game's content tools written in C# and the staging folder of text assets they fill: the
# record-table store's header and archives ("records/..."), the language texts ("texts/<language>"),
# the settings ("settings/game") and the state-machine charts ("Machines/<name>.chart"). The content compiler makes each staged file a TextAsset at its
# path relative to the folder. Needs TARNE_MCS and TARNE_MONO.
#
# TARNE_GAME_CONTENT_STAGING is the folder; TARNE_GAME_CONTENT_STAGING_STAMP the file its build
# writes last, which a command reading the folder depends on, beside the target GameContentStaging;
# both are also appended to TARNE_GAME_TEXT_ASSET_FILES and TARNE_GAME_TEXT_ASSET_TARGETS.

set(TARNE_GAME_CONTENT "${PROJECT_SOURCE_DIR}/Game/Content")
set(TARNE_GAME_CONTENT_STAGING "${CMAKE_BINARY_DIR}/GameContentStaging")
set(TARNE_GAME_CONTENT_STAGING_STAMP "${CMAKE_BINARY_DIR}/GameContentStaging.stamp")
set(tarne_content_tools "${CMAKE_BINARY_DIR}/Tools/GameContent")

# The tools build standalone: plain mono and the framework, no engine.
set(TARNE_RECORD_TABLE_PACKER "${tarne_content_tools}/RecordTablePacker.exe")
file(GLOB tarne_packer_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tools/GameContent/Common/*.cs"
  "${PROJECT_SOURCE_DIR}/Tools/GameContent/RecordTablePacker/*.cs")
add_custom_command(
  OUTPUT "${TARNE_RECORD_TABLE_PACKER}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_content_tools}"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -r:System.Json.dll -out:${TARNE_RECORD_TABLE_PACKER} ${tarne_packer_sources}
  DEPENDS ${tarne_packer_sources}
  COMMENT "Compiling RecordTablePacker.exe"
  VERBATIM)

# The stager reads lines with the game's own reader, so the build refuses what the game would misread.
set(TARNE_TEXT_ASSET_STAGER "${tarne_content_tools}/TextAssetStager.exe")
set(tarne_key_value_lines "${PROJECT_SOURCE_DIR}/Game/State/KeyValueLines.cs")
file(GLOB tarne_stager_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tools/GameContent/Common/*.cs"
  "${PROJECT_SOURCE_DIR}/Tools/GameContent/TextAssets/*.cs")
list(APPEND tarne_stager_sources "${tarne_key_value_lines}")
add_custom_command(
  OUTPUT "${TARNE_TEXT_ASSET_STAGER}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_content_tools}"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -out:${TARNE_TEXT_ASSET_STAGER} ${tarne_stager_sources}
  DEPENDS ${tarne_stager_sources}
  COMMENT "Compiling TextAssetStager.exe"
  VERBATIM)

# Sources are named relative to the repository so that refusals read "Game/Content/...:line: ...".
file(GLOB_RECURSE tarne_table_sources CONFIGURE_DEPENDS "${TARNE_GAME_CONTENT}/Tables/*")
file(GLOB tarne_language_sources CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${TARNE_GAME_CONTENT}/Texts/*.txt")
set(tarne_text_assets "Game/Content/Settings/game.txt" "${TARNE_GAME_CONTENT_STAGING}/settings/game")
set(tarne_text_sources "${TARNE_GAME_CONTENT}/Settings/game.txt")
foreach(tarne_language_source IN LISTS tarne_language_sources)
  get_filename_component(tarne_language "${tarne_language_source}" NAME_WE)
  list(APPEND tarne_text_assets "${tarne_language_source}" "${TARNE_GAME_CONTENT_STAGING}/texts/${tarne_language}")
  list(APPEND tarne_text_sources "${PROJECT_SOURCE_DIR}/${tarne_language_source}")
endforeach()

# The state-machine charts, at their paths in the content folder ("Machines/<name>.chart").
file(GLOB tarne_chart_sources CONFIGURE_DEPENDS "${TARNE_GAME_CONTENT}/Machines/*.chart")
set(tarne_chart_copies COMMAND ${CMAKE_COMMAND} -E make_directory "${TARNE_GAME_CONTENT_STAGING}/Machines")
foreach(tarne_chart IN LISTS tarne_chart_sources)
  get_filename_component(tarne_chart_name "${tarne_chart}" NAME)
  list(APPEND tarne_chart_copies COMMAND ${CMAKE_COMMAND} -E copy "${tarne_chart}" "${TARNE_GAME_CONTENT_STAGING}/Machines/${tarne_chart_name}")
endforeach()

# The weapons' element tables ("weapons/element_tables").
set(tarne_weapon_tables "${TARNE_GAME_CONTENT}/Weapons/ElementTables.txt")
list(APPEND tarne_chart_copies COMMAND ${CMAKE_COMMAND} -E make_directory "${TARNE_GAME_CONTENT_STAGING}/weapons"
  COMMAND ${CMAKE_COMMAND} -E copy "${tarne_weapon_tables}" "${TARNE_GAME_CONTENT_STAGING}/weapons/element_tables")
list(APPEND tarne_chart_sources "${tarne_weapon_tables}")
# The weapon kinds' constants ("weapons/kind_constants").
set(tarne_weapon_constants "${TARNE_GAME_CONTENT}/WeaponKindConstants.tsv")
list(APPEND tarne_chart_copies COMMAND ${CMAKE_COMMAND} -E copy "${tarne_weapon_constants}" "${TARNE_GAME_CONTENT_STAGING}/weapons/kind_constants")
list(APPEND tarne_chart_sources "${tarne_weapon_constants}")

# The folder is made anew each time, so a removed source leaves no stale asset behind.
add_custom_command(
  OUTPUT "${TARNE_GAME_CONTENT_STAGING_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${TARNE_GAME_CONTENT_STAGING}" "${TARNE_GAME_CONTENT_STAGING_STAMP}"
  COMMAND ${TARNE_MONO} --debug "${TARNE_RECORD_TABLE_PACKER}" Game/Content/Tables "${TARNE_GAME_CONTENT_STAGING}/records"
  COMMAND ${TARNE_MONO} --debug "${TARNE_TEXT_ASSET_STAGER}" ${tarne_text_assets}
  ${tarne_chart_copies}
  COMMAND ${CMAKE_COMMAND} -E touch "${TARNE_GAME_CONTENT_STAGING_STAMP}"
  DEPENDS "${TARNE_RECORD_TABLE_PACKER}" "${TARNE_TEXT_ASSET_STAGER}" ${tarne_table_sources} ${tarne_text_sources}
          ${tarne_chart_sources}
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Staging the game's tables, texts and settings"
  VERBATIM)
add_custom_target(GameContentStaging ALL DEPENDS "${TARNE_GAME_CONTENT_STAGING_STAMP}")
# What the game projects' content step waits for.
list(APPEND TARNE_GAME_TEXT_ASSET_FILES "${TARNE_GAME_CONTENT_STAGING_STAMP}")
list(APPEND TARNE_GAME_TEXT_ASSET_TARGETS GameContentStaging)

# The tools' tests, plain mono programs that call the tools in process and run them as the build
# does, with the engine tests' assertions and runner.
set(tarne_tool_tests "${CMAKE_BINARY_DIR}/Tests/Tools/GameContent")
set(tarne_tool_test_source "${PROJECT_SOURCE_DIR}/Tests/Tools/GameContent")
set(tarne_packer_tests "${tarne_tool_tests}/RecordTablePackerTests.exe")
set(tarne_stager_tests "${tarne_tool_tests}/TextAssetsTests.exe")
file(GLOB tarne_packer_test_sources CONFIGURE_DEPENDS "${tarne_tool_test_source}/RecordTablePacker/*.cs")
file(GLOB tarne_stager_test_sources CONFIGURE_DEPENDS "${tarne_tool_test_source}/TextAssets/*.cs")
# The settings' environment override is asked under plain mono too, beside the stager's tests
# (the literals name some bone paths and clips).
set(tarne_game_settings_sources "${PROJECT_SOURCE_DIR}/Game/State/GameSettings.cs" "${PROJECT_SOURCE_DIR}/Game/State/GameLiterals.cs"
    "${PROJECT_SOURCE_DIR}/Game/State/BonePaths.cs" "${PROJECT_SOURCE_DIR}/Game/State/AnimationNames.cs")
file(GLOB tarne_tool_test_support CONFIGURE_DEPENDS "${tarne_tool_test_source}/Support/*.cs")
add_custom_command(
  OUTPUT "${tarne_packer_tests}" "${tarne_stager_tests}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_tool_tests}"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -r:System.Json.dll -r:${TARNE_RECORD_TABLE_PACKER} -r:${TARNE_TEST_DLL}
          -r:${TARNE_ENGINE_DLL} -out:${tarne_packer_tests} ${tarne_packer_test_sources} ${tarne_tool_test_support}
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -r:${TARNE_TEXT_ASSET_STAGER} -r:${TARNE_TEST_DLL} -r:${TARNE_ENGINE_DLL}
          -out:${tarne_stager_tests} ${tarne_stager_test_sources} ${tarne_tool_test_support} ${tarne_game_settings_sources}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TARNE_RECORD_TABLE_PACKER}" "${TARNE_TEXT_ASSET_STAGER}" "${TARNE_ENGINE_DLL}"
          "${TARNE_TEST_DLL}" "${tarne_tool_tests}"
  DEPENDS ${tarne_packer_test_sources} ${tarne_stager_test_sources} ${tarne_tool_test_support} ${tarne_game_settings_sources}
          "${TARNE_RECORD_TABLE_PACKER}" "${TARNE_TEXT_ASSET_STAGER}" "${TARNE_ENGINE_DLL}" "${TARNE_TEST_DLL}"
  VERBATIM)
add_custom_target(GameContentToolTests ALL DEPENDS "${tarne_packer_tests}" "${tarne_stager_tests}")

add_test(NAME GameTool.RecordTablePacker
  COMMAND ${TARNE_MONO} --debug "${tarne_packer_tests}" "${TARNE_MONO}" "${TARNE_RECORD_TABLE_PACKER}" "${TARNE_GAME_CONTENT}/Tables")
add_test(NAME GameTool.TextAssets
  COMMAND ${TARNE_MONO} --debug "${tarne_stager_tests}" "${TARNE_MONO}" "${TARNE_TEXT_ASSET_STAGER}")
set_tests_properties(GameTool.RecordTablePacker GameTool.TextAssets PROPERTIES
  PASS_REGULAR_EXPRESSION "[0-9]+ passed, 0 failed" FAIL_REGULAR_EXPRESSION "FAILED" LABELS "game;GameTool;managed" TIMEOUT 120)

# The test project's own text assets under "fixtures/": the archives the store's tests read,
# packed from Tests/Game/Fixtures/Tables ("fixtures/records/"), the faulty ones derived from them
# that the packer never writes (Tests/Game/Fixtures/Build/FixtureArchives.cs), the configuration
# loaders' fixture tables from Tests/Game/Fixtures/ConfigTables ("fixtures/config/"), and the game's table
# sources as they are ("fixtures/tablesources/NN-name"), which the tests compare the packed game
# tables with, and the content's maps of bone paths to rigs and of clips to rigs
# ("fixtures/content/BonePaths", "fixtures/content/ClipMap") and the physics layers' names
# ("fixtures/content/layers") and the input bindings ("fixtures/content/controls"), which the content
# test resolves.
set(TARNE_GAME_TEST_CONTENT_STAGING "${CMAKE_BINARY_DIR}/GameTestContentStaging")
set(TARNE_GAME_TEST_CONTENT_STAGING_STAMP "${CMAKE_BINARY_DIR}/GameTestContentStaging.stamp")
set(tarne_fixture_archives "${tarne_content_tools}/FixtureArchives.exe")
set(tarne_fixture_archives_source "${PROJECT_SOURCE_DIR}/Tests/Game/Fixtures/Build/FixtureArchives.cs")
add_custom_command(
  OUTPUT "${tarne_fixture_archives}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_content_tools}"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -out:${tarne_fixture_archives} ${tarne_fixture_archives_source}
  DEPENDS "${tarne_fixture_archives_source}"
  COMMENT "Compiling FixtureArchives.exe"
  VERBATIM)
file(GLOB_RECURSE tarne_fixture_table_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/Game/Fixtures/Tables/*"
  "${PROJECT_SOURCE_DIR}/Tests/Game/Fixtures/ConfigTables/*")
file(GLOB tarne_game_table_rows CONFIGURE_DEPENDS "${TARNE_GAME_CONTENT}/Tables/*.tsv")
set(tarne_fixtures "${TARNE_GAME_TEST_CONTENT_STAGING}/fixtures")
set(tarne_table_source_copies "")
foreach(tarne_rows IN LISTS tarne_game_table_rows)
  get_filename_component(tarne_rows_name "${tarne_rows}" NAME_WE)
  list(APPEND tarne_table_source_copies COMMAND ${CMAKE_COMMAND} -E copy "${tarne_rows}" "${tarne_fixtures}/tablesources/${tarne_rows_name}")
endforeach()
set(tarne_content_maps "${TARNE_GAME_CONTENT}/Rigs/BonePaths.tsv" "${TARNE_GAME_CONTENT}/Clips/ClipMap.tsv"
  "${TARNE_GAME_CONTENT}/layers.json" "${TARNE_GAME_CONTENT}/Settings/controls.txt")
add_custom_command(
  OUTPUT "${TARNE_GAME_TEST_CONTENT_STAGING_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${TARNE_GAME_TEST_CONTENT_STAGING}" "${TARNE_GAME_TEST_CONTENT_STAGING_STAMP}"
  COMMAND ${TARNE_MONO} --debug "${TARNE_RECORD_TABLE_PACKER}" Tests/Game/Fixtures/Tables "${tarne_fixtures}/records"
  COMMAND ${TARNE_MONO} --debug "${tarne_fixture_archives}" "${tarne_fixtures}/records" "${tarne_fixtures}"
  COMMAND ${TARNE_MONO} --debug "${TARNE_RECORD_TABLE_PACKER}" Tests/Game/Fixtures/ConfigTables "${tarne_fixtures}/config"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_fixtures}/tablesources"
  ${tarne_table_source_copies}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tarne_fixtures}/content"
  COMMAND ${CMAKE_COMMAND} -E copy "${TARNE_GAME_CONTENT}/Rigs/BonePaths.tsv" "${tarne_fixtures}/content/BonePaths"
  COMMAND ${CMAKE_COMMAND} -E copy "${TARNE_GAME_CONTENT}/Clips/ClipMap.tsv" "${tarne_fixtures}/content/ClipMap"
  COMMAND ${CMAKE_COMMAND} -E copy "${TARNE_GAME_CONTENT}/layers.json" "${tarne_fixtures}/content/layers"
  COMMAND ${CMAKE_COMMAND} -E copy "${TARNE_GAME_CONTENT}/Settings/controls.txt" "${tarne_fixtures}/content/controls"
  COMMAND ${CMAKE_COMMAND} -E touch "${TARNE_GAME_TEST_CONTENT_STAGING_STAMP}"
  DEPENDS "${TARNE_RECORD_TABLE_PACKER}" "${tarne_fixture_archives}" ${tarne_fixture_table_sources} ${tarne_game_table_rows}
          ${tarne_content_maps}
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Staging the test project's fixture archives and table sources"
  VERBATIM)
add_custom_target(GameTestContentStaging ALL DEPENDS "${TARNE_GAME_TEST_CONTENT_STAGING_STAMP}")
