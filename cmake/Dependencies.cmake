# Third-party libraries, all from Debian's archive (scripts/setup installs them).
# Their headers are SYSTEM so their warnings never fail our build.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

# Debian's Bullet config file is broken: use CMake's own module and wrap it.
find_package(Bullet REQUIRED)
add_library(wakeblade_bullet INTERFACE IMPORTED)
target_include_directories(wakeblade_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(wakeblade_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither a CMake config nor pkg-config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(wakeblade_recast INTERFACE IMPORTED)
target_include_directories(wakeblade_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(wakeblade_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# The window build only.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
# Xlib itself, under SDL's X11 video: the window takes over Xlib's exit-on-error handlers.
find_package(X11 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
