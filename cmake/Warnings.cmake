# Project code builds with warnings as errors. GCC 12 reports false -Wrestrict and
# -Wstringop-overflow from libstdc++ strings at -O2; those two stay warnings.
function(wakeblade_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Werror
    -Wno-error=restrict -Wno-error=stringop-overflow)
endfunction()
