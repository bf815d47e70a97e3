# A lean start for every optimised ELF build: build systems start
# orvane-convert once per header, and for a small header the start is the
# whole cost. Each function and object in a section of its own lets the
# linker drop what nothing calls, and with it the C++ runtime's pieces that
# bring library imports (each one resolved at start-up, as BIND_NOW asks) and
# relocated tables; relative relocations packed as DT_RELR are a few hundred
# bytes for the loader to read instead of tens of KiB. glibc 2.36 reads them.
if(NOT ORVANE_BUILD_FUZZ AND NOT WIN32)
    include(CheckLinkerFlag)
    set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options($<${optimised}:-ffunction-sections> $<${optimised}:-fdata-sections>)
    add_link_options($<${optimised}:LINKER:--gc-sections>)
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORVANE_LINKER_PACKS_RELATIVE_RELOCS)
    if(ORVANE_LINKER_PACKS_RELATIVE_RELOCS)
        add_link_options($<${optimised}:LINKER:-z,pack-relative-relocs>)
    endif()
endif()
