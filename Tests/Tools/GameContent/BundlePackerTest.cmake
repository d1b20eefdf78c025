# The bundle packer through the content compiler: a bundle description packed into the data folder,
# read back by the player over a file URL as a bundle whose main asset is the model; a file URL
# outside the data folder refused.
# -DMCS -DMONO -DENGINE_DLL -DSCRIPT_FIELDS -DCOMPILER -DPLAYER -DFIXTURE -DWORK
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/Managed")
file(GLOB scripts "${FIXTURE}/Scripts/*.cs")
function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status TIMEOUT 120)
  set(output "${output}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()
function(expect_success what)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${what} ended with ${status}:\n${output}")
  endif()
endfunction()

run(${MCS} -nologo -warnaserror+ -debug -target:library -r:${ENGINE_DLL} -out:${WORK}/Managed/BundleFixture.dll ${scripts})
expect_success("compiling the fixture's scripts")
file(COPY "${ENGINE_DLL}" DESTINATION "${WORK}/Managed")
run(${MONO} --debug ${SCRIPT_FIELDS} ${WORK}/fields.json ${WORK}/Managed/BundleFixture.dll)
expect_success("listing the script fields")
run(${COMPILER} --content ${FIXTURE}/Content --script-fields ${WORK}/fields.json --assemblies BundleFixture.dll
    --output ${WORK}/Project)
expect_success("compiling the content")
if(EXISTS "${WORK}/Project/Data/CAB-enemy_area_test")
  message(FATAL_ERROR "the bundle's own file stayed beside the packed stream")
endif()
file(COPY "${WORK}/Managed" DESTINATION "${WORK}/Project/Data")

run(${PLAYER} --host=headless --frames=20 ${WORK}/Project)
expect_success("the player")
set(expected
  "BundlePacker download: no error [0-9]+ TarneRaw"
  "BundlePacker main asset: Trooper GameObject 2 Skin True 0.5"
  "BundlePacker outside: unsupported URL 0")
foreach(line ${expected})
  if(NOT output MATCHES "${line}")
    message(FATAL_ERROR "the player's output does not show '${line}':\n${output}")
  endif()
endforeach()
message(STATUS "1 passed, 0 failed")
