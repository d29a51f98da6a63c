# Include rules are enforced by include roots: each layer sees a folder holding links
# to exactly the layers it may include, so `#include "frontend/..."` from game/ fails
# to compile instead of slipping through review.
set(WAKEBLADE_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

function(wakeblade_include_root root_name)
  set(dir "${WAKEBLADE_INCLUDE_ROOTS}/${root_name}")
  file(MAKE_DIRECTORY "${dir}")
  foreach(layer IN LISTS ARGN)
    if(NOT EXISTS "${dir}/${layer}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${dir}/${layer}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

wakeblade_include_root(platform platform)
wakeblade_include_root(game platform game)
wakeblade_include_root(frontend platform frontend)
wakeblade_include_root(autoplay platform game autoplay)
wakeblade_include_root(everything platform game frontend autoplay app tests bench tools)

# Links a static library whole, so the component registrations in it are kept.
function(wakeblade_link_whole target lib)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
endfunction()
