# The game's layout under a prefix, the same in the build tree and installed: bin/ringmerge beside
# share/ringmerge/{assets,fonts}, where the executable looks for its data (engine/resources/DataDir.h). The build tree
# links the data in; `cmake --install` copies it; CPack packs the install as a Debian package and a tarball.

set(RINGMERGE_DATA_DIR share/ringmerge)
find_file(RINGMERGE_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED
          DOC "The UI font (Debian package fonts-dejavu-core)")
find_file(RINGMERGE_FALLBACK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH REQUIRED
          DOC "The UI font's fallback for Chinese (Debian package fonts-wqy-microhei)")

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${RINGMERGE_DATA_DIR}/fonts)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/${RINGMERGE_DATA_DIR}/assets SYMBOLIC)
foreach(font ${RINGMERGE_FONT} ${RINGMERGE_FALLBACK_FONT})
  cmake_path(GET font FILENAME name)
  file(CREATE_LINK ${font} ${PROJECT_BINARY_DIR}/${RINGMERGE_DATA_DIR}/fonts/${name} SYMBOLIC)
endforeach()

install(TARGETS ringmerge RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${RINGMERGE_DATA_DIR}/assets)
install(FILES ${RINGMERGE_FONT} ${RINGMERGE_FALLBACK_FONT} DESTINATION ${RINGMERGE_DATA_DIR}/fonts)

set(CPACK_PACKAGE_NAME ringmerge)
set(CPACK_PACKAGE_VENDOR "Ring Merge")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ring Merge, an idle merge game (headless build)")
set(CPACK_PACKAGE_CONTACT "Ring Merge developers <ringmerge@localhost>")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the executable links become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
