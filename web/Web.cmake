# The browser build of a program: links it for the page in web/index.html with the game's files
# packaged beside it, and gathers page, script, WebAssembly and data in ${CMAKE_BINARY_DIR}/site.
function(pellowin_web_site target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(preload "")
  foreach(entry ${PELLOWIN_WEB_FILES})
    list(APPEND preload "SHELL:--preload-file ${entry}")
  endforeach()
  target_link_options(${target} PRIVATE
    ${preload}
    --pre-js "${CMAKE_SOURCE_DIR}/web/pre.js"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    # For the page's own calls into the game (app/WebHooks.cpp) and its look at the saved data.
    "-sEXPORTED_RUNTIME_METHODS=[ccall,FS]"
    # SDL starts sound at the first tap through these; without them the page draws nothing.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json")
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library-funcs.json")
  # The packaged data follows the files it holds: each folder is packed again when a file in it
  # changes, and the program is linked again (which writes the data) when a packed file changed.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(stamps "")
  foreach(folder ${PELLOWIN_WEB_PACKED})
    get_filename_component(name "${folder}" NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*")
    set(stamp "${CMAKE_BINARY_DIR}/packed/${name}.stamp")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/pack_files.py" "${folder}"
        "${CMAKE_BINARY_DIR}/packed/${name}" "${stamp}"
      DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/web/pack_files.py"
      COMMENT "Packing ${name}/ for the browser"
      VERBATIM)
    list(APPEND stamps "${stamp}")
  endforeach()
  add_custom_target(${target}_packed DEPENDS ${stamps})
  add_dependencies(${target} ${target}_packed)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${stamps}")
  # Copied on every build (cheap when nothing changed), so a change to the page alone is seen.
  add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
      "$<TARGET_FILE_DIR:${target}>/${target}.js" "$<TARGET_FILE_DIR:${target}>/${target}.wasm"
      "$<TARGET_FILE_DIR:${target}>/${target}.data" "${CMAKE_SOURCE_DIR}/web/index.html"
      "${site}/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
      "${CMAKE_SOURCE_DIR}/web/turn-phone.svg" "${CMAKE_SOURCE_DIR}/web/other-tab.svg"
      "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${site}/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
      "${CMAKE_SOURCE_DIR}/assets/sprites/menu/title_bunny.svg" "${site}/bunny.svg"
    # The icons and the offline worker, which names every file above.
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/make_site.py" "${site}"
      "${CMAKE_SOURCE_DIR}/web" "${CMAKE_SOURCE_DIR}/assets/sprites/menu/title_bunny.svg"
    DEPENDS ${target}
    COMMENT "Gathering the site in ${site}")
endfunction()
