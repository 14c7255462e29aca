# Installs the build into a fresh prefix and checks what poligoni-plot puts
# there. Run with -DBUILD_DIR=... -DPREFIX=... -P.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(path bin/poligoni-plot share/man/man1/poligoni-plot.1)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "${path} is not installed")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/poligoni-plot --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
if(NOT status EQUAL 0 OR NOT help MATCHES "^Uso: poligoni-plot")
  message(FATAL_ERROR "the installed poligoni-plot --help gave ${status}: ${help}")
endif()
file(REMOVE_RECURSE ${PREFIX})
