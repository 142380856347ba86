# Windows resolves a program's import table before the program's first line runs, and looks
# for each DLL there that is not one of its known DLLs in the program's folder first: a file
# laid in the game's folder under such a name would be loaded in the system one's place. So
# the programs import only known DLLs at start; the others below are delay-loaded, each bound
# at its first call by the C runtime's delay-load helper, whose hook (src/vyr/core/
# system_library.cpp) takes the DLL from the system folder only.
#
# Each name here becomes a target of that name, so every `target_link_libraries(... winmm)`
# (SDL3's own among them) links the delay-import library made from MinGW-w64's import library
# (the same functions) instead of the import library itself.
set(WINDOWS_DELAY_LOADED_LIBRARIES
    winmm     # SDL3: the timer resolution
    version   # SDL3: an input method's file version
    pathcch)  # vyr_core: PathAllocCanonicalize (an API set)

# The DLL named by MinGW-w64's import library for NAME (in OUT_DLL) and the functions it
# exports (a list in OUT_FUNCTIONS).
function(windows_import_library_exports name out_dll out_functions)
  find_library(import_library_${name} ${name} REQUIRED NO_CACHE)
  set(import_library ${import_library_${name}})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${import_library})
  execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${import_library}
                  OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_NM} ${import_library}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
  list(TRANSFORM imports REPLACE " I __imp_" "")
  list(REMOVE_DUPLICATES imports)
  list(SORT imports)
  if(NOT dll OR NOT imports)
    message(FATAL_ERROR "${import_library}: no DLL name or no functions")
  endif()
  set(${out_dll} ${dll} PARENT_SCOPE)
  set(${out_functions} ${imports} PARENT_SCOPE)
endfunction()

foreach(name ${WINDOWS_DELAY_LOADED_LIBRARIES})
  windows_import_library_exports(${name} dll functions)
  set(folder ${CMAKE_BINARY_DIR}/delay-imports)
  list(JOIN functions "\n  " exports)
  file(CONFIGURE OUTPUT ${folder}/${name}.def CONTENT "LIBRARY ${dll}\nEXPORTS\n  ${exports}\n")
  if(${folder}/${name}.def IS_NEWER_THAN ${folder}/lib${name}_delay.a)
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${folder}/${name}.def --dllname ${dll}
                            --output-delaylib ${folder}/lib${name}_delay.a
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${folder}/lib${name}_delay.a)
endforeach()
