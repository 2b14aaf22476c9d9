# Build speed without changing what is built: a compiler cache and a fast linker, each used when the
# machine has it (./quarrow deps installs both). Neither changes the object code, so every check the
# build makes stays the same.

# ccache: a rebuild of an unchanged file is a cache hit, also in another checkout of the same tree (the
# ./quarrow script sets CCACHE_BASEDIR to the checkout and lets hits ignore the build folder's path).
find_program(QUARROW_CCACHE ccache)
if(QUARROW_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER ${QUARROW_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QUARROW_CCACHE})
endif()

# mold links the test programs (each links whole modules) several times faster than ld.bfd.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=mold" QUARROW_HAS_MOLD)
if(QUARROW_HAS_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
