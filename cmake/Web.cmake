# The web build (emcmake): WebGL 2 in the browser, no threads, exceptions on. The header-only libraries come from
# Debian's packages through a folder of links, so the host's other headers stay out of the wasm build. The page is
# build/web/site: index.html, game.js, game.wasm and game.data (the assets and fonts, preloaded), and what installs it
# on a phone: the manifest, its icons and the service worker that keeps the page for offline play.

set(RINGMERGE_TESTS OFF)
set(RINGMERGE_BENCH OFF)
# The release build is optimised for speed across files (-O3 with link-time optimisation of the game's own code;
# the system libraries link as they come), and throws with WebAssembly's own exceptions: with emscripten's default
# ones every call that may throw inside a try or past a destructor goes out to JavaScript and back. A phone's
# late-game frame took some 5 to 10 % less main-thread CPU than at -O2 with those, and the wasm shrank by 150 KB; at
# -Os a frame took half as long again. (WebAssembly SIMD gained nothing measurable and would shut out older phones.)
set(CMAKE_CXX_FLAGS_RELEASE "-O3 -flto -DNDEBUG")
# The libc++ of Debian's emscripten has the coroutine library under its earlier name only (see Routine.h).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

set(host_headers ${PROJECT_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup web")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${host_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${host_headers})
add_library(stb::stb INTERFACE IMPORTED)
target_include_directories(stb::stb INTERFACE ${host_headers}/stb)

find_file(RINGMERGE_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED
          NO_CMAKE_FIND_ROOT_PATH DOC "The UI font (Debian package fonts-dejavu-core)")
find_file(RINGMERGE_FALLBACK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH REQUIRED
          NO_CMAKE_FIND_ROOT_PATH DOC "The UI font's fallback for Chinese (Debian package fonts-wqy-microhei)")
# Debian's Python, which has python3-fonttools (a Python on PATH may be another).
find_program(RINGMERGE_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${RINGMERGE_FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE no_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "${RINGMERGE_FONT_PYTHON} cannot import fontTools: run scripts/setup web (python3-fonttools)")
endif()

# The page around `target`: its link options, the data package and index.html.
function(ringmerge_web_page target)
  set(site ${PROJECT_BINARY_DIR}/site)
  set(web ${PROJECT_SOURCE_DIR}/web)
  # The fallback face holds only the characters the game can show, so the page stays small; it keeps the file name
  # the font code looks for.
  set(subset ${PROJECT_BINARY_DIR}/fonts/wqy-microhei.ttc)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.json
       ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp)
  add_custom_command(OUTPUT ${subset}
                     COMMAND ${RINGMERGE_FONT_PYTHON} ${web}/subset_font.py ${RINGMERGE_FALLBACK_FONT} ${subset}
                             ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/engine
                     DEPENDS ${web}/subset_font.py ${text_sources} VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${subset})
  add_dependencies(${target} ${target}_fonts)
  set(installed index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png)
  foreach(file IN LISTS installed)
    configure_file(${web}/${file} ${site}/${file} COPYONLY)
  endforeach()

  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  get_target_property(engine_libraries engine RINGMERGE_JS_LIBRARIES)
  set(libraries ${web}/library.js ${engine_libraries})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site}
                                             LINK_DEPENDS "${libraries};${subset};${assets}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    "-sEXPORTED_FUNCTIONS=['_main','_ringmerge_state','_ringmerge_frame_stats','_ringmerge_world']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/ringmerge/assets"
    "SHELL:--preload-file ${RINGMERGE_FONT}@/ringmerge/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${subset}@/ringmerge/fonts/wqy-microhei.ttc")
  foreach(library IN LISTS libraries)
    target_link_options(${target} PRIVATE "SHELL:--js-library ${library}")
  endforeach()

  # The worker is written after every link, named after the hash of all the files it caches.
  set(cached ${installed} game.js game.wasm game.data)
  list(JOIN cached , cached)
  list(TRANSFORM installed PREPEND ${site}/ OUTPUT_VARIABLE installed_paths)
  add_custom_command(OUTPUT ${site}/service-worker.js
                     COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${web}/service-worker.js "-DFILES=${cached}"
                             -P ${PROJECT_SOURCE_DIR}/cmake/WriteServiceWorker.cmake
                     DEPENDS ${target} ${installed_paths} ${web}/service-worker.js
                             ${PROJECT_SOURCE_DIR}/cmake/WriteServiceWorker.cmake
                     VERBATIM)
  add_custom_target(${target}_worker ALL DEPENDS ${site}/service-worker.js)
endfunction()
