# city_check_headers(<library>...): the target `headers_alone` compiles each header of src/ on its own, as the only
# include of a unit, with the build's flags and the libraries' include folders but without the precompiled header: a
# header includes what it uses. Only the syntax is checked, through the compiler cache, and a unit is checked again once
# a file that it includes changes. It is built only when named.
function(city_check_headers)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${city_SOURCE_DIR}/src ${city_SOURCE_DIR}/src/*.h)
    set(units)
    foreach(header IN LISTS headers)
        set(unit ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${header}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
        list(APPEND units ${unit})
    endforeach()
    add_library(headers_alone OBJECT EXCLUDE_FROM_ALL ${units})
    target_link_libraries(headers_alone PRIVATE ${ARGN})
    set_target_properties(headers_alone PROPERTIES
        CXX_COMPILER_LAUNCHER "bash;${city_SOURCE_DIR}/cmake/syntax_only.sh;${CMAKE_CXX_COMPILER_LAUNCHER}")
endfunction()
