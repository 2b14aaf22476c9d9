# Every outside library comes from Debian's packages (see tools/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# GLM is header-only; Debian ships a CMake config but the plain include path is all we need.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(quarrow_glm INTERFACE)
target_include_directories(quarrow_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(quarrow_glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# SDL2: events, input devices and audio output (and the window).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

if(NOT QUARROW_FUZZ)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    include(GoogleTest)
endif()

# Window, GL context and GL entry points, PNG reading and writing (Debian's libstb ships the
# implementation in its shared library, so no source file defines STB_IMAGE_WRITE_IMPLEMENTATION).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet, float build, through pkg-config: Debian's own CMake config file for Bullet names the
# double-precision libraries. Imported targets put their headers on the system include path, so Bullet's
# warnings do not fail our -Werror build.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast and Detour ship neither pkg-config nor CMake files on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(quarrow_recast INTERFACE)
target_include_directories(quarrow_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(quarrow_recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

# TrueType text for the UI toolkit's labels and atlas icons.
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)

# Dear ImGui for the debug console: Debian's static library, which brings stb along.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
