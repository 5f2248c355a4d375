# The project's libraries are object libraries: components register themselves for scene files
# through static objects, so every object file of a module a program uses must be linked, none
# dropped. CMake links an object library's files only into targets that name it directly, so a
# program names its modules through pellowin_link_modules, which adds every module they use.

# pellowin_module(NAME SOURCES... [USES modules...] [PRIVATE libraries...])
# An object library whose headers see only the modules named in USES (and their own), and the
# outside libraries named in PRIVATE, which its users do not see.
function(pellowin_module name)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "" "SOURCES;USES;PRIVATE")
  add_library(${name} OBJECT ${M_SOURCES})
  target_link_libraries(${name} PUBLIC pellowin_flags ${M_USES} PRIVATE ${M_PRIVATE})
  set_property(TARGET ${name} PROPERTY PELLOWIN_USES ${M_USES})
endfunction()

# The module and every module it uses, in no particular order.
function(pellowin_module_closure out)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending module)
    if(module IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${module})
    get_property(uses TARGET ${module} PROPERTY PELLOWIN_USES)
    list(APPEND pending ${uses})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Links a program (or test) with the modules named and every module they use.
function(pellowin_link_modules target)
  pellowin_module_closure(modules ${ARGN})
  target_link_libraries(${target} PRIVATE ${modules})
endfunction()
