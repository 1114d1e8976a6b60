# Run at build time (cmake -P) to prepare the Duktape engine for the build:
# copies the engine's source and headers from the system's duktape-dev
# package into OUT_DIR and writes its configuration header there with the
# changes this engine needs. Nothing of Duktape is kept in the repository.
#
#   -DSOURCE_DIR=/usr/share/duktape -DOUT_DIR=<build>/duktape
#
# Changes to the stock configuration:
# - DUK_USE_INTERRUPT_COUNTER and DUK_USE_EXEC_TIMEOUT_CHECK: the executor
#   asks VantryScriptTimedOut(heap_udata) every so many instructions, so a
#   script that does not end can be stopped (script_heap.cc).
# - DUK_USE_CPP_EXCEPTIONS: errors unwind as C++ exceptions, so the engine's
#   C++ native functions may hold objects with destructors (the engine is
#   compiled as C++).
# - a regular expression may take 10 million backtracking steps instead of a
#   thousand million, so that one match (which runs without the executor's
#   interrupt) ends within a fraction of a second rather than many seconds.
foreach(file duktape.c duktape.h duk_config.h)
  if(NOT EXISTS "${SOURCE_DIR}/${file}")
    message(FATAL_ERROR "${SOURCE_DIR}/${file} is missing: install duktape-dev")
  endif()
endforeach()

file(READ "${SOURCE_DIR}/duk_config.h" config)

function(replace_line from to)
  string(FIND "${config}" "${from}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "duk_config.h: line \"${from}\" not found")
  endif()
  string(REPLACE "${from}\n" "${to}\n" changed "${config}")
  set(config "${changed}" PARENT_SCOPE)
endfunction()

replace_line("#undef DUK_USE_INTERRUPT_COUNTER" "#define DUK_USE_INTERRUPT_COUNTER")
replace_line("#undef DUK_USE_EXEC_TIMEOUT_CHECK"
             "#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) VantryScriptTimedOut(udata)")
replace_line("#undef DUK_USE_CPP_EXCEPTIONS" "#define DUK_USE_CPP_EXCEPTIONS")
replace_line("#endif  /* DUK_CONFIG_H_INCLUDED */"
             "extern \"C\" int VantryScriptTimedOut(void* udata);\n#endif  /* DUK_CONFIG_H_INCLUDED */")

file(MAKE_DIRECTORY "${OUT_DIR}")
# Files are written only when changed, so a rebuild does not recompile the engine.
function(write_if_changed path text)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${path}" "${text}")
  endif()
endfunction()
write_if_changed("${OUT_DIR}/duk_config.h" "${config}")
file(COPY_FILE "${SOURCE_DIR}/duktape.h" "${OUT_DIR}/duktape.h" ONLY_IF_DIFFERENT)

file(READ "${SOURCE_DIR}/duktape.c" source)
set(steps_line "#define DUK_RE_EXECUTE_STEPS_LIMIT 1000000000L")
string(FIND "${source}" "${steps_line}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "duktape.c: line \"${steps_line}\" not found")
endif()
string(REPLACE "${steps_line}" "#define DUK_RE_EXECUTE_STEPS_LIMIT 10000000L" source "${source}")
write_if_changed("${OUT_DIR}/duktape.c" "${source}")
