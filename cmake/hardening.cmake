# The hardening Debian's dpkg-buildflags gives a package, for every optimised
# build (the shipped package is one): checked string and memory functions,
# stack protection, a read-only relocation table bound at start-up, and
# position-independent executables. Fortification needs optimisation, so a
# Debug build, the sanitizer build (no build type) and the fuzzing build
# go without it.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# These are ELF's and glibc's; mingw-w64 would need libssp linked in, so the
# Windows build keeps to its linker's defaults (--dynamicbase, --nxcompat).
if(NOT ORVANE_BUILD_FUZZ AND NOT WIN32)
    set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                        $<${optimised}:-fstack-protector-strong>)
    add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
endif()
