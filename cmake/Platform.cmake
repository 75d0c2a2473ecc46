# The sources only one platform compiles, named from the project's root; every other source is shared by the native
# and the web (emscripten) build.
set(RINGMERGE_NATIVE_ONLY_SOURCES
    engine/prefs/FileLock.cpp
    engine/prefs/Sqlite.cpp
    engine/prefs/SqlitePrefsFile.cpp
    engine/services/CurlWebClient.cpp)
set(RINGMERGE_WEB_ONLY_SOURCES
    engine/prefs/BrowserPrefsFile.cpp
    engine/services/FetchWebClient.cpp)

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
