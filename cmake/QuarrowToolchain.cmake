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

# Unity builds: each target's sources are compiled in batches of 16 files per compiler run. Most of a
# file's compile time is not its own code but the inline functions and field descriptions of the headers
# it includes, which every file would otherwise compile again; a batch compiles them once. This more than
# halves a clean build. The one rule it brings: names with internal linkage (anonymous namespaces,
# `static` functions and constants) must be unique within a library or test program, because files of
# one target may share a batch. -DQUARROW_UNITY=OFF builds file by file.
option(QUARROW_UNITY "Compile each target's sources in batches" ON)
if(QUARROW_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
    # In a batch each source is #included, so GCC takes it for a header and warns that a type of its
    # anonymous namespace is used by a class it defines; that is only a fault in a real header.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# Compressed debug sections: objects, archives and the test programs (each links whole modules) take a
# third of the disk, so several checkouts with their builds fit on a small disk; debuggers read them as
# they are.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz QUARROW_HAS_GZ)
if(QUARROW_HAS_GZ)
    add_compile_options(-gz)
    add_link_options(-gz)
endif()
