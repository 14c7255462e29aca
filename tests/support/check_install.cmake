# Installs the build into a fresh prefix and checks what ${PROGRAM} puts
# there: the program in bin/, its manual page, and --help. Run with
# -DBUILD_DIR=... -DPREFIX=... -DPROGRAM=poligoni-plot|poligoni-web -P.
file(REMOVE_RECURSE ${PREFIX})
# Every test that installs or packages the build writes its
# install_manifest.txt: they take turns under one lock.
execute_process(COMMAND flock ${BUILD_DIR}/install.lock ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(path bin/${PROGRAM} share/man/man1/${PROGRAM}.1)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "${path} is not installed")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
if(NOT status EQUAL 0 OR NOT help MATCHES "^Uso: ${PROGRAM}")
  message(FATAL_ERROR "the installed ${PROGRAM} --help gave ${status}: ${help}")
endif()
file(REMOVE_RECURSE ${PREFIX})
