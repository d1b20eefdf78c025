# One content tool's fixture through the content compiler and the player: the fixture's scripts
# (Scripts/*.cs) and content (Content/) compiled into a project, the player run on it, and every line
# of expected.txt (a regular expression each) looked for in its output. No "CAB-" file of a packed
# bundle may stay in the data folder. The player runs 20 frames, or the ceiling a fixture's
# frames.txt gives when its scripts wait on something the wall clock paces (a download) and quit
# themselves once done.
# -DNAME -DMCS -DMONO -DENGINE_DLL -DSCRIPT_FIELDS -DCOMPILER -DPLAYER -DFIXTURE -DWORK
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

run(${MCS} -nologo -warnaserror+ -debug -target:library -r:${ENGINE_DLL} -out:${WORK}/Managed/${NAME}Fixture.dll ${scripts})
expect_success("compiling the fixture's scripts")
file(COPY "${ENGINE_DLL}" DESTINATION "${WORK}/Managed")
run(${MONO} --debug ${SCRIPT_FIELDS} ${WORK}/fields.json ${WORK}/Managed/${NAME}Fixture.dll)
expect_success("listing the script fields")
run(${COMPILER} --content ${FIXTURE}/Content --script-fields ${WORK}/fields.json --assemblies ${NAME}Fixture.dll
    --output ${WORK}/Project)
expect_success("compiling the content")
file(GLOB left "${WORK}/Project/Data/CAB-*")
if(left)
  message(FATAL_ERROR "a bundle's own file stayed beside its packed stream: ${left}")
endif()
file(COPY "${WORK}/Managed" DESTINATION "${WORK}/Project/Data")

set(frames 20)
if(EXISTS "${FIXTURE}/frames.txt")
  file(STRINGS "${FIXTURE}/frames.txt" frames LIMIT_COUNT 1)
endif()
run(${PLAYER} --host=headless --frames=${frames} ${WORK}/Project)
expect_success("the player")
file(STRINGS "${FIXTURE}/expected.txt" expected)
foreach(line ${expected})
  if(NOT output MATCHES "${line}")
    message(FATAL_ERROR "the player's output does not show '${line}':\n${output}")
  endif()
endforeach()
message(STATUS "1 passed, 0 failed")
