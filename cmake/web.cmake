# The browser build (emcmake cmake -DWEB_DEPS_DIR=...; scripts/build-web does it all): the same engine, shell,
# services, games and app, with the browser's backends in place of the window's (the *_web.cpp files) and the
# third-party libraries that scripts/web-deps built from Debian's sources.
set(WEB_DEPS_DIR "" CACHE PATH "What scripts/web-deps printed: Bullet, Recast/Detour and SQLite built with emcc")
if(NOT EXISTS "${WEB_DEPS_DIR}/.done")
  message(FATAL_ERROR "WEB_DEPS_DIR='${WEB_DEPS_DIR}' holds no libraries built by scripts/web-deps")
endif()

# Header-only libraries from the system's include folder, each seen through a link of its own (the whole
# folder would shadow the browser's C library headers).
set(system_headers ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir glm nlohmann spdlog fmt CLI)
  if(NOT EXISTS ${system_headers}/${dir})
    file(MAKE_DIRECTORY ${system_headers})
    file(CREATE_LINK /usr/include/${dir} ${system_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

# Window-only backends and the window's frontend; the browser has its own *_web.cpp for each.
set(window_only_sources
    platform/render/gl_window.cpp
    platform/audio/sound_device.cpp
    platform/ui/text_rasterizer.cpp
    platform/device/screenshot.cpp
    platform/device/png.cpp
    app/frontend.cpp
    app/main.cpp)
set(web_sources)
foreach(folder platform shell services minigames app)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
foreach(source ${window_only_sources})
  list(REMOVE_ITEM web_sources ${CMAKE_SOURCE_DIR}/${source})
endforeach()
list(FILTER web_sources EXCLUDE REGEX "/app/icons/")  # a build-time tool, run natively

add_executable(survival-arcade ${web_sources})
target_include_directories(survival-arcade PRIVATE ${CMAKE_SOURCE_DIR} ${WEB_DEPS_DIR}/include
                                                   ${WEB_DEPS_DIR}/include/bullet
                                                   ${WEB_DEPS_DIR}/include/recastnavigation)
target_include_directories(survival-arcade SYSTEM PRIVATE ${system_headers})
target_compile_definitions(survival-arcade PRIVATE SURVIVAL_ARCADE_VERSION="${PROJECT_VERSION}" SPDLOG_HEADER_ONLY
                                                   SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY SPDLOG_NO_TLS)
# This clang knows coroutines only through <experimental/coroutine> (platform/core/coroutine.h) and warns
# that a later one will not; and it does not know GCC's warning names that headers switch off for GCC.
target_compile_options(survival-arcade PRIVATE -O2 -fexceptions -Wno-deprecated-experimental-coroutine
                                               -Wno-unknown-warning-option)
target_link_libraries(survival-arcade PRIVATE ${WEB_DEPS_DIR}/lib/libbullet.a ${WEB_DEPS_DIR}/lib/librecast.a
                                              ${WEB_DEPS_DIR}/lib/libsqlite3.a)
target_link_options(survival-arcade PRIVATE
    -O2 -fexceptions
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=268435456
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_survival_arcade_dump_state,_survival_arcade_frame_cost_ms,_survival_arcade_mix_block,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency
    --embed-file ${CMAKE_SOURCE_DIR}/config/services.json@/config/services.json)
set_target_properties(survival-arcade PROPERTIES SUFFIX ".js")
