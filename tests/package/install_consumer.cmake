# The package as another project sees it:
#  - installs the build tree into a temporary prefix, then configures, builds and runs a program
#    of another project against the installed package: the "Use from C++" example of the README,
#    its C++ block as the program and its CMake block as the project, so that neither can rot;
#  - runs the installed kestrum from an empty directory with neither ZYMBREL_DB nor VORLANDE set:
#    it must find the installed magnetic database and identify Pn'ma (BNS 62.443);
#  - configures a project that takes the source tree in by add_subdirectory and by FetchContent:
#    both must see Zymbrel::zymbrel and Zymbrel_DATA_DIR = the source tree's data/;
#  - configures the source tree as on a machine without GoogleTest and Google Benchmark: by
#    default it succeeds with one status line naming what it left out, and with the tests asked
#    for explicitly it fails naming the package.
#   cmake -DBUILD_DIR=<build tree> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch dir> -P install_consumer.cmake
foreach(v BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

# A fenced block of the README's "Use from C++" section: the first one that opens with ```<lang>.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## Use from C++" at)
if(at LESS 0)
  message(FATAL_ERROR "README.md has no \"Use from C++\" section")
endif()
string(SUBSTRING "${readme}" ${at} -1 readme)
function(readme_block lang out)
  string(FIND "${readme}" "```${lang}\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "the \"Use from C++\" section of README.md has no ```${lang} block")
  endif()
  string(LENGTH "```${lang}\n" skip)
  math(EXPR start "${start} + ${skip}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(FIND "${rest}" "```" stop)
  string(SUBSTRING "${rest}" 0 ${stop} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()
readme_block(cpp example)
readme_block(cmake project)
file(WRITE ${WORK_DIR}/app/app.cpp "${example}")
file(WRITE ${WORK_DIR}/app/CMakeLists.txt "${project}")

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(f include/zymbrel/zymbrel.hpp share/zymbrel/README.md lib/cmake/Zymbrel/ZymbrelConfig.cmake)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the installation lacks ${f}")
  endif()
endforeach()
file(GLOB_RECURSE internal RELATIVE ${prefix} ${prefix}/include/internal/*)
if(internal)
  message(FATAL_ERROR "internal headers were installed: ${internal}")
endif()

run(${CMAKE_COMMAND} -S ${WORK_DIR}/app -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
file(MAKE_DIRECTORY ${WORK_DIR}/empty)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZYMBREL_DB --unset=VORLANDE ${WORK_DIR}/build/app
                WORKING_DIRECTORY ${WORK_DIR}/empty RESULT_VARIABLE rc OUTPUT_VARIABLE app_output ERROR_VARIABLE err)
message(STATUS "example output:\n${app_output}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example failed (${rc})")
endif()
# The lines the README shows under "It prints, in part:" (an indented block; "[...]" marks lines
# left out): each one is a line of the example's output. They are taken one at a time from the
# text, not as a CMake list, which brackets and semicolons would split.
string(FIND "${readme}" "It prints, in part:\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the \"Use from C++\" section of README.md does not show what the example prints")
endif()
string(LENGTH "It prints, in part:\n" skip)
math(EXPR at "${at} + ${skip}")
string(SUBSTRING "${readme}" ${at} -1 shown)
string(REGEX REPLACE "^\n+" "" shown "${shown}")
set(checked 0)
while(shown MATCHES "^    ")
  string(FIND "${shown}" "\n" eol)
  if(eol LESS 0)
    string(LENGTH "${shown}" eol)
  endif()
  math(EXPR len "${eol} - 4")
  string(SUBSTRING "${shown}" 4 ${len} expected)
  math(EXPR eol "${eol} + 1")
  string(LENGTH "${shown}" total)
  if(eol GREATER total)
    set(eol ${total})
  endif()
  string(SUBSTRING "${shown}" ${eol} -1 shown)
  string(FIND "${expected}" "[..." omission)
  if(NOT omission LESS 0)
    continue()
  endif()
  string(FIND "\n${app_output}" "\n${expected}\n" found)
  if(found LESS 0)
    message(FATAL_ERROR "the example did not print the line \"${expected}\" that README.md shows")
  endif()
  math(EXPR checked "${checked} + 1")
endwhile()
if(checked LESS 3)
  message(FATAL_ERROR "README.md shows only ${checked} lines of what the example prints")
endif()

# The installed program, from an empty directory with no database variable: the installed database.
file(WRITE ${WORK_DIR}/requests.txt "Pn'ma\n-1\n\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZYMBREL_DB --unset=VORLANDE ${prefix}/bin/kestrum
                INPUT_FILE ${WORK_DIR}/requests.txt WORKING_DIRECTORY ${WORK_DIR}/empty
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed kestrum failed (${rc}):\n${out}\n${err}")
endif()
string(FIND "${out}" "62.443" found)
string(FIND "${out}" "VORLANDE" warned)
if(found LESS 0 OR NOT warned LESS 0)
  message(FATAL_ERROR "the installed kestrum did not identify Pn'ma with its installed database:\n${out}")
endif()

# The source tree taken in by another project: configured only.
foreach(how add_subdirectory FetchContent)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/consumer -B ${WORK_DIR}/${how}
      -DZYMBREL_SOURCE_DIR=${SOURCE_DIR} -DZYMBREL_HOW=${how} -DRESULT_FILE=${WORK_DIR}/${how}.txt)
  file(READ ${WORK_DIR}/${how}.txt seen)
  if(NOT seen STREQUAL "target=yes\ndata_dir=${SOURCE_DIR}/data\n")
    message(FATAL_ERROR "a project that takes the source tree in by ${how} sees:\n${seen}")
  endif()
endforeach()
# A top-level configure that finds neither GoogleTest nor Google Benchmark.
set(hide -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/bare ${hide}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "-- Zymbrel: " status "${out}")
list(LENGTH status n)
string(REGEX MATCH "-- Zymbrel: [^\n]*" lines "${out}")
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  message(FATAL_ERROR "a configure without GoogleTest and Google Benchmark (${rc}):\n${out}\n${err}")
endif()
foreach(word libgtest-dev libbenchmark-dev -DZYML_BUILD_TESTS=ON)
  string(FIND "${lines}" "${word}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the status line does not name ${word}: ${lines}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/bare_tests ${hide} -DZYML_BUILD_TESTS=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "libgtest-dev" found)
if(rc EQUAL 0 OR found LESS 0)
  message(FATAL_ERROR "a configure that asks for the tests without GoogleTest did not fail naming libgtest-dev:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
