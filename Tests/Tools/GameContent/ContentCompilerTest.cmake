# The content compiler's fixture compiled and run: values stored by name read back by the player's
# scripts (a generated texture among them, in a level with render settings of its own), a prefab's
# colliders described before its body hanging on it, a movie placeholder's bytes, and a misspelt
# field, a marker off the navmesh, a prefab including itself, a level of too
# many covers and prefabs the compiler cannot build refused, each naming its file.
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

run(${MCS} -nologo -warnaserror+ -debug -target:library -r:${ENGINE_DLL} -out:${WORK}/Managed/ContentFixture.dll ${scripts})
expect_success("compiling the fixture's scripts")
file(COPY "${ENGINE_DLL}" DESTINATION "${WORK}/Managed")
run(${MONO} --debug ${SCRIPT_FIELDS} ${WORK}/fields.json ${WORK}/Managed/ContentFixture.dll)
expect_success("listing the script fields")
# Text assets: every file of the staging folder at its relative path, bytes as they are (a NUL
# among them).
run(${COMPILER} --content ${FIXTURE}/Content --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll
    --text-assets ${FIXTURE}/Staging --levels ${FIXTURE}/More/levels.txt --boot-object BootMarker --output ${WORK}/Project)
expect_success("compiling the content")
file(COPY "${WORK}/Managed" DESTINATION "${WORK}/Project/Data")
# A movie placeholder: the file-type box, then the movie header's time scale 1000 and length 2500.
file(READ "${WORK}/Project/Data/Raw/intro.mp4" movie HEX)
string(SUBSTRING "${movie}" 0 16 movie_type)
string(SUBSTRING "${movie}" 104 16 movie_length)
string(LENGTH "${movie}" movie_size)
if(NOT movie_type STREQUAL "0000001866747970" OR NOT movie_length STREQUAL "000003e8000009c4" OR NOT movie_size EQUAL 280)
  message(FATAL_ERROR "the movie placeholder is not a 140-byte file of 2.5 s: ${movie}")
endif()

run(${PLAYER} --host=headless --frames=20 ${WORK}/Project)
expect_success("the player")
set(expected
  "ContentCompiler fields: 7 0 by name 1,2,3 Main Camera"
  "ContentCompiler stats: 40 none \\[1,2,3\\]"
  "ContentCompiler team: 2 5 first \\[\\] / 0 second \\[\\]"
  "ContentCompiler assets: icon 3x2 chime 400 at 8000 tiles 16x8"
  "ContentCompiler camera: 2 0 0 0.5 1"
  "ContentCompiler texts: greeting=hello / 1,0,2,255"
  "Loaded level 0 \\(First\\): 4 game objects: Main Camera, Reporter, Child, BootMarker"
  "ContentCompiler boot object: BootMarker"
  "ContentCompiler level: 0 First"
  "ContentCompiler crate: Crate\\(Clone\\) 3 crate 0.5 0 000 lid 2"
  "ContentCompiler body: 4 box \\(1.0, 2.0, 3.0\\) 2 on body True sphere 2"
  "ContentCompiler order: 11 bee 2.5 / 11 bee 2.5 4 000"
  "ContentCompiler level: 1 Second"
  "ContentCompiler navmesh: True")
foreach(line ${expected})
  if(NOT output MATCHES "${line}")
    message(FATAL_ERROR "the player's output does not show '${line}':\n${output}")
  endif()
endforeach()

run(${COMPILER} --content ${FIXTURE}/Misspelt --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll
    --output ${WORK}/Misspelt)
if(status STREQUAL "0")
  message(FATAL_ERROR "a misspelt field was accepted:\n${output}")
endif()
if(NOT output MATCHES "Misspelt/Scenes/First.scene.json: object Rig/Eye, component Camera: field 'backGroundColour': no such field")
  message(FATAL_ERROR "the refusal does not name the field's path:\n${output}")
endif()
# A level whose marker lies off its navmesh is refused, naming the marker.
run(${COMPILER} --content ${FIXTURE}/Stranded --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll
    --output ${WORK}/Stranded)
if(status STREQUAL "0" OR NOT output MATCHES "navmesh: First marker Lost off the mesh")
  message(FATAL_ERROR "a marker off the mesh was accepted or not named:\n${output}")
endif()
# A prefab that includes itself, however deep, is refused, naming it.
run(${COMPILER} --content ${FIXTURE}/Looping --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll
    --output ${WORK}/Looping)
if(status STREQUAL "0" OR NOT output MATCHES "Looping/Prefabs/Loop.prefab.json: the prefab Loop includes itself")
  message(FATAL_ERROR "a prefab including itself was accepted or not named:\n${output}")
endif()
# A level with more than 256 covers is refused: messages name a cover in one byte.
run(${COMPILER} --content ${FIXTURE}/Crowded --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll
    --output ${WORK}/Crowded)
if(status STREQUAL "0" OR NOT output MATCHES "Crowded/Scenes/First.scene.json: 257 objects carry the Cover tag; a level holds at most 256")
  message(FATAL_ERROR "a level of 257 covers was accepted or not named:\n${output}")
endif()
# Prefabs the compiler cannot build are refused, naming the file: each case a prefab P and the
# refusal its output holds.
set(refusals
  [=[{"name": "P", "components": [{"class": "NoSuchClass"}]}]=]
  [=[P.prefab.json: object P, component NoSuchClass: class 'NoSuchClass' cannot be made]=]
  [=[{"name": "P", "layer": 32}]=] [=[P.prefab.json: object P: layer 32 is not 0 to 31]=]
  [=[{"name": 5}]=] [=[P.prefab.json: the root's name must be the file's]=]
  [=[{"name": "P", "children": [{"prefab": 5}]}]=] [=[P.prefab.json: an included prefab's "prefab" and "name" are texts]=])
list(LENGTH refusals count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR m "${i} + 1")
  list(GET refusals ${i} prefab)
  list(GET refusals ${m} refusal)
  set(content "${WORK}/Refused${i}")
  file(WRITE "${content}/Prefabs/P.prefab.json" "${prefab}")
  file(WRITE "${content}/Scenes/First.scene.json" [=[{"objects": []}]=])
  file(WRITE "${content}/levels.txt" "First\n")
  run(${COMPILER} --content ${content} --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll
      --output ${content}/Project)
  string(FIND "${output}" "Refused${i}/Prefabs/${refusal}" at)
  if(status STREQUAL "0" OR at EQUAL -1)
    message(FATAL_ERROR "the prefab ${prefab} was accepted or its refusal does not name it (${status}):\n${output}")
  endif()
endforeach()
# A rig box drawn by a material slot its part does not have is refused, naming the rig.
set(content "${WORK}/Untoned")
file(WRITE "${content}/Rigs/R.rig.json" [=[{"bones": [{"name": "Root", "position": [0, 1, 0]}], "parts": [{"name": "Skin",
  "boxes": [{"bone": "Root", "center": [0, 1, 0], "size": [1, 1, 1], "material": 1}]}]}]=])
file(WRITE "${content}/Scenes/First.scene.json" [=[{"objects": []}]=])
file(WRITE "${content}/levels.txt" "First\n")
run(${COMPILER} --content ${content} --script-fields ${WORK}/fields.json --assemblies ContentFixture.dll --output ${content}/Project)
if(status STREQUAL "0" OR NOT output MATCHES "Untoned/Rigs/R.rig.json: part Skin: a box's material 1 is not one of its 1 materials")
  message(FATAL_ERROR "a box of a material slot its part lacks was accepted or not named (${status}):\n${output}")
endif()
message(STATUS "1 passed, 0 failed")
