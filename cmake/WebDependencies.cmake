# The browser build's libraries: built for the web by scripts/web into WAKEBLADE_WEB_PREFIX
# (SDL2, SDL2_ttf, freetype, Bullet, Recast/Detour, libsodium), with the header-only ones
# (nlohmann-json, GLM, stb) linked there from Debian's /usr/include. The targets carry the
# same names as the desktop build's, so the layers' own CMake files need no second form.
set(WAKEBLADE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
if(NOT WAKEBLADE_WEB_PREFIX)
  message(FATAL_ERROR "the browser build is made by scripts/web (WAKEBLADE_WEB_PREFIX is not set)")
endif()
set(web_include "${WAKEBLADE_WEB_PREFIX}/include")
set(web_lib "${WAKEBLADE_WEB_PREFIX}/lib")
list(PREPEND CMAKE_FIND_ROOT_PATH "${WAKEBLADE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${WAKEBLADE_WEB_PREFIX}")

# No threads: the page runs from any static host, which cannot send the headers that
# browsers ask for before they share memory between threads.
add_library(Threads::Threads INTERFACE IMPORTED)

# C++ exceptions are caught (bad data is reported, not fatal); std <coroutine> from the shim.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")

# Emscripten's linker takes whole archives as GNU ld does.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

function(wakeblade_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set(libraries)
  foreach(name IN LISTS ARG_LIBS)
    find_library(lib_${name} NAMES ${name} PATHS "${web_lib}" NO_DEFAULT_PATH REQUIRED)
    list(APPEND libraries "${lib_${name}}")
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${target} INTERFACE ${libraries})
endfunction()

wakeblade_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
wakeblade_web_library(glm::glm INCLUDES "${web_include}")
wakeblade_web_library(PkgConfig::STB INCLUDES "${web_include}/stb")
wakeblade_web_library(PkgConfig::SODIUM INCLUDES "${web_include}" LIBS sodium)
wakeblade_web_library(wakeblade_bullet INCLUDES "${web_include}/bullet"
  LIBS BulletDynamics BulletCollision LinearMath)
wakeblade_web_library(wakeblade_recast INCLUDES "${web_include}/recastnavigation"
  LIBS Detour Recast)
wakeblade_web_library(SDL2::SDL2 INCLUDES "${web_include}/SDL2" LIBS SDL2)
wakeblade_web_library(SDL2_ttf::SDL2_ttf INCLUDES "${web_include}/SDL2" LIBS SDL2_ttf freetype)
# WebGL and the browser's windows take the place of these.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(X11::X11 INTERFACE IMPORTED)
