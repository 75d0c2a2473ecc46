# Our own targets build with every common warning, and a warning fails the build; so does a warning of the
# link-time-optimised link (a type defined two ways, -Wodr, is only seen there).
function(ringmerge_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wnon-virtual-dtor -Wpedantic)
  get_target_property(lto ${target} INTERPROCEDURAL_OPTIMIZATION_RELEASE)
  if(lto)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Werror -Wl,--fatal-warnings>)
  endif()
endfunction()

# The game's own code (not its tests) also converts between number types only where it says so.
function(ringmerge_conversion_warnings target)
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()

# Sources of a folder tree, picked up as files come and go.
function(ringmerge_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
