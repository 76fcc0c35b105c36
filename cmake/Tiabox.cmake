# A library of every source file in a folder; an interface library while the folder has none.
function(tiabox_folder_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cxx)
  # A program's main stays out of the library its tests link.
  list(FILTER sources EXCLUDE REGEX "/main\\.cxx$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/${folder})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/${folder})
  endif()
endfunction()

# The public link scope of a library made by tiabox_folder_library.
function(tiabox_link name)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Assemble a 2600 program with dasm into ${CMAKE_BINARY_DIR}/roms/<name>.bin.
set(TIABOX_ROM_DIR ${CMAKE_BINARY_DIR}/roms)
set_property(GLOBAL PROPERTY TIABOX_ROMS "")
function(tiabox_add_rom name source)
  set(output ${TIABOX_ROM_DIR}/${name}.bin)
  get_filename_component(source_dir ${source} DIRECTORY)
  file(GLOB rom_includes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/roms/include/*.h)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIABOX_ROM_DIR}
    COMMAND ${DASM} ${source} -f3 -I${CMAKE_SOURCE_DIR}/tests/roms/include -I${source_dir}
            -o${output} -l${TIABOX_ROM_DIR}/${name}.lst
    DEPENDS ${source} ${rom_includes}
    COMMENT "Assembling ${name}"
    VERBATIM)
  # A target per program, so targets of other folders depend on it without assembling it twice.
  add_custom_target(rom_${name} DEPENDS ${output})
  set_property(GLOBAL APPEND PROPERTY TIABOX_ROMS rom_${name})
endfunction()
