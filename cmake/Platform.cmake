# The sources only one platform compiles, named from the project's root; every other source is shared by the native
# and the web (emscripten) build. The native build has the desktop window, the EGL context, the SQLite file of the
# store, libcurl, FreeType and libpng, SDL2's audio; the web build has the browser's host, the store in IndexedDB, the
# browser's fetch, Web Audio, and stb's font and PNG readers instead.
set(RINGMERGE_NATIVE_ONLY_SOURCES
    engine/gfx/WindowHost.cpp
    engine/gfx/SdlAudioOut.cpp
    engine/gfx/OffscreenContext.cpp
    engine/prefs/FileLock.cpp
    engine/prefs/Sqlite.cpp
    engine/prefs/SqlitePrefsFile.cpp
    engine/services/CurlWebClient.cpp
    engine/ui/FreeTypeFaces.cpp
    engine/render/PngFile.cpp
    engine/resources/DataDir.cpp)
set(RINGMERGE_WEB_ONLY_SOURCES
    engine/gfx/WebHost.cpp
    engine/gfx/WebAudioOut.cpp
    engine/prefs/BrowserPrefsFile.cpp
    engine/services/FetchWebClient.cpp
    engine/ui/StbFaces.cpp
    engine/render/StbPngFile.cpp
    engine/resources/WebDataDir.cpp)

# Drops from the list `var` the sources the platform being built does not compile.
function(ringmerge_platform_sources var)
  if(EMSCRIPTEN)
    set(foreign ${RINGMERGE_NATIVE_ONLY_SOURCES})
  else()
    set(foreign ${RINGMERGE_WEB_ONLY_SOURCES})
  endif()
  set(kept ${${var}})
  foreach(source IN LISTS foreign)
    list(REMOVE_ITEM kept ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
