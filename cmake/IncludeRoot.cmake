# Each layer is found through an include root of its own that holds that layer's folder alone (a link into the
# sources), so that an include against the layer order does not build: the engine's root has no "game/".
function(ringmerge_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${target} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
