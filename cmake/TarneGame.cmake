# The game: its assemblies, compiled with mcs like the engine's, and its two data folders written by
# the content compiler from Game/Content.
#   TarneKits.dll       Game/Kits/**                          against TarneEngine.dll
#   TarneGame.dll       Game/** but Kits, Bot, Debug and Robots  against the above
#   TarneGameBot.dll    Game/Bot/**: the demo's and the crawl's bots  against the above; never shipped
#   TarneGameDebug.dll  Game/Debug/** and Game/Robots/**      against the above; test projects only
#   TarneGameTests.dll  Tests/Game/**.cs but Pure/            against all of them
# build/release/GameProject is what ships; build/release/GameDemoProject is it with TarneGameBot.dll
# and a BotDirector object in level 0, which scripts/play's demo runs; build/release/GameTestProject
# adds TarneGameBot.dll, TarneGameDebug.dll, the test-only levels of Tests/Game/levels.txt and a
# ScenarioDriver and a BotDirector object in level 0; build/release/GLES11GameTestProject is the same
# on the OpenGL ES 1.1 device, for the screenshots.
# Every project's built-in resources file holds what the immediate-mode GUI draws with (the sample
# builder's GuiResources.json), so a level may draw with the default skin, and the engine's lit
# shaders (LitResources.json) that figures, props and ground draw with.

set(TARNE_LIT_RESOURCES "${PROJECT_SOURCE_DIR}/Tools/SampleProjectBuilder/LitResources.json")
set(TARNE_GAME_KITS_DLL "${TARNE_MANAGED_DIR}/TarneKits.dll")
set(TARNE_GAME_DLL "${TARNE_MANAGED_DIR}/TarneGame.dll")
set(TARNE_GAME_BOT_DLL "${TARNE_MANAGED_DIR}/TarneGameBot.dll")
set(TARNE_GAME_DEBUG_DLL "${TARNE_MANAGED_DIR}/TarneGameDebug.dll")
set(TARNE_GAME_TESTS_DLL "${CMAKE_BINARY_DIR}/Tests/Game/TarneGameTests.dll")

file(GLOB_RECURSE tarne_game_kits_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/Kits/*.cs")
file(GLOB_RECURSE tarne_game_bot_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/Bot/*.cs")
file(GLOB_RECURSE tarne_game_debug_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/Debug/*.cs"
  "${PROJECT_SOURCE_DIR}/Game/Robots/*.cs")
file(GLOB_RECURSE tarne_game_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/*.cs")
list(FILTER tarne_game_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/Game/(Kits|Bot|Debug|Robots)/")
file(GLOB_RECURSE tarne_game_test_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/Game/*.cs")
# Tests/Game/Fixtures/Build holds the tools that make fixtures at build time.
list(FILTER tarne_game_test_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/Tests/Game/(Pure|Fixtures/Build)/")
# The pure tests' helpers (made-up fonts and the like) serve the host's tests as well.
file(GLOB_RECURSE tarne_game_pure_support_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/Game/Pure/Support/*.cs")
list(APPEND tarne_game_test_sources ${tarne_game_pure_support_sources})
# The widget benchmarks' kit serves the game benchmarks' scripts, which live in the tests' assembly.
list(APPEND tarne_game_test_sources "${PROJECT_SOURCE_DIR}/Benchmarks/Game/WidgetBenchKit.cs")
# The engine tests' assertions and host hooks (frame stepping, touches, log capture, the host's
# in-process services, the particle emitters' switches and the materials' queues) serve the game's.
if(tarne_game_test_sources)
  list(APPEND tarne_game_test_sources "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/Assert.cs"
    "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/EngineHost.cs" "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/ServiceTestSupport.cs"
    "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/ParticleFixture.cs" "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/MaterialFixture.cs")
endif()

# tarne_game_assembly(<output dll> SOURCES ... REFERENCES ...): one mcs run, with debug information
# for file and line in stack traces.
function(tarne_game_assembly output)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;REFERENCES")
  get_filename_component(folder "${output}" DIRECTORY)
  get_filename_component(name "${output}" NAME)
  list(TRANSFORM arg_REFERENCES PREPEND "-r:" OUTPUT_VARIABLE references)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -target:library ${references} -out:${output} ${arg_SOURCES}
    DEPENDS ${arg_SOURCES} ${arg_REFERENCES}
    COMMENT "Compiling ${name}"
    VERBATIM)
endfunction()

tarne_game_assembly("${TARNE_GAME_KITS_DLL}" SOURCES ${tarne_game_kits_sources} REFERENCES "${TARNE_ENGINE_DLL}")
tarne_game_assembly("${TARNE_GAME_DLL}" SOURCES ${tarne_game_sources}
  REFERENCES "${TARNE_ENGINE_DLL}" "${TARNE_GAME_KITS_DLL}")
tarne_game_assembly("${TARNE_GAME_BOT_DLL}" SOURCES ${tarne_game_bot_sources}
  REFERENCES "${TARNE_ENGINE_DLL}" "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}")
tarne_game_assembly("${TARNE_GAME_DEBUG_DLL}" SOURCES ${tarne_game_debug_sources}
  REFERENCES "${TARNE_ENGINE_DLL}" "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}" "${TARNE_GAME_BOT_DLL}")
add_custom_target(TarneGameAssemblies ALL DEPENDS "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}" "${TARNE_GAME_BOT_DLL}"
  "${TARNE_GAME_DEBUG_DLL}")
add_dependencies(TarneGameAssemblies TarneEngineAssembly)
if(tarne_game_test_sources)
  tarne_game_assembly("${TARNE_GAME_TESTS_DLL}" SOURCES ${tarne_game_test_sources}
    REFERENCES "${TARNE_ENGINE_DLL}" "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}" "${TARNE_GAME_BOT_DLL}"
               "${TARNE_GAME_DEBUG_DLL}")
  add_custom_target(TarneGameTestAssembly ALL DEPENDS "${TARNE_GAME_TESTS_DLL}")
  add_dependencies(TarneGameTestAssembly TarneGameAssemblies)
endif()

# The content compiler: the sample builder's writer under the game's scene, prefab and asset sources.
add_library(TarneGameContent STATIC Tools/GameContent/GameContentCompiler.cpp Tools/GameContent/ControlBindings.cpp)
target_include_directories(TarneGameContent PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(TarneGameContent PRIVATE ${TARNE_WARNINGS})
target_link_libraries(TarneGameContent PUBLIC TarneSerializedFileWriter TarneNavMeshBaker TarneWebStreamWriter)
add_executable(GameContent Tools/GameContent/main.cpp)
target_compile_options(GameContent PRIVATE ${TARNE_WARNINGS})
target_link_libraries(GameContent PRIVATE TarneGameContent TarneBuilderEngine)

# The widget kit's content tools: sprite atlases and bitmap fonts as pages, materials and prefabs.
add_library(TarneUiContentTools STATIC Tools/GameContent/Ui/UiPage.cpp Tools/GameContent/Ui/AtlasPacker.cpp
  Tools/GameContent/Ui/ItemPictures.cpp Tools/GameContent/Ui/FontBaker.cpp)
target_include_directories(TarneUiContentTools PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(TarneUiContentTools PRIVATE ${TARNE_WARNINGS})
target_link_libraries(TarneUiContentTools PUBLIC TarneImageFileWriter PkgConfig::FreeType)
foreach(tool atlas-pack font-bake)
  add_executable(tarne-${tool} Tools/GameContent/Ui/UiToolsMain.cpp)
  target_compile_options(tarne-${tool} PRIVATE ${TARNE_WARNINGS})
  target_link_libraries(tarne-${tool} PRIVATE TarneUiContentTools)
endforeach()
target_compile_definitions(tarne-atlas-pack PRIVATE TARNE_UI_TOOL_ATLAS=1)

# Game/Content/Ui/<Name>.sprites and <Name>.font become Ui/<Name> pages, materials and prefabs of
# this folder, which the content compiler reads beside Game/Content.
set(TARNE_GAME_GENERATED "${PROJECT_BINARY_DIR}/GameContentGenerated")
set(TARNE_GAME_GENERATED_FILES "")
file(GLOB tarne_game_ui_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/Content/Ui/*.sprites"
  "${PROJECT_SOURCE_DIR}/Game/Content/Ui/*.font")
foreach(source ${tarne_game_ui_sources})
  get_filename_component(stem "${source}" NAME_WE)
  get_filename_component(extension "${source}" EXT)
  set(tool tarne-font-bake)
  if(extension STREQUAL ".sprites")
    set(tool tarne-atlas-pack)
  endif()
  set(prefab "${TARNE_GAME_GENERATED}/Prefabs/Ui/${stem}.prefab.json")
  add_custom_command(
    OUTPUT "${prefab}" "${TARNE_GAME_GENERATED}/Ui/${stem}.png" "${TARNE_GAME_GENERATED}/Ui/${stem}.material.json"
    COMMAND ${tool} "${source}" "${TARNE_GAME_GENERATED}" "Ui/${stem}"
    DEPENDS ${tool} "${source}"
    COMMENT "Making the widget asset Ui/${stem}"
    VERBATIM)
  list(APPEND TARNE_GAME_GENERATED_FILES "${prefab}")
endforeach()
# Game/Content/Ui/Atlases/<variant>/<Name>.sprites: the atlases loaded per language variant, at
# Atlases/<variant>/<Name>.
file(GLOB tarne_game_variant_atlases CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Game/Content/Ui/Atlases/*/*.sprites")
foreach(source ${tarne_game_variant_atlases})
  get_filename_component(stem "${source}" NAME_WE)
  get_filename_component(folder "${source}" DIRECTORY)
  get_filename_component(variant "${folder}" NAME)
  set(asset "Atlases/${variant}/${stem}")
  set(prefab "${TARNE_GAME_GENERATED}/Prefabs/${asset}.prefab.json")
  add_custom_command(
    OUTPUT "${prefab}" "${TARNE_GAME_GENERATED}/${asset}.png" "${TARNE_GAME_GENERATED}/${asset}.material.json"
    COMMAND tarne-atlas-pack "${source}" "${TARNE_GAME_GENERATED}" "${asset}"
    DEPENDS tarne-atlas-pack "${source}"
    COMMENT "Making the widget asset ${asset}"
    VERBATIM)
  list(APPEND TARNE_GAME_GENERATED_FILES "${prefab}")
endforeach()

# Game/Content/Ui/SkillIcons/SkillIcons.sprites: the skill icons, one atlas per character class
# (1-4) at Ui/SkillIcons<class>/SkillIcons<class>, where the skill tree loads its class's atlas.
set(tarne_game_skill_icons "${PROJECT_SOURCE_DIR}/Game/Content/Ui/SkillIcons/SkillIcons.sprites")
foreach(class RANGE 1 4)
  set(asset "Ui/SkillIcons${class}/SkillIcons${class}")
  set(prefab "${TARNE_GAME_GENERATED}/Prefabs/${asset}.prefab.json")
  add_custom_command(
    OUTPUT "${prefab}" "${TARNE_GAME_GENERATED}/${asset}.png" "${TARNE_GAME_GENERATED}/${asset}.material.json"
    COMMAND tarne-atlas-pack "${tarne_game_skill_icons}" "${TARNE_GAME_GENERATED}" "${asset}"
    DEPENDS tarne-atlas-pack "${tarne_game_skill_icons}"
    COMMENT "Making the widget asset ${asset}"
    VERBATIM)
  list(APPEND TARNE_GAME_GENERATED_FILES "${prefab}")
endforeach()

# Text assets: every file under this folder becomes a TextAsset of resources.assets at its relative
# path. The staging step of cmake/GameContentTables.cmake (the record tables, the language texts,
# the settings) writes there and names the file it writes last in TARNE_GAME_TEXT_ASSET_FILES and
# its target in TARNE_GAME_TEXT_ASSET_TARGETS.
set(TARNE_GAME_TEXT_ASSETS "${TARNE_GAME_CONTENT_STAGING}")

set(TARNE_GAME_CONTENT "${PROJECT_SOURCE_DIR}/Game/Content")
file(GLOB_RECURSE tarne_game_content_sources CONFIGURE_DEPENDS "${TARNE_GAME_CONTENT}/*")
# The test-only levels' scenes lie in Tests/Game/Scenes.
file(GLOB_RECURSE tarne_game_test_content_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/Game/levels.txt"
  "${PROJECT_SOURCE_DIR}/Tests/Game/Scenes/*")

# tarne_game_project(<name> ASSEMBLIES <dll>... [TEST] [DEMO] [GLES11]): build/release/<name>; GLES11
# sets the player settings' device to OpenGL ES 1.1; TEST and DEMO put the bots' director in level 0.
function(tarne_game_project name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TEST;DEMO;GLES11" "" "ASSEMBLIES")
  set(folder "${PROJECT_BINARY_DIR}/${name}")
  set(managed "${folder}/Data/Managed")
  set(layout "${PROJECT_BINARY_DIR}/${name}ScriptFields.json")
  set(copies "${TARNE_ENGINE_DLL}" "${TARNE_ENGINE_DLL}.mdb")
  set(names TarneEngine.dll)
  foreach(dll ${arg_ASSEMBLIES})
    list(APPEND copies "${dll}" "${dll}.mdb")
    get_filename_component(dll_name "${dll}" NAME)
    list(APPEND names "${dll_name}")
  endforeach()
  list(JOIN names "," assembly_names)
  set(options --content "${TARNE_GAME_CONTENT}" --script-fields "${layout}" --assemblies "${assembly_names}"
      --text-assets "${TARNE_GAME_TEXT_ASSETS}" --generated "${TARNE_GAME_GENERATED}"
      --builtin-resources "${TARNE_GUI_RESOURCES}" --builtin-resources "${TARNE_LIT_RESOURCES}")
  set(sources ${tarne_game_content_sources})
  if(arg_GLES11)
    list(APPEND options --target-gles-graphics 0)
  endif()
  if(arg_TEST)
    # The test projects leave the opening movie out: the scenarios count frames from the boot, and
    # the movie stand-in holds the engine for a second there.
    list(APPEND options --levels "${PROJECT_SOURCE_DIR}/Tests/Game/levels.txt" --boot-object ScenarioDriver
         --boot-object BotDirector --text-assets "${TARNE_GAME_TEST_CONTENT_STAGING}" --movies 0)
    list(APPEND sources ${tarne_game_test_content_sources} "${TARNE_GAME_TEST_CONTENT_STAGING_STAMP}")
  endif()
  if(arg_DEMO)
    list(APPEND options --boot-object BotDirector)
  endif()
  add_custom_command(
    OUTPUT "${folder}/Data/mainData"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${TARNE_GAME_TEXT_ASSETS}"
    COMMAND ${TARNE_MONO} --debug ${TARNE_SCRIPT_FIELDS_EXE} ${layout} "${TARNE_ENGINE_DLL}" ${arg_ASSEMBLIES}
    COMMAND GameContent ${options} --output "${folder}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${managed}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${copies} "${managed}/"
    DEPENDS GameContent "${TARNE_SCRIPT_FIELDS_EXE}" "${TARNE_ENGINE_DLL}" ${arg_ASSEMBLIES} ${sources}
            ${TARNE_GAME_TEXT_ASSET_FILES} ${TARNE_GAME_GENERATED_FILES} "${TARNE_GUI_RESOURCES}" "${TARNE_LIT_RESOURCES}" ${tarne_sample_shaders}
    COMMENT "Building the ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${folder}/Data/mainData")
  add_dependencies(${name} TarneGameAssemblies ScriptFields ${TARNE_GAME_TEXT_ASSET_TARGETS})
  if(arg_TEST)
    add_dependencies(${name} GameTestContentStaging)
  endif()
endfunction()

tarne_game_project(GameProject ASSEMBLIES "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}")
tarne_game_project(GameDemoProject DEMO ASSEMBLIES "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}" "${TARNE_GAME_BOT_DLL}")
set(TARNE_GAME_DEMO_PROJECT "${PROJECT_BINARY_DIR}/GameDemoProject")
tarne_game_project(GameTestProject TEST ASSEMBLIES "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}" "${TARNE_GAME_BOT_DLL}"
  "${TARNE_GAME_DEBUG_DLL}")
set(TARNE_GAME_PROJECT "${PROJECT_BINARY_DIR}/GameProject")
set(TARNE_GAME_TEST_PROJECT "${PROJECT_BINARY_DIR}/GameTestProject")
tarne_game_project(GLES11GameTestProject TEST GLES11 ASSEMBLIES "${TARNE_GAME_KITS_DLL}" "${TARNE_GAME_DLL}"
  "${TARNE_GAME_BOT_DLL}" "${TARNE_GAME_DEBUG_DLL}")
set(TARNE_GLES11_GAME_TEST_PROJECT "${PROJECT_BINARY_DIR}/GLES11GameTestProject")

# Tests of the game's tools: GameTool.<Name>.
add_test(NAME GameTool.ContentCompiler
  COMMAND ${CMAKE_COMMAND} -DMCS=${TARNE_MCS} -DMONO=${TARNE_MONO} -DENGINE_DLL=${TARNE_ENGINE_DLL}
          -DSCRIPT_FIELDS=${TARNE_SCRIPT_FIELDS_EXE} -DCOMPILER=$<TARGET_FILE:GameContent>
          -DPLAYER=$<TARGET_FILE:tarne-player> -DFIXTURE=${PROJECT_SOURCE_DIR}/Tests/Tools/GameContent/ContentCompiler
          -DWORK=${CMAKE_BINARY_DIR}/Tests/GameTool/ContentCompiler
          -P "${PROJECT_SOURCE_DIR}/Tests/Tools/GameContent/ContentCompilerTest.cmake")
set_tests_properties(GameTool.ContentCompiler PROPERTIES LABELS "game;GameTool;managed" TIMEOUT 180)
add_test(NAME GameTool.ControlsTable
  COMMAND ${CMAKE_COMMAND} -DCOMPILER=$<TARGET_FILE:GameContent> -DREADME=${PROJECT_SOURCE_DIR}/README.md
          -DBINDINGS=${TARNE_GAME_CONTENT}/Settings/controls.txt -DWORK=${CMAKE_BINARY_DIR}/Tests/GameTool/ControlsTable
          -P "${PROJECT_SOURCE_DIR}/Tests/Tools/GameContent/ControlsTableTest.cmake")
set_tests_properties(GameTool.ControlsTable PROPERTIES LABELS "game;GameTool;managed" TIMEOUT 120)
# A content tool's fixture (Tests/Tools/GameContent/<Name>) compiled and played: GameTool.<Name>.
foreach(tool BundlePacker PrefabScripts RigGenerator)
  add_test(NAME GameTool.${tool}
    COMMAND ${CMAKE_COMMAND} -DNAME=${tool} -DMCS=${TARNE_MCS} -DMONO=${TARNE_MONO} -DENGINE_DLL=${TARNE_ENGINE_DLL}
            -DSCRIPT_FIELDS=${TARNE_SCRIPT_FIELDS_EXE} -DCOMPILER=$<TARGET_FILE:GameContent>
            -DPLAYER=$<TARGET_FILE:tarne-player> -DFIXTURE=${PROJECT_SOURCE_DIR}/Tests/Tools/GameContent/${tool}
            -DWORK=${CMAKE_BINARY_DIR}/Tests/GameTool/${tool}
            -P "${PROJECT_SOURCE_DIR}/Tests/Tools/GameContent/ContentFixtureTest.cmake")
  set_tests_properties(GameTool.${tool} PROPERTIES LABELS "game;GameTool;managed" TIMEOUT 180)
endforeach()

# The script classes of the game's benchmarks (Benchmarks/Game/*.cs), in an assembly of their own.
if(TARNE_BENCHMARKS)
  set(TARNE_GAME_BENCH_DLL "${CMAKE_BINARY_DIR}/Benchmarks/Game/TarneGameBenchmarks.dll")
  file(GLOB tarne_game_bench_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Benchmarks/Game/*.cs")
  tarne_game_assembly("${TARNE_GAME_BENCH_DLL}" SOURCES ${tarne_game_bench_sources}
    REFERENCES "${TARNE_ENGINE_DLL}" "${TARNE_GAME_KITS_DLL}")
  add_custom_target(TarneGameBenchmarkAssembly ALL DEPENDS "${TARNE_GAME_BENCH_DLL}")
  add_dependencies(TarneGameBenchmarkAssembly TarneGameAssemblies)
endif()
