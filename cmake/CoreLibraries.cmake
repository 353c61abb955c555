# The Qt-free core, lowest layer first: each library links only the layers
# below it and takes its sources from its folder's CMakeLists.txt. Both the
# desktop build and the web build (emscripten) include this file.
get_filename_component(kestrovia_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

add_library(kestrovia_flight STATIC)
add_library(kestrovia_localisation STATIC)
add_library(kestrovia_report STATIC)
add_library(kestrovia_planners STATIC)
target_include_directories(kestrovia_flight PUBLIC ${kestrovia_root} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(kestrovia_localisation PUBLIC kestrovia_flight)
target_link_libraries(kestrovia_report PUBLIC kestrovia_flight kestrovia_localisation)
target_link_libraries(kestrovia_planners PUBLIC kestrovia_report)

foreach(layer flight localisation report planners)
  add_subdirectory(${kestrovia_root}/${layer} ${CMAKE_BINARY_DIR}/${layer})
endforeach()
