# The handheld paces drawn frames by busy-waiting on SDL's millisecond ticks.
set(TIABOX_BUSY_WAIT ON)

# The handheld's firmware brings SDL 1.2, zlib and the C library. SDL_image (with the image
# libraries it reads through), libpng, minizip and the C++ runtime are linked into the program
# from the static archives, so the program needs nothing beyond what the firmware has.
function(tiabox_link_archives target)
  set(archives "")
  foreach(name ${ARGN})
    find_library(archive NAMES lib${name}.a REQUIRED NO_CACHE)
    list(APPEND archives ${archive})
    unset(archive)
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archives} PkgConfig::SDL
                                                                   PkgConfig::ZLIB m)
endfunction()

# In link order: each archive before those it uses.
tiabox_link_archives(PkgConfig::SDL_IMAGE SDL_image tiff webp zstd lzma Lerc jbig jpeg deflate
                     png16)
tiabox_link_archives(PkgConfig::PNG png16)
tiabox_link_archives(PkgConfig::MINIZIP minizip)
add_link_options(-static-libstdc++ -static-libgcc)
