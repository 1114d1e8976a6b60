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
# - DUK_USE_REGEXP_COMPILER_RECLIMIT and DUK_USE_REGEXP_EXECUTOR_RECLIMIT:
#   the compiler recurses at most 250 deep (10000 stock), one level a nested
#   group, the matcher at most 1000; deeper, the compiler's recursion
#   overflowed the stack (a template field of a few thousand nested
#   parentheses in a regular expression literal; in the fuzzer's build, whose
#   frames are larger, 1000 levels already did) instead of raising its
#   RangeError.
# - DUK_USE_COMPILER_RECLIMIT: the script compiler recurses at most 250 deep
#   (2500 stock), about one level an expression nested in another; deeper,
#   in the fuzzer's build, a field of some thousand nested expressions
#   overflowed the stack instead of raising its RangeError.
# - a regular expression may take 10 million backtracking steps instead of a
#   thousand million, so that one match (which runs without the executor's
#   interrupt) ends within a fraction of a second rather than many seconds.
# - every property read and `in` test first asks VantryScriptPoll(heap_udata),
#   and throws a RangeError once the script's time is up: the loops of native
#   built-ins (indexOf or sort over an array of length 2^32-1) read
#   properties but run no bytecode, so the executor's check never comes.
# - the local time zone's offset at a time is the difference between the
#   time's local and UTC calendar fields, each counted with timegm, where
#   the stock engine counts them with mktime: both take the fields as
#   standard time, so the difference is the same, but mktime reads the zone
#   file again at each call (a stat of /etc/localtime per date a script
#   touches). The zone is read when a heap is made (script_heap.cc).
# - a compile error's message ends " (line N, offset B)" (and ", end of
#   input" where Duktape says so) instead of " (line N)": B is the byte offset
#   of the token in the source, from which the column is found.
foreach(file duktape.c duktape.h duk_config.h)
  if(NOT EXISTS "${SOURCE_DIR}/${file}")
    message(FATAL_ERROR "${SOURCE_DIR}/${file} is missing: install duktape-dev")
  endif()
endforeach()

# Replaces the text `from` in variable `name` (read from `file`) by `to`;
# stops the build if it is not there.
function(replace_in name file from to)
  string(FIND "${${name}}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file}: \"${from}\" not found")
  endif()
  string(REPLACE "${from}" "${to}" changed "${${name}}")
  set(${name} "${changed}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE_DIR}/duk_config.h" config)

function(replace_line from to)
  replace_in(config duk_config.h "${from}\n" "${to}\n")
  set(config "${config}" PARENT_SCOPE)
endfunction()

replace_line("#undef DUK_USE_INTERRUPT_COUNTER" "#define DUK_USE_INTERRUPT_COUNTER")
replace_line("#undef DUK_USE_EXEC_TIMEOUT_CHECK"
             "#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) VantryScriptTimedOut(udata)")
replace_line("#undef DUK_USE_CPP_EXCEPTIONS" "#define DUK_USE_CPP_EXCEPTIONS")
replace_line("#define DUK_USE_REGEXP_COMPILER_RECLIMIT 10000" "#define DUK_USE_REGEXP_COMPILER_RECLIMIT 250")
replace_line("#define DUK_USE_COMPILER_RECLIMIT 2500" "#define DUK_USE_COMPILER_RECLIMIT 250")
replace_line("#define DUK_USE_REGEXP_EXECUTOR_RECLIMIT 10000" "#define DUK_USE_REGEXP_EXECUTOR_RECLIMIT 1000")
replace_line("#endif  /* DUK_CONFIG_H_INCLUDED */"
             "extern \"C\" int VantryScriptTimedOut(void* udata);\nextern \"C\" int VantryScriptPoll(void* udata);\n#endif  /* DUK_CONFIG_H_INCLUDED */")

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

function(replace_source from to)
  replace_in(source duktape.c "${from}" "${to}")
  set(source "${source}" PARENT_SCOPE)
endfunction()

replace_source("#define DUK_RE_EXECUTE_STEPS_LIMIT 1000000000L"
               "#define DUK_RE_EXECUTE_STEPS_LIMIT 10000000L")

replace_source("\tt1 = mktime(&tms[0]); /* UTC */\n\tt2 = mktime(&tms[1]); /* local */"
               "\tt1 = timegm(&tms[0]); /* UTC */\n\tt2 = timegm(&tms[1]); /* local */")

set(poll "\n\tif (VantryScriptPoll(thr->heap->heap_udata)) {\n\t\tDUK_ERROR_RANGE(thr, \"script timed out\");\n\t}")
foreach(function getprop hasprop)
  set(opening "DUK_INTERNAL duk_bool_t duk_hobject_${function}(duk_hthread *thr, duk_tval *tv_obj, duk_tval *tv_key) {")
  replace_source("${opening}" "${opening}${poll}")
endforeach()

replace_source("\t\t                 \" (line %ld%s)\",\n\t\t                 (long) thr->compile_ctx->curr_token.start_line,\n\t\t                 at_end ? \", end of input\" : \"\");"
               "\t\t                 \" (line %ld%s, offset %ld)\",\n\t\t                 (long) thr->compile_ctx->curr_token.start_line,\n\t\t                 at_end ? \", end of input\" : \"\",\n\t\t                 (long) thr->compile_ctx->curr_token.start_offset);")

write_if_changed("${OUT_DIR}/duktape.c" "${source}")
