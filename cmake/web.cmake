# The browser build: Debian's emscripten 3.1.6 with the libraries tools/web-deps built into its
# cache (~/.cache/factory-web/prefix unless FACTORY_WEB_CACHE or FACTORY_WEB_PREFIX says otherwise).
set(FACTORY_WEB ON)

if(NOT FACTORY_WEB_PREFIX)
  if(DEFINED ENV{FACTORY_WEB_CACHE})
    set(FACTORY_WEB_PREFIX "$ENV{FACTORY_WEB_CACHE}/prefix")
  else()
    set(FACTORY_WEB_PREFIX "$ENV{HOME}/.cache/factory-web/prefix")
  endif()
endif()
set(FACTORY_WEB_PREFIX "${FACTORY_WEB_PREFIX}" CACHE PATH "Prefix of the web build's libraries (tools/web-deps)")
if(NOT EXISTS "${FACTORY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${FACTORY_WEB_PREFIX}: run tools/web-deps first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${FACTORY_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${FACTORY_WEB_PREFIX}")
set(ICU_ROOT "${FACTORY_WEB_PREFIX}")
set(SQLite3_ROOT "${FACTORY_WEB_PREFIX}")
# Header-only fast_float (float text parsing: this libc++ has no floating-point from_chars)
include_directories(SYSTEM "${FACTORY_WEB_PREFIX}/include")

# The routines' symmetric transfer must not grow the stack: wasm tail calls. libc++ 13 has only
# <experimental/coroutine>, which clang 14 accepts with a deprecation note (engine/core/coroutine.h).
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# The native platform libraries have browser counterparts built into emscripten; these stand-ins
# carry the link settings so the engine's folders link the same names in both builds.
add_library(CURL::libcurl INTERFACE IMPORTED)
set_target_properties(CURL::libcurl PROPERTIES INTERFACE_LINK_OPTIONS "-sFETCH=1")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
add_library(Fontconfig::Fontconfig INTERFACE IMPORTED)

# factory_web_sources(VAR): in the list of a folder's sources, each file with a counterpart of the
# same name under the folder's web/ is replaced by it (the platform seams: main loop, GL context,
# HTTP, font lookup, store location).
function(factory_web_sources var)
  set(out)
  foreach(src IN LISTS ${var})
    get_filename_component(dir "${src}" DIRECTORY)
    get_filename_component(name "${src}" NAME)
    if(EXISTS "${dir}/web/${name}")
      list(APPEND out "${dir}/web/${name}")
    else()
      list(APPEND out "${src}")
    endif()
  endforeach()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# After the libraries are found: the SDL2 helper libraries install only their -static targets,
# named here as the native build names them.
function(factory_web_targets)
  foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
  endforeach()
endfunction()
