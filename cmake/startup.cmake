# A lean start for the optimised ELF builds: build systems start
# orvane-convert once per header, and for a small header the start is the
# whole cost. The linker drops the sections that nothing uses, and with them
# the C++ runtime's pieces that bring library imports (each one resolved at
# start-up, as BIND_NOW asks) and relocated tables; relative relocations
# packed as DT_RELR are a few hundred bytes for the loader to read instead of
# tens of KiB. glibc 2.36 reads them.
if(NOT ORVANE_BUILD_FUZZ AND NOT WIN32)
    include(CheckLinkerFlag)
    set(ORVANE_OPTIMISED $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_link_options($<${ORVANE_OPTIMISED}:LINKER:--gc-sections>)
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORVANE_LINKER_PACKS_RELATIVE_RELOCS)
    if(ORVANE_LINKER_PACKS_RELATIVE_RELOCS)
        add_link_options($<${ORVANE_OPTIMISED}:LINKER:-z,pack-relative-relocs>)
    endif()
endif()

# A section for each function and object of the target's own code, so that
# the linker can drop what the converter never calls: for the code that
# orvane-convert links (the C++ runtime is built so already).
function(orvane_lean_sections target)
    if(DEFINED ORVANE_OPTIMISED)
        target_compile_options(${target} PRIVATE $<${ORVANE_OPTIMISED}:-ffunction-sections>
                                                 $<${ORVANE_OPTIMISED}:-fdata-sections>)
    endif()
endfunction()
