# Project code builds with warnings as errors. GCC 12 reports false -Wrestrict and
# -Wstringop-overflow from libstdc++ strings at -O2; those two stay warnings. clang builds
# only the fuzz targets: GCC's build holds the code to its warnings, and clang's own
# extra ones are shown there without failing the fuzz build.
function(wakeblade_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=stringop-overflow>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-error>)
endfunction()
