# city_library(<folder> [USES <folders...>] [PACKAGES <targets...>] [OPTIMISED <sources...>] [INSIDE <table...>])
#
# One library per folder of src/. USES names every folder whose headers this one may include besides support/ and
# engine/; any other include fails the build. INSIDE is the table of what the folders inside this one may include of
# one another (cmake/check_includes.sh). Outside engine/model/ and engine/commands/ no source writes undo of its own
# (cmake/check_kept_records.sh). The OPTIMISED sources are built at the first level of optimisation in every build,
# without the precompiled header, which is made unoptimised in a debug build.
function(city_library name)
    cmake_parse_arguments(arg "" "" "USES;PACKAGES;OPTIMISED;INSIDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS *.h)
    set(checked ${sources} ${headers})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    list(TRANSFORM arg_OPTIMISED PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    if(arg_OPTIMISED)
        list(REMOVE_ITEM sources ${arg_OPTIMISED})
    endif()

    set(uses ${arg_USES})
    if(NOT name STREQUAL "support")
        list(APPEND uses engine support)
        list(REMOVE_ITEM uses ${name})
    endif()

    set(script ${city_SOURCE_DIR}/cmake/check_includes.sh)
    set(inside)
    if(arg_INSIDE)
        set(inside --inside ${arg_INSIDE})
    endif()
    add_custom_command(OUTPUT includes.checked DEPENDS ${checked} ${script} VERBATIM
        COMMENT "Checking the includes of ${name}/"
        COMMAND bash ${script} ${CMAKE_CURRENT_SOURCE_DIR} ${name} ${uses} ${inside}
        COMMAND ${CMAKE_COMMAND} -E touch includes.checked)

    add_library(${name} STATIC ${sources})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_include_directories(${name} PUBLIC ${city_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${uses} ${arg_PACKAGES})
    city_use_pch(${name})
    if(arg_OPTIMISED)
        add_library(${name}_optimised OBJECT ${arg_OPTIMISED})
        target_compile_options(${name}_optimised PRIVATE -O1 "SHELL:-include ${city_SOURCE_DIR}/src/pch.h")
        target_include_directories(${name}_optimised PRIVATE ${city_SOURCE_DIR}/src)
        target_link_libraries(${name}_optimised PRIVATE ${uses} ${arg_PACKAGES})
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:${name}_optimised>)
    endif()
    add_custom_target(${name}_includes DEPENDS includes.checked)
    add_dependencies(${name} ${name}_includes)

    # No folder but the journal's and the command processor's writes undo of its own (cmake/check_kept_records.sh).
    set(kept_script ${city_SOURCE_DIR}/cmake/check_kept_records.sh)
    add_custom_command(OUTPUT kept_records.checked DEPENDS ${checked} ${kept_script} VERBATIM
        COMMENT "Checking that ${name}/ declares its records to the journal"
        COMMAND bash ${kept_script} ${CMAKE_CURRENT_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch kept_records.checked)
    add_custom_target(${name}_kept_records DEPENDS kept_records.checked)
    add_dependencies(${name} ${name}_kept_records)
endfunction()
