# The windowed front end: the engine's OpenGL drawing (src/platform/render/gl/)
# and the window around it (src/app/play/window/), on GLFW, OpenGL 3.3 and
# Dear ImGui. They form one library of their own, so nothing else waits on it
# and a build without these packages (DUOPACK_WINDOW=OFF) still has every
# headless command. Tests that need a display run under xvfb-run.

if(DUOPACK_WINDOW)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)  # static libimgui.a with its backends; pulls stb
  find_package(glfw3 3.3 REQUIRED)
  find_package(OpenGL REQUIRED)
  file(GLOB_RECURSE WINDOW_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/render/gl/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/app/play/window/*.cpp)
  add_library(duopack_window STATIC ${WINDOW_SOURCES})
  target_link_libraries(duopack_window PUBLIC duopack_app PRIVATE PkgConfig::IMGUI glfw OpenGL::GL ${CMAKE_DL_LIBS})
  duopack_precompile(duopack_window)
endif()

function(duopack_window_tests)
  if(NOT DUOPACK_WINDOW)
    return()
  endif()
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message(WARNING "xvfb-run not found: the window tests are not registered")
    return()
  endif()
  file(GLOB_RECURSE WINDOW_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/*.cpp)
  add_executable(duopack_window_tests ${WINDOW_TEST_SOURCES})
  target_link_libraries(duopack_window_tests PRIVATE duopack_window PkgConfig::IMGUI GTest::gtest_main)
  target_compile_definitions(duopack_window_tests PRIVATE
    DUOPACK_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    DUOPACK_BINARY="$<TARGET_FILE:duopack>")
  add_dependencies(duopack_window_tests duopack)
  # One X server for the whole executable: starting one costs about half a
  # second. The search for a free display starts at a number drawn from the
  # process id, so that test runs started together (several builds on one
  # machine) do not race for the same display. -noreset: a server that resets
  # when its last client leaves refuses the next one for a moment, and the tests
  # open and close windows one after another. Mesa's unloaded modules look like
  # leaks to LeakSanitizer.
  add_test(NAME window_tests
    COMMAND sh -c "exec \"$0\" -a -n $((100 + $$ % 800)) -s '-screen 0 1280x1024x24 -noreset' \"$1\""
            ${XVFB_RUN} $<TARGET_FILE:duopack_window_tests>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(window_tests PROPERTIES LABELS display ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
