# The engine's managed assembly, the internal-call cross-check and the managed test host.
# TarneEngine.dll is compiled with mcs (debug information for file and line in stack traces; unsafe code
# for the update dispatcher, which reads the engine's arrays in place) into
# the build's Data/Managed folder, where the player looks for its assemblies.
find_program(TARNE_MCS mcs REQUIRED)
find_program(TARNE_MONO mono REQUIRED)

set(TARNE_MANAGED_DIR "${CMAKE_BINARY_DIR}/Data/Managed")
file(GLOB_RECURSE tarne_engine_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/ManagedApi/*.cs")
set(TARNE_ENGINE_DLL "${TARNE_MANAGED_DIR}/TarneEngine.dll")
add_custom_command(
  OUTPUT "${TARNE_ENGINE_DLL}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TARNE_MANAGED_DIR}"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -unsafe -target:library -debug -out:${TARNE_ENGINE_DLL} ${tarne_engine_sources}
  DEPENDS ${tarne_engine_sources}
  COMMENT "Compiling TarneEngine.dll"
  VERBATIM)
add_custom_target(TarneEngineAssembly ALL DEPENDS "${TARNE_ENGINE_DLL}")

set(TARNE_CHECK_EXE "${CMAKE_BINARY_DIR}/Tools/InternalCallCheck.exe")
add_custom_command(
  OUTPUT "${TARNE_CHECK_EXE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/Tools"
  COMMAND ${TARNE_MCS} -nologo -r:System.Core.dll -out:${TARNE_CHECK_EXE}
          "${PROJECT_SOURCE_DIR}/Tools/InternalCallCheck/InternalCallCheck.cs"
  DEPENDS "${PROJECT_SOURCE_DIR}/Tools/InternalCallCheck/InternalCallCheck.cs"
  VERBATIM)
add_custom_target(InternalCallCheck ALL DEPENDS "${TARNE_CHECK_EXE}")

# The stored fields of every script class, listed by reflection over the built assemblies: the
# project builders write script values by name in that order.
set(TARNE_SCRIPT_FIELDS_EXE "${CMAKE_BINARY_DIR}/Tools/ScriptFields.exe")
add_custom_command(
  OUTPUT "${TARNE_SCRIPT_FIELDS_EXE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/Tools"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -debug -out:${TARNE_SCRIPT_FIELDS_EXE}
          "${PROJECT_SOURCE_DIR}/Tools/GameContent/ScriptFields.cs"
  DEPENDS "${PROJECT_SOURCE_DIR}/Tools/GameContent/ScriptFields.cs"
  VERBATIM)
add_custom_target(ScriptFields ALL DEPENDS "${TARNE_SCRIPT_FIELDS_EXE}")

# Regenerates the native table from the assembly: cmake --build <dir> --target UpdateInternalCallTable
# The table includes every binding header of its folder.
set(tarne_table_dir "${PROJECT_SOURCE_DIR}/Runtime/ExportGenerated/iPhonePlayer")
file(GLOB tarne_binding_headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${tarne_table_dir}/*Bindings.h")
add_custom_target(UpdateInternalCallTable
  COMMAND ${TARNE_MONO} ${TARNE_CHECK_EXE} emit ${TARNE_ENGINE_DLL} "${tarne_table_dir}/BoundInternalCalls.txt"
          "${tarne_table_dir}/InternalCallTable.cpp" ${tarne_binding_headers}
  DEPENDS TarneEngineAssembly InternalCallCheck
  VERBATIM)

# Test assembly run by the managed test host.
file(GLOB tarne_managed_test_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/*.cs")
set(TARNE_TEST_DLL "${CMAKE_BINARY_DIR}/Tests/ManagedApi/TarneEngineTests.dll")
add_custom_command(
  OUTPUT "${TARNE_TEST_DLL}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/Tests/ManagedApi"
  COMMAND ${TARNE_MCS} -nologo -warnaserror+ -target:library -debug -r:${TARNE_ENGINE_DLL} -out:${TARNE_TEST_DLL}
          ${tarne_managed_test_sources}
  DEPENDS ${tarne_managed_test_sources} "${TARNE_ENGINE_DLL}"
  VERBATIM)
add_custom_target(TarneEngineTestAssembly ALL DEPENDS "${TARNE_TEST_DLL}")

add_executable(TarneManagedTestHost "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/ManagedTestHost.cpp"
  "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/ServiceTestSupport.cpp" "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/NetworkTestSupport.cpp"
  "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/NavigationTestSupport.cpp")
target_compile_options(TarneManagedTestHost PRIVATE ${TARNE_WARNINGS})
# The shell answers the scripts' device calls (touches, sensors, preferences) as in the player.
# Its navigation scene is baked by our small baker.
target_link_libraries(TarneManagedTestHost PRIVATE TarneExportGeneratediPhonePlayer TarneAudio TarneMono TarnePhysics TarneClasses
  TarneNavMeshBaker TarneLibraries)
add_dependencies(TarneManagedTestHost TarneEngineAssembly TarneEngineTestAssembly SampleProject)

add_test(NAME ManagedApiTests COMMAND TarneManagedTestHost run)
add_test(NAME ManagedApiTestsUnderPlainMono
  COMMAND ${TARNE_MONO} --debug "${CMAKE_BINARY_DIR}/Tests/ManagedApi/PlainMonoRunner.exe")
add_test(NAME InternalCallCrossCheck
  COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:TarneManagedTestHost> -DMONO=${TARNE_MONO}
          -DCHECK=${TARNE_CHECK_EXE} -DDLL=${TARNE_ENGINE_DLL} -DOUT=${CMAKE_BINARY_DIR}/native-internal-calls.txt
          -DTABLE=${tarne_table_dir}/InternalCallTable.cpp
          -P "${PROJECT_SOURCE_DIR}/cmake/InternalCallCrossCheck.cmake")
# The generator's checks compile small tables with the runtime's headers.
set(tarne_signature_flags "${CMAKE_BINARY_DIR}/Tools/InternalCallSignatureFlags.rsp")
list(TRANSFORM MONO_INCLUDE_DIRS PREPEND "-I" OUTPUT_VARIABLE tarne_mono_include_flags)
list(JOIN tarne_mono_include_flags "\n" tarne_mono_include_flags)
file(WRITE "${tarne_signature_flags}" "${tarne_mono_include_flags}\n")
add_test(NAME InternalCallSignatureChecks
  COMMAND ${CMAKE_COMMAND} -DMONO=${TARNE_MONO} -DCHECK=${TARNE_CHECK_EXE} -DDLL=${TARNE_ENGINE_DLL}
          -DSOURCE=${PROJECT_SOURCE_DIR} -DCXX=${CMAKE_CXX_COMPILER} -DFLAGS=${tarne_signature_flags}
          -DWORK=${CMAKE_BINARY_DIR}/Tests/InternalCallSignatureChecks
          -P "${PROJECT_SOURCE_DIR}/cmake/InternalCallSignatureTest.cmake")
set_tests_properties(ManagedApiTests ManagedApiTestsUnderPlainMono InternalCallCrossCheck InternalCallSignatureChecks
  PROPERTIES LABELS managed)
# A runtime that aborts in native code can still end the process with status 0: the run passes
# only when its closing summary shows no failure.
# A collection that never finishes hangs the host: the bound turns that into a failure.
set_tests_properties(ManagedApiTests PROPERTIES PASS_REGULAR_EXPRESSION "[0-9]+ passed, 0 failed" TIMEOUT 180)

# Pure managed value types also run under plain mono, so an accidental internal call shows.
set(TARNE_PLAIN_RUNNER "${CMAKE_BINARY_DIR}/Tests/ManagedApi/PlainMonoRunner.exe")
add_custom_command(
  OUTPUT "${TARNE_PLAIN_RUNNER}"
  COMMAND ${TARNE_MCS} -nologo -debug -r:${TARNE_ENGINE_DLL} -r:${TARNE_TEST_DLL} -out:${TARNE_PLAIN_RUNNER}
          "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/PlainMono/PlainMonoRunner.cs"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TARNE_ENGINE_DLL} ${TARNE_TEST_DLL} "${CMAKE_BINARY_DIR}/Tests/ManagedApi/"
  DEPENDS "${PROJECT_SOURCE_DIR}/Tests/ManagedApi/PlainMono/PlainMonoRunner.cs" "${TARNE_TEST_DLL}"
  VERBATIM)
add_custom_target(TarnePlainMonoRunner ALL DEPENDS "${TARNE_PLAIN_RUNNER}")

if(TARGET TarneMonoTests)
  add_dependencies(TarneMonoTests TarneEngineAssembly TarneEngineTestAssembly)
endif()

# The invocation benchmark loads both assemblies like the test host.
if(TARGET BenchScriptingInvocationBenchmark)
  add_dependencies(BenchScriptingInvocationBenchmark TarneEngineAssembly TarneEngineTestAssembly)
endif()
if(TARGET BenchScriptFilterBenchmark)
  add_dependencies(BenchScriptFilterBenchmark TarneEngineAssembly TarneEngineTestAssembly)
endif()
if(TARGET BenchBehaviourUpdateBenchmark)
  add_dependencies(BenchBehaviourUpdateBenchmark TarneEngineAssembly TarneEngineTestAssembly)
endif()
if(TARGET BenchGUILabelBenchmark)
  add_dependencies(BenchGUILabelBenchmark TarneEngineAssembly TarneEngineTestAssembly)
endif()
if(TARGET BenchGUILayoutBenchmark)
  add_dependencies(BenchGUILayoutBenchmark TarneEngineAssembly TarneEngineTestAssembly)
endif()

# The script field transfer benchmark loads both assemblies the same way.
if(TARGET BenchScriptFieldTransferBenchmark)
  add_dependencies(BenchScriptFieldTransferBenchmark TarneEngineAssembly TarneEngineTestAssembly)
endif()
