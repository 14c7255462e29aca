# Builds the Debian package of the build and checks that it carries
# poligoni-web, its manual page and its interface's description, and depends
# on the HTTP library it links. Run with -DBUILD_DIR=... -DSCRATCH=... -DCPACK=... -P.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
  message("SKIPPED: dpkg-deb or dpkg-dev is missing")
  return()
endif()
file(REMOVE_RECURSE ${SCRATCH})
# Packaging installs the build, as the install tests do: they take turns
# under one lock.
execute_process(COMMAND flock ${BUILD_DIR}/install.lock ${CPACK} -G DEB -B ${SCRATCH} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${output}")
endif()
file(GLOB debs ${SCRATCH}/*.deb)
list(GET debs 0 deb)
execute_process(COMMAND ${DPKG_DEB} -c ${deb} OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/poligoni-web ./usr/share/man/man1/poligoni-web.1.gz ./usr/share/doc/poligoni/poligoni-web-api.md)
  string(FIND "${contents}" " ${path}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${path} is not in the package:\n${contents}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} -f ${deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libcpp-httplib")
  message(FATAL_ERROR "the package does not depend on the HTTP library: ${depends}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
