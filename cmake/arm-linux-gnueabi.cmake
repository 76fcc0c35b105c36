# Cross build for the handheld's ARM926EJ-S (ARMv5TE, no FPU) with Debian's armel compiler.
# The libraries come from the sysroot scripts/arm-sysroot unpacks (TIABOX_ARM_SYSROOT in the
# environment names another). The C library and C++ runtime are the cross compiler's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

if(DEFINED ENV{TIABOX_ARM_SYSROOT})
  set(TIABOX_ARM_SYSROOT $ENV{TIABOX_ARM_SYSROOT})
else()
  get_filename_component(TIABOX_ARM_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm/sysroot ABSOLUTE)
endif()
set(arch_flags "-march=armv5te -mtune=arm926ej-s -mfloat-abi=soft -marm")
# Headers of the unpacked -dev packages that pkg-config does not name (zlib.h lies in usr/include).
set(CMAKE_C_FLAGS_INIT "${arch_flags} -isystem ${TIABOX_ARM_SYSROOT}/usr/include")
set(CMAKE_CXX_FLAGS_INIT "${arch_flags} -isystem ${TIABOX_ARM_SYSROOT}/usr/include")

set(arm_library_dirs ${TIABOX_ARM_SYSROOT}/lib/arm-linux-gnueabi
                     ${TIABOX_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi
                     ${TIABOX_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi/pulseaudio)
# Libraries the linked ones need in turn (libpulse's own libpulsecommon, say) are found
# through -rpath-link; without it the link stops at undefined references.
set(link_flags "")
foreach(dir ${arm_library_dirs})
  string(APPEND link_flags " -L${dir} -Wl,-rpath-link,${dir}")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_flags}")

set(CMAKE_FIND_ROOT_PATH ${TIABOX_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR}
    "${TIABOX_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${TIABOX_ARM_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TIABOX_ARM_SYSROOT})
unset(ENV{PKG_CONFIG_PATH})

# Programs the build and CTest run go through qemu-arm as the handheld's CPU.
get_filename_component(arm_run ${CMAKE_CURRENT_LIST_DIR}/../scripts/arm-run ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${arm_run} --sysroot ${TIABOX_ARM_SYSROOT})
