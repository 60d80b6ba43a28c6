# Installs the build into a scratch prefix and plays the installed copy from an unrelated folder:
#   1. `autoplay shop --days 1` succeeds (it finds share/duopack/assets beside bin/duopack);
#   2. with the installed catalogue damaged, the installed copy reports that very file, so it really read
#      its own copy;
#   3. the built program reads another folder through --assets and through DUOPACK_ASSETS (and its own
#      otherwise), and refuses a folder that does not exist.
# Run by ctest with BUILD_DIR, WORK_DIR and BUILD_BINARY set.

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
set(prefix "${WORK_DIR}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(installed "${prefix}/bin/duopack")
set(assets "${prefix}/share/duopack/assets")
if(NOT EXISTS "${installed}" OR NOT IS_DIRECTORY "${assets}")
  message(FATAL_ERROR "the install lacks bin/duopack or share/duopack/assets")
endif()

# Runs `program args...` from the scratch folder without DUOPACK_ASSETS; sets `rc` and `err`.
function(play program)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DUOPACK_ASSETS ${ENV_SET} "${program}" ${ARGN}
                  WORKING_DIRECTORY "${WORK_DIR}/elsewhere" RESULT_VARIABLE code ERROR_VARIABLE text
                  OUTPUT_QUIET)
  set(rc "${code}" PARENT_SCOPE)
  set(err "${text}" PARENT_SCOPE)
endfunction()

play("${installed}" autoplay shop --days 1)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed copy could not play a day (${rc}):\n${err}")
endif()

# A catalogue that does not parse. A short driver script loads the shop and reads the log, which names
# the file it could not read: so each program below shows which folder it took its assets from.
file(WRITE "${assets}/M62/Data/ProductDataManager.json" "{ not json")
set(script "${WORK_DIR}/look.jsonl")
file(WRITE "${script}" "{\"cmd\":\"load\",\"scene\":\"Game\"}\n{\"cmd\":\"log\"}\n")
set(damaged "share/duopack/assets/M62/Data/ProductDataManager.json is not valid JSON")

# Runs the driver on the script; sets `out`.
function(look program)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DUOPACK_ASSETS ${ENV_SET} "${program}" ${ARGN}
                  drive "${script}"
                  WORKING_DIRECTORY "${WORK_DIR}/elsewhere" OUTPUT_VARIABLE text ERROR_QUIET)
  set(out "${text}" PARENT_SCOPE)
endfunction()

look("${installed}")
if(NOT out MATCHES "${damaged}")
  message(FATAL_ERROR "the installed copy did not read its own (damaged) assets:\n${out}")
endif()
look("${BUILD_BINARY}" --assets "${assets}")
if(NOT out MATCHES "${damaged}")
  message(FATAL_ERROR "--assets was not read:\n${out}")
endif()
set(ENV_SET "DUOPACK_ASSETS=${assets}")
look("${BUILD_BINARY}")
if(NOT out MATCHES "${damaged}")
  message(FATAL_ERROR "DUOPACK_ASSETS was not read:\n${out}")
endif()
set(ENV_SET "")
look("${BUILD_BINARY}")
if(out MATCHES "${damaged}")
  message(FATAL_ERROR "the built program read the installed copy's assets")
endif()
play("${BUILD_BINARY}" --assets "${WORK_DIR}/no-such-folder" autoplay shop --days 1)
if(NOT rc EQUAL 2 OR NOT err MATCHES "is not a folder")
  message(FATAL_ERROR "a missing asset folder was not refused (${rc}): ${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
