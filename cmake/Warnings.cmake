# Our own targets build with every common warning, and a warning fails the build.
function(ringmerge_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wnon-virtual-dtor -Wpedantic)
endfunction()

# Sources of a folder tree, picked up as files come and go.
function(ringmerge_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
