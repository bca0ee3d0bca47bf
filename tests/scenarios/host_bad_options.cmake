# Options that cannot run as asked end with status 1 and one line saying why, before anything runs:
# a folder with no content pack, a level the tables lack, an empty save folder, a negative seed,
# a window too large, a script larger than a script may be.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)
foreach(case "no-pack;--assets;${WORK}/empty;--assets ${WORK}/empty: no content pack"
             "no-pack-check;--check-assets;--assets=${WORK}/empty;--assets ${WORK}/empty: no content pack"
             "level;--level;987654;--level 987654: level.json has no level of this id"
             "empty-data;--data;EMPTY;--data: empty folder name"
             "seed;--seed;-1;--seed: not a number"
             "size;--size;100000x100000;--size: 100000x100000 is larger than a window takes"
             "script;--script;/dev/zero;script /dev/zero is more than 67108864 bytes")
  list(GET case 0 name)
  list(GET case 1 option)
  list(GET case 2 value)
  list(GET case 3 says)
  if(value STREQUAL "EMPTY")
    set(value "")
  endif()
  set(args ${option} "${value}")
  set(assets --assets ${ASSETS})
  if(name STREQUAL "no-pack")
    set(assets)
  elseif(name STREQUAL "no-pack-check")
    set(args --check-assets)
    set(assets --assets ${WORK}/empty)
  endif()
  if(value STREQUAL "")
    # An empty value stays one argument only when written out.
    execute_process(COMMAND ${ZELZORV} --headless --frames 5 ${assets} ${option} ""
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${ZELZORV} --headless --frames 5 ${assets} --data ${WORK}/data ${args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  string(STRIP "${err}" err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "${says}")
    message(FATAL_ERROR "${name}: expected exit 1 saying '${says}', got ${rc}: ${out} ${err}")
  endif()
  if(name MATCHES "^no-pack")
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines extra)
    if(extra GREATER 0)
      message(FATAL_ERROR "${name}: expected one line, got: ${err}")
    endif()
  endif()
endforeach()
