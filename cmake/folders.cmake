# city_library(<folder> [USES <folders...>] [PACKAGES <targets...>])
#
# One library per folder of src/. USES names every folder whose headers this one may include besides support/ and
# engine/; any other include fails the build.
function(city_library name)
    cmake_parse_arguments(arg "" "" "USES;PACKAGES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS *.h)
    set(checked ${sources} ${headers})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

    set(uses ${arg_USES})
    if(NOT name STREQUAL "support")
        list(APPEND uses engine support)
        list(REMOVE_ITEM uses ${name})
    endif()

    set(script ${CMAKE_SOURCE_DIR}/cmake/check_includes.sh)
    add_custom_command(OUTPUT includes.checked DEPENDS ${checked} ${script} VERBATIM
        COMMENT "Checking the includes of ${name}/"
        COMMAND bash ${script} ${CMAKE_CURRENT_SOURCE_DIR} ${name} ${uses}
        COMMAND ${CMAKE_COMMAND} -E touch includes.checked)

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${uses} ${arg_PACKAGES})
    city_use_pch(${name})
    add_custom_target(${name}_includes DEPENDS includes.checked)
    add_dependencies(${name} ${name}_includes)
endfunction()
