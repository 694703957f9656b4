# benchkit_tool(NAME JOB sources... [WINDOW sources...] [LIBS libraries...])
#
# One deliverable: its job as a small library NAME_job without window types (what its tests
# link), for a windowed tool its window library NAME_window on the shell, and the program NAME
# built from main.cpp and installed. Without BENCHKIT_WINDOWED a windowed tool builds its job
# library alone. On Windows a windowed program starts without a console window; on Linux it
# loads the Qt backend module only to show its window, and building it builds the module.
include(GNUInstallDirs)

function(benchkit_tool name)
  cmake_parse_arguments(ARG "" "" "JOB;WINDOW;LIBS" ${ARGN})
  add_library(${name}_job STATIC ${ARG_JOB})
  target_include_directories(${name}_job PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_job PUBLIC ${ARG_LIBS} benchkit_platform)
  if(ARG_WINDOW AND NOT BENCHKIT_WINDOWED)
    return()
  endif()
  set(program_library ${name}_job)
  if(ARG_WINDOW)
    add_library(${name}_window STATIC ${ARG_WINDOW})
    target_link_libraries(${name}_window PUBLIC ${name}_job benchkit_shell)
    target_precompile_headers(${name}_window REUSE_FROM benchkit_shell)
    set(program_library ${name}_window)
  endif()
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${program_library})
  if(ARG_WINDOW)
    target_precompile_headers(${name} REUSE_FROM benchkit_shell)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    if(TARGET benchkit-qt)
      add_dependencies(${name} benchkit-qt)  # the module that draws the window, loaded to show it
    endif()
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
