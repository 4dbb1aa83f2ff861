# The browser build: Debian's emscripten 3.1.6 with the libraries tools/web-deps built into its
# cache (~/.cache/factory-web/prefix unless FACTORY_WEB_CACHE or FACTORY_WEB_PREFIX says otherwise).
set(FACTORY_WEB ON)
# No JVM in the browser: the Java bridge and the phone maker's ad SDK on it stay out (the game
# uses the log-only ad adapter there).
set(FACTORY_JAVA OFF CACHE BOOL "The Java bridge (an embedded JVM) and the phone maker's simulated ad SDK on it" FORCE)
# The compile check only (preset web-check): Debian's headers in place of the library cache.
if(FACTORY_WEB_CHECK)
  include(${CMAKE_CURRENT_LIST_DIR}/web_check.cmake)
endif()

if(NOT FACTORY_WEB_PREFIX)
  if(DEFINED ENV{FACTORY_WEB_CACHE})
    set(FACTORY_WEB_PREFIX "$ENV{FACTORY_WEB_CACHE}/prefix")
  else()
    set(FACTORY_WEB_PREFIX "$ENV{HOME}/.cache/factory-web/prefix")
  endif()
endif()
set(FACTORY_WEB_PREFIX "${FACTORY_WEB_PREFIX}" CACHE PATH "Prefix of the web build's libraries (tools/web-deps)")
if(NOT FACTORY_WEB_CHECK AND NOT EXISTS "${FACTORY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${FACTORY_WEB_PREFIX}: run tools/web-deps first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${FACTORY_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${FACTORY_WEB_PREFIX}")
set(ICU_ROOT "${FACTORY_WEB_PREFIX}")
# emscripten's sysroot carries an SDL2 package of its own that would pull in its downloading port
set(SDL2_DIR "${FACTORY_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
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
# SDL2_image 2.6's package asks for libjpeg and libpng even when its bundled stb_image decodes
# both, as in this build: nothing to link for them.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)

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
  # ICU is static here, so its (cut-down) data library is linked too
  find_package(ICU REQUIRED COMPONENTS uc i18n data)
  set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::data)
endfunction()

# factory_web_page(TARGET): the game as a page. emcc's minifier fails on an .html output at -O2
# here, so the program is emitted as .js beside a page of our own (app/web/index.html); the
# content and the Latin Noto faces go into the preloaded data file. The Thai and CJK faces are
# files beside the page (fonts/, from tools/web-fonts) that the game fetches when a text needs one.
set(FACTORY_WEB_FONTS
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  CACHE STRING "The font files the web page preloads under /fonts")
# Run on every build: the texts are content and code, and it cuts anew only when their characters changed.
function(factory_web_fetched_fonts target)
  add_custom_target(${target}_fonts
    COMMAND ${PROJECT_SOURCE_DIR}/tools/web-fonts --out ${CMAKE_CURRENT_BINARY_DIR}/fonts
    COMMENT "The fetched fonts: the CJK faces cut to the texts' characters" VERBATIM)
  add_dependencies(${target} ${target}_fonts)
endfunction()
function(factory_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
  foreach(font IN LISTS FACTORY_WEB_FONTS)
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "The web page needs ${font} (fonts-noto-core, fonts-noto-cjk: tools/install-deps)")
    endif()
    get_filename_component(name "${font}" NAME)
    list(APPEND preload "SHELL:--preload-file ${font}@/fonts/${name}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    ${preload}
    "SHELL:--pre-js ${web}/pre.js"
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
    # the page's reading steps (engine/script/web/page_steps_entry.cpp, Module.factorySteps in pre.js)
    # and the end of a save folder copy (engine/store/web/store_sync.cpp)
    -sEXPORTED_FUNCTIONS=_main,_factory_page_steps,_factory_save_folder_copied -sEXPORTED_RUNTIME_METHODS=ccall
    # SDL's audio needs these two; read from a file, as a '$' would not survive the shell
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js)
  factory_web_fetched_fonts(${target})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html $<TARGET_FILE_DIR:${target}>/index.html)
endfunction()
