# Compiler and linker settings, shared by every target of the tree. Within a port's own build they stay in the tree's
# folders: the port's targets get only what the libraries carry, C++20 among it.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Parameter structs are filled with designated initialisers, which leave members out on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers $<$<CONFIG:Debug>:-Werror>)
# Prices and chances must come out the same on every device.
add_compile_options(-ffp-contract=off)

if(CITY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    # Unoptimised, most of the time under the sanitizers goes to calls of one-line accessors, checked at each call:
    # the first level of optimisation keeps every check and runs several times faster. The frame pointers give the
    # sanitizers' quick stacks of each allocation their callers.
    add_compile_options(-O1 -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' data about each check and global holds hundreds of megabytes of pointers. In a position-
    # independent program the loader rewrites all of them at each start, and each process, each forked trial too,
    # holds its own copy; at fixed addresses they stay pages of the file that all processes share.
    add_link_options(-no-pie)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
# Thin archives, which name their objects in place of copying them: a library is remade in no time. Each keeps its
# symbol table, which every linker but mold needs, a port's too.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# The settings let checkouts in different folders share one cache, precompiled header included. Without the
# inode cache, every compilation would hash that header anew. The cache's paths are relative from the folder that holds
# both the checkout and the build, a port's build beside the checkout too.
find_program(CCACHE ccache)
if(CCACHE)
    set(cache_base ${PROJECT_SOURCE_DIR})
    cmake_path(IS_PREFIX cache_base ${PROJECT_BINARY_DIR} holds_build)
    while(NOT holds_build)
        cmake_path(GET cache_base PARENT_PATH cache_base)
        cmake_path(IS_PREFIX cache_base ${PROJECT_BINARY_DIR} holds_build)
    endwhile()
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${cache_base} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()

# A file is named from the checkout's root, in `__FILE__` and in the debug information, whichever checkout's build
# filled the shared cache: the cache hands the compiler paths relative to the build folder, and the prefix maps hash
# only what they map to. Without the cache the paths are absolute, and the same maps apply.
file(RELATIVE_PATH root_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" root_from_build ${root_from_build})
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${root_from_build}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# The system's fmt library is built by GCC, and clang names some of its functions' instances otherwise: with clang the
# formatting is compiled from fmt's headers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(city_fmt fmt::fmt-header-only)
else()
    set(city_fmt fmt::fmt)
endif()

# The one precompiled header. It is built by hand because CMake's own wrapper holds an absolute path, which would
# keep the compiler cache from being shared. Clang's names the file that it was made from by its absolute path and the
# time it was made, so that no other build could take it from the cache, and each unit that it went into would be
# compiled afresh in every new build folder: with clang the header is included as it stands, and the cache hashes it
# like any other.
function(city_use_pch target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-include ${city_SOURCE_DIR}/src/pch.h")
        return()
    endif()
    add_dependencies(${target} pch)
    target_compile_options(${target} PRIVATE "SHELL:-include ${pch}" -Winvalid-pch -fpch-preprocess)
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${city_SOURCE_DIR}/src/pch.h)
endfunction()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(pch ${PROJECT_BINARY_DIR}/pch/pch.h)
    configure_file(${PROJECT_SOURCE_DIR}/src/pch.h ${pch} COPYONLY)
    configure_file(${PROJECT_SOURCE_DIR}/src/pch.h ${PROJECT_BINARY_DIR}/pch/pch.cpp COPYONLY)
    add_library(pch_object OBJECT ${PROJECT_BINARY_DIR}/pch/pch.cpp)
    set_source_files_properties(${PROJECT_BINARY_DIR}/pch/pch.cpp PROPERTIES COMPILE_OPTIONS "-x;c++-header")
    target_link_libraries(pch_object PRIVATE ${city_fmt})
    add_custom_command(OUTPUT ${pch}.gch DEPENDS pch_object $<TARGET_OBJECTS:pch_object>
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_OBJECTS:pch_object> ${pch}.gch)
    add_custom_target(pch DEPENDS ${pch}.gch)
endif()
