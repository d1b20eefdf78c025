# The generator's checks, run on the real managed assembly:
# - the table in the source tree is what the generator makes of the assembly and the bound rows
#   now (a managed signature changed without regenerating would otherwise go unchecked);
# - a bound row whose C++ function has another type than its managed declaration implies, or that
#   names a class no engine class has, fails to compile with the row's name;
# - rows the generator cannot check (numeric class ids, calls the assembly does not declare) stop it.
# Arguments: MONO, CHECK, DLL, SOURCE (source root), CXX, FLAGS (response file of include flags), WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(table_dir "${SOURCE}/Runtime/ExportGenerated/iPhonePlayer")
set(failures "")

file(GLOB headers RELATIVE "${SOURCE}" "${table_dir}/*Bindings.h")
execute_process(COMMAND ${MONO} ${CHECK} emit ${DLL} "${table_dir}/BoundInternalCalls.txt" "${WORK}/current.cpp" ${headers}
  RESULT_VARIABLE emitted ERROR_VARIABLE emit_errors)
if(NOT emitted EQUAL 0)
  string(APPEND failures "the bound rows do not generate: ${emit_errors}\n")
else()
  file(READ "${WORK}/current.cpp" generated)
  file(READ "${table_dir}/InternalCallTable.cpp" checked_in)
  if(NOT generated STREQUAL checked_in)
    string(APPEND failures "InternalCallTable.cpp is stale: run the UpdateInternalCallTable target\n")
  endif()
endif()

# <case name> <bound row> <expected: "compiles", "compile-error" or "refused"> <text the output must contain>
set(cases
  "struct by pointer|TarneEngine.Transform::INTERNAL_set_position Fixture_SetPosition|compiles|"
  "struct by value for a ref|TarneEngine.Transform::INTERNAL_set_position Fixture_SetPositionByValue|compile-error|TarneEngine.Transform::INTERNAL_set_position: the binding's type is not void(ScriptingObjectPtr, const Vector3f*)"
  "read-only out value|TarneEngine.Transform::INTERNAL_get_position Fixture_GetPositionIntoConst|compile-error|TarneEngine.Transform::INTERNAL_get_position: the binding's type is not void(ScriptingObjectPtr, Vector3f*)"
  "boolean as int|TarneEngine.Behaviour::set_enabled Fixture_SetEnabledFromInt|compile-error|TarneEngine.Behaviour::set_enabled: the binding's type is not void(ScriptingObjectPtr, MonoBoolean)"
  "instance call without receiver|TarneEngine.Object::get_name Fixture_NameWithoutSelf|compile-error|TarneEngine.Object::get_name: the binding's type is not ScriptingStringPtr(ScriptingObjectPtr)"
  "named class|TarneEngine.GameObject::get_rigidbody Fixture_Shortcut<Rigidbody,false>|compiles|"
  "unknown class|TarneEngine.GameObject::get_constantForce Fixture_Shortcut<ConstantForce,false>|compile-error|TarneEngine.GameObject::get_constantForce: no engine class is named ConstantForce"
  "property binder|TarneEngine.Transform::get_hasChanged BindGet<Transform,&Transform::GetHasChanged>|compiles|"
  "property binder of another value|TarneEngine.Transform::get_childCount BindGet<Transform,&Transform::GetHasChanged>|compile-error|TarneEngine.Transform::get_childCount: the binding's type is not int(ScriptingObjectPtr)"
  "accessor of an unrelated class|TarneEngine.Transform::get_hasChanged BindGet<Transform,&Behaviour::GetEnabled>|compile-error|the accessor belongs to the receiver's class or one of its bases"
  "numeric class id|TarneEngine.GameObject::get_rigidbody Fixture_Shortcut<54,false>|refused|TarneEngine.GameObject::get_rigidbody: template argument '54' of Fixture_Shortcut<54,false>: name the class instead"
  "undeclared call|TarneEngine.GameObject::get_nothing Fixture_NameWithoutSelf|refused|bound but not declared: TarneEngine.GameObject::get_nothing")

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 row)
  list(GET parts 2 expected)
  list(LENGTH parts count)
  set(text "")
  if(count GREATER 3)
    list(GET parts 3 text)
  endif()
  math(EXPR index "${index} + 1")
  set(bound "${WORK}/case${index}.txt")
  set(table "${WORK}/case${index}.cpp")
  file(WRITE "${bound}" "${row}\n")
  execute_process(COMMAND ${MONO} ${CHECK} emit ${DLL} "${bound}" "${table}" Tests/Tools/InternalCallCheck/FixtureBindings.h
    RESULT_VARIABLE emitted OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "refused")
    if(emitted EQUAL 0)
      string(APPEND failures "${name}: the generator accepted '${row}'\n")
    else()
      string(FIND "${output}" "${text}" at)
      if(at EQUAL -1)
        string(APPEND failures "${name}: the refusal does not say '${text}':\n${output}\n")
      endif()
    endif()
    continue()
  endif()
  if(NOT emitted EQUAL 0)
    string(APPEND failures "${name}: the generator refused '${row}':\n${output}\n")
    continue()
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only @${FLAGS} -I${SOURCE} "${table}"
    RESULT_VARIABLE compiled OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "compiles")
    if(NOT compiled EQUAL 0)
      string(APPEND failures "${name}: '${row}' does not compile:\n${output}\n")
    endif()
  elseif(compiled EQUAL 0)
    string(APPEND failures "${name}: '${row}' compiles\n")
  else()
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "${name}: the compiler does not say '${text}':\n${output}\n")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${index} cases and the checked-in table as expected")
