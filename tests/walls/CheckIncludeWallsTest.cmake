# Runs the include check (CHECK) on trees of small files under WORK: every file that includes
# SDL or Box2D from outside its module must be named, and none of the allowed ones.

# file | its include line | whether the check must name it
set(cases
  "engine/render/Blend.cpp|#include <SDL.h>|named"
  "engine/assets/Decode.cpp|#include <SDL_image.h>|named"
  "engine/core/Window.h|  #  include \"SDL2/SDL_video.h\"|named"
  "game/Bath.cpp|#include <SDL2/SDL.h>|named"
  "sdk/Ads.cpp|#include <SDL_mixer.h>|named"
  "engine/render/Bodies.cpp|#include <box2d/box2d.h>|named"
  "engine/platform/sdl/World.cpp|#include <box2d/b2_world.h>|named"
  "game/Drop.h|#include \"box2d/b2_body.h\"|named"
  "engine/physics/Window.cpp|#include <SDL.h>|named"
  "engine/platform/sdl/Window.cpp|#include <SDL.h>|allowed"
  "engine/platform/sdl/Fonts.cpp|#include <SDL_ttf.h>|allowed"
  "engine/physics/World.cpp|#include <box2d/box2d.h>|allowed"
  "engine/render/Note.cpp|// #include <SDL.h> is for the backend|allowed"
  "engine/render/Sdl.cpp|#include \"engine/render/SdlLike.h\"|allowed")

function(write_tree root only)
  file(REMOVE_RECURSE ${root})
  foreach(row ${cases})
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 path)
    list(GET row 1 line)
    list(GET row 2 verdict)
    if(only STREQUAL "all" OR verdict STREQUAL only)
      file(WRITE ${root}/${path} "// fixture\n${line}\nint x;\n")
    endif()
  endforeach()
endfunction()

function(run_check root rc_out text_out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_out} ${rc} PARENT_SCOPE)
  set(${text_out} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

write_tree(${WORK}/mixed all)
run_check(${WORK}/mixed rc text)
if(rc EQUAL 0)
  string(APPEND failures "\n  the check passed a tree with includes outside their modules")
endif()
foreach(row ${cases})
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 path)
  list(GET row 2 verdict)
  string(FIND "${text}" "${path}:" at)
  if(verdict STREQUAL "named" AND at EQUAL -1)
    string(APPEND failures "\n  ${path} was not named")
  elseif(verdict STREQUAL "allowed" AND NOT at EQUAL -1)
    string(APPEND failures "\n  ${path} was named, but may include what it does")
  endif()
endforeach()

write_tree(${WORK}/clean allowed)
run_check(${WORK}/clean rc clean_text)
if(NOT rc EQUAL 0)
  string(APPEND failures "\n  the check failed a tree whose includes are all allowed:\n${clean_text}")
endif()

if(failures)
  message(FATAL_ERROR "Include check:${failures}\nIts output on the mixed tree:\n${text}")
endif()
