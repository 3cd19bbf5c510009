# Installs the build tree into a scratch prefix, then configures, builds and runs a consumer project.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

# Only the public surface is installed: no private header, and every header an installed header
# includes from the layers is installed too, so a consumer never meets a missing one.
file(GLOB_RECURSE installed RELATIVE ${prefix}/include/mox ${prefix}/include/mox/*.h)
if(NOT installed)
    message(FATAL_ERROR "no headers were installed")
endif()
foreach(header ${installed})
    if(header MATCHES "_p\\.h$")
        message(FATAL_ERROR "a private header was installed: ${header}")
    endif()
    file(STRINGS ${prefix}/include/mox/${header} includes REGEX "^#include [<\"](vcl|lib)/")
    foreach(line ${includes})
        string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
        if(NOT EXISTS ${prefix}/include/mox/${included})
            message(FATAL_ERROR "${header} includes ${included}, which is not installed")
        endif()
    endforeach()
endforeach()

# The installed program finds its libraries beside itself: it starts and keeps running until it
# is stopped (a missing library ends it at once).
if(EXISTS ${prefix}/bin/MoxLibDemo)
    execute_process(COMMAND ${prefix}/bin/MoxLibDemo TIMEOUT 8 RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc MATCHES "timeout")
        message(FATAL_ERROR "the installed MoxLibDemo did not start (${rc}): ${err}")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}"
    RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "configuring the consumer failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "building the consumer failed: ${rc}")
endif()
execute_process(COMMAND ${WORK_DIR}/build/consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "consumer said: ${out}")
if(rc)
    message(FATAL_ERROR "the consumer failed: ${rc}")
endif()
