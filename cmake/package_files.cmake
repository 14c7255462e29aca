# Run by CPack on the package's files before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# the manual pages compressed, and the changelog put beside the copyright,
# both with gzip -9n as Debian's policy asks, so that lintian finds nothing
# to report. An install into a prefix keeps its pages as they are.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
file(GLOB_RECURSE copyrights "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/poligoni/copyright")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
endforeach()
foreach(copyright ${copyrights})
  get_filename_component(docdir "${copyright}" DIRECTORY)
  file(COPY_FILE "${CPACK_POLIGONI_CHANGELOG}" "${docdir}/changelog")
  execute_process(COMMAND gzip -9nf "${docdir}/changelog" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${docdir}/changelog")
  endif()
endforeach()
if(NOT pages OR NOT copyrights)
  message(FATAL_ERROR "no manual pages or copyright under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
