# The web compile check (preset web-check, run by tools/web-check in ./check): the web preset's
# compiler, flags and sources without the library cache of tools/web-deps. The libraries' headers
# are Debian's own -dev headers, the same upstream versions as the Debian sources the web build
# compiles, gathered under a small prefix in the build folder (only the libraries' folders, never
# /usr/include itself, whose C library headers would shadow emscripten's). The packages found there
# carry the include folders and definitions of the web build's; nothing is linked.
set(FACTORY_WEB_PREFIX "${CMAKE_BINARY_DIR}/web-headers")
set(web_headers "${FACTORY_WEB_PREFIX}/include")
file(REMOVE_RECURSE "${FACTORY_WEB_PREFIX}")
file(MAKE_DIRECTORY "${web_headers}/SDL2")

# Debian package → what it puts under /usr/include that the game includes
set(web_check_headers
  fmt fmt libfmt-dev
  spdlog spdlog libspdlog-dev
  CLI CLI libcli11-dev
  nlohmann nlohmann nlohmann-json3-dev
  glm glm libglm-dev
  unicode unicode libicu-dev
  fast_float fast_float libfast-float-dev
  sqlite3.h sqlite3.h libsqlite3-dev)
while(web_check_headers)
  list(POP_FRONT web_check_headers name target package)
  if(NOT EXISTS "/usr/include/${target}")
    message(FATAL_ERROR "The web compile check needs /usr/include/${target} (${package}: tools/install-deps)")
  endif()
  file(CREATE_LINK "/usr/include/${target}" "${web_headers}/${name}" SYMBOLIC)
endwhile()

# SDL2 and its helpers share one folder; Debian keeps the platform's configuration header in the
# multiarch folder beside it.
file(GLOB sdl_headers /usr/include/SDL2/*.h)
file(GLOB sdl_arch_headers /usr/include/*/SDL2/*.h)
foreach(needed SDL.h SDL_image.h SDL_ttf.h SDL_mixer.h _real_SDL_config.h)
  if(NOT "${sdl_headers};${sdl_arch_headers}" MATCHES "/${needed};")
    message(FATAL_ERROR "The web compile check needs SDL2's ${needed} (libsdl2-dev, libsdl2-image-dev, "
                        "libsdl2-ttf-dev, libsdl2-mixer-dev: tools/install-deps)")
  endif()
endforeach()
foreach(header IN LISTS sdl_headers sdl_arch_headers)
  get_filename_component(name "${header}" NAME)
  if(NOT EXISTS "${web_headers}/SDL2/${name}")
    file(CREATE_LINK "${header}" "${web_headers}/SDL2/${name}" SYMBOLIC)
  endif()
endforeach()

# web_check_package(PACKAGE TARGET [DEFINITIONS...]): a package config declaring TARGET with the
# prefix's headers (and SDL2's folder for the SDL2 family, as their own packages do).
function(web_check_package package target)
  set(dirs "${web_headers}")
  if(package MATCHES "^SDL2")
    list(APPEND dirs "${web_headers}/SDL2")
  endif()
  file(WRITE "${FACTORY_WEB_PREFIX}/lib/cmake/${package}/${package}Config.cmake"
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${dirs}\"\n"
    "                        INTERFACE_COMPILE_DEFINITIONS \"${ARGN}\")\n"
    "endif()\n"
    "set(${package}_FOUND TRUE)\n")
endfunction()
web_check_package(SDL2 SDL2::SDL2)
web_check_package(SDL2_image SDL2_image::SDL2_image)
web_check_package(SDL2_ttf SDL2_ttf::SDL2_ttf)
web_check_package(SDL2_mixer SDL2_mixer::SDL2_mixer)
web_check_package(fmt fmt::fmt)
web_check_package(spdlog spdlog::spdlog SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
web_check_package(CLI11 CLI11::CLI11)
web_check_package(nlohmann_json nlohmann_json::nlohmann_json)
web_check_package(glm glm::glm)

# SQLite and ICU are found by CMake's modules, which want libraries: modules of the check's own.
file(WRITE "${FACTORY_WEB_PREFIX}/modules/FindSQLite3.cmake"
  "add_library(SQLite::SQLite3 INTERFACE IMPORTED)\n"
  "set_target_properties(SQLite::SQLite3 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${web_headers}\")\n"
  "set(SQLite3_FOUND TRUE)\n")
file(WRITE "${FACTORY_WEB_PREFIX}/modules/FindICU.cmake"
  "foreach(component IN LISTS ICU_FIND_COMPONENTS)\n"
  "  if(NOT TARGET ICU::\${component})\n"
  "    add_library(ICU::\${component} INTERFACE IMPORTED)\n"
  "    set_target_properties(ICU::\${component} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${web_headers}\")\n"
  "  endif()\n"
  "endforeach()\n"
  "set(ICU_FOUND TRUE)\n")
list(PREPEND CMAKE_MODULE_PATH "${FACTORY_WEB_PREFIX}/modules")

# CMake's own checks (threads) compile without linking: emscripten's system libraries are then
# never built for it.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
