# The stand-in content pack: builds the pack tool, compiles pack/ into the
# Data tree and the archive under ${CMAKE_BINARY_DIR}/pack/, and embeds the
# archive in the game. Reruns only when a file under pack/ or the tool
# changes.
#
# PELMORA_PACKC names a pack tool another build tree of the same checkout
# already made (scripts/test passes the dev tree's to its release build);
# it then stands in for this tree's own, which is not compiled.
set(PELMORA_PACKC "" CACHE FILEPATH "A pack tool built from this checkout to use instead of building one")
if(PELMORA_PACKC)
    if(NOT EXISTS ${PELMORA_PACKC})
        message(FATAL_ERROR "PELMORA_PACKC: no pack tool at ${PELMORA_PACKC}")
    endif()
    add_executable(packc IMPORTED)
    set_target_properties(packc PROPERTIES IMPORTED_LOCATION ${PELMORA_PACKC})
else()
    add_subdirectory(${CMAKE_SOURCE_DIR}/tools/packc ${CMAKE_BINARY_DIR}/tools/packc)
endif()

set(PELMORA_PACK_DIR ${CMAKE_BINARY_DIR}/pack)
set(PELMORA_PACK_ARCHIVE ${PELMORA_PACK_DIR}/pelmora-pack.zip)
file(GLOB_RECURSE PELMORA_PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pack/*)

add_custom_command(
    OUTPUT ${PELMORA_PACK_ARCHIVE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELMORA_PACK_DIR}
    COMMAND packc build ${CMAKE_SOURCE_DIR}/pack ${PELMORA_PACK_DIR}
    DEPENDS packc ${PELMORA_PACK_SOURCES}
    COMMENT "Building the content pack"
    VERBATIM)
add_custom_target(pack_archive DEPENDS ${PELMORA_PACK_ARCHIVE})

# The archive's bytes between two labels the resource store looks for. An
# object library, so the objects go straight into the program and the
# store's weak references to the labels resolve.
enable_language(ASM)
set(PELMORA_PACK_ASM ${CMAKE_SOURCE_DIR}/cmake/EmbeddedPack.S)
add_library(embedded_pack OBJECT ${PELMORA_PACK_ASM})
target_compile_definitions(embedded_pack PRIVATE PELMORA_PACK_ARCHIVE="${PELMORA_PACK_ARCHIVE}")
set_source_files_properties(${PELMORA_PACK_ASM} PROPERTIES OBJECT_DEPENDS ${PELMORA_PACK_ARCHIVE})
add_dependencies(embedded_pack pack_archive)

target_link_libraries(pelmora PRIVATE embedded_pack)
