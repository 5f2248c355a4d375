# Which of the project's files may include SDL and Box2D: SDL only the SDL backend, Box2D only
# physics. Run as `cmake -DROOT=<source folder> -P CheckIncludeWalls.cmake`; it fails naming
# every file that includes either from outside its module, and is quiet otherwise.
if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludeWalls: set ROOT to the source folder")
endif()

# name, include pattern (after "#include"), the one folder whose files may use it
set(walls
  "SDL|[<\"](SDL2/)?SDL[A-Za-z0-9_]*\\.h[>\"]|engine/platform/sdl/"
  "Box2D|[<\"]box2d/|engine/physics/")

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp
  ${ROOT}/sdk/*.h ${ROOT}/sdk/*.cpp
  ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
list(SORT files)

set(faults "")
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(wall ${walls})
    string(REPLACE "|" ";" wall "${wall}")
    list(GET wall 0 library)
    list(GET wall 1 pattern)
    list(GET wall 2 allowed)
    string(FIND "${file}" "${allowed}" at)
    if(at EQUAL 0)
      continue()
    endif()
    foreach(line ${includes})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*${pattern}")
        string(STRIP "${line}" line)
        string(APPEND faults "\n  ${file}: ${line} (${library} is for ${allowed} only)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes from outside their module:${faults}")
endif()
