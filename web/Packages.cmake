# The libraries for the browser build, from the prefix tools/build-web-deps.sh fills. They are
# static-only builds, so each exports only its "-static" target: the usual names are made here.

# SDL2_image's package file asks for these even though it decodes with its own bundled code.
foreach(unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${unused})
    add_library(${unused} INTERFACE IMPORTED)
  endif()
endforeach()

find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# Without this a throw aborts the program instead of reaching the engine's handlers. WebAssembly's
# own exception handling, rather than the emulation through JavaScript, makes the program about a
# tenth smaller and calls cheaper; every browser from 2022 on has it (Chrome 95, Firefox 100,
# Safari 15.2).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Standard names for the compiler's coroutine support (see web/include/coroutine).
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/include")
# That support is the compiler's older coroutine interface, which it reports on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page downloads the program, so it is built for size: in the browser it still draws every
# frame in time (the README's browser section has the figures).
foreach(lang C CXX)
  string(REGEX REPLACE "-O[0-9s]" "-Oz" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()
