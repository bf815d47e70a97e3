# orvane-convert's options as keywords of orvane_add_header and
# orvane_add_library, in the order the converter checks them, with the
# forms each goes with, the keyword it needs and the checks of its value:
# each a pattern that a good value matches (REFUSES FALSE) or a bad one
# does (TRUE), with the converter's English words for a bad one (@OPTION@
# and @VALUE@ stand for the keyword and the value). Made from the option
# table (cli/option_table.cpp) by orvane-option-files; a test fails when
# the two differ.

set(_ORVANE_FORMS exact c asm lwip)
set(_ORVANE_LIBRARY_FORMS c asm)
set(_ORVANE_ASSEMBLY_FORMS asm)
set(_ORVANE_FORM_lwip_NEEDS INDEX)
set(_ORVANE_KEYWORDS FORM BRACES INDEX GZIP GZIP_MIN_SAVING SECTION ALIGN BROTLI IDENTITY URL_PREFIX SPA_FALLBACK CACHE_CONTROL EXCLUDE INCLUDE BUDGET JOBS CACHE_DIR CACHE_MAX QUIET)
set(_ORVANE_FLAG_KEYWORDS BRACES GZIP BROTLI IDENTITY QUIET)
set(_ORVANE_VALUE_KEYWORDS FORM INDEX GZIP_MIN_SAVING SECTION ALIGN URL_PREFIX SPA_FALLBACK BUDGET JOBS CACHE_DIR CACHE_MAX)
set(_ORVANE_LIST_KEYWORDS CACHE_CONTROL EXCLUDE INCLUDE)

set(_ORVANE_FORM_OPTION --form)
set(_ORVANE_FORM_CHECK0_PATTERN [[^(exact|c|asm|lwip)$]])
set(_ORVANE_FORM_CHECK0_REFUSES FALSE)
set(_ORVANE_FORM_CHECK0_PROBLEM [[unknown form @VALUE@ (exact, c, asm or lwip)]])
set(_ORVANE_FORM_CHECKS 1)

set(_ORVANE_BRACES_OPTION --braces)
set(_ORVANE_BRACES_FORMS c lwip)

set(_ORVANE_INDEX_OPTION --index)
set(_ORVANE_INDEX_FORMS c asm lwip)
set(_ORVANE_INDEX_CHECK0_PATTERN [[^[A-Za-z_][A-Za-z0-9_]*$]])
set(_ORVANE_INDEX_CHECK0_REFUSES FALSE)
set(_ORVANE_INDEX_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a C identifier]])
set(_ORVANE_INDEX_CHECK1_PATTERN [[^_|__]])
set(_ORVANE_INDEX_CHECK1_REFUSES TRUE)
set(_ORVANE_INDEX_CHECK1_PROBLEM [[@OPTION@ @VALUE@ is reserved in C and C++ (a leading '_', or '__')]])
set(_ORVANE_INDEX_CHECK2_PATTERN [[^(alignas|alignof|and|and_eq|asm|auto|bitand|bitor|bool|break|case|catch|char|char16_t|char32_t|char8_t|class|co_await|co_return|co_yield|compl|concept|const|const_cast|consteval|constexpr|constinit|continue|decltype|default|delete|do|double|dynamic_cast|else|enum|explicit|export|extern|false|float|for|friend|goto|if|inline|int|long|mutable|namespace|new|noexcept|not|not_eq|nullptr|operator|or|or_eq|private|protected|public|register|reinterpret_cast|requires|restrict|return|short|signed|sizeof|static|static_assert|static_cast|struct|switch|template|this|thread_local|throw|true|try|typedef|typeid|typename|typeof|typeof_unqual|union|unsigned|using|virtual|void|volatile|wchar_t|while|xor|xor_eq)$]])
set(_ORVANE_INDEX_CHECK2_REFUSES TRUE)
set(_ORVANE_INDEX_CHECK2_PROBLEM [[@OPTION@ @VALUE@ is a keyword of C or C++]])
set(_ORVANE_INDEX_CHECK3_PATTERN [[^(main|linux|unix)$]])
set(_ORVANE_INDEX_CHECK3_REFUSES TRUE)
set(_ORVANE_INDEX_CHECK3_PROBLEM [[@OPTION@ @VALUE@ is predefined by compilers (main, linux, unix)]])
set(_ORVANE_INDEX_CHECKS 4)

set(_ORVANE_GZIP_OPTION --gzip)
set(_ORVANE_GZIP_FORMS c asm lwip)

set(_ORVANE_GZIP_MIN_SAVING_OPTION --gzip-min-saving)
set(_ORVANE_GZIP_MIN_SAVING_FORMS c asm lwip)
set(_ORVANE_GZIP_MIN_SAVING_NEEDS GZIP)
set(_ORVANE_GZIP_MIN_SAVING_CHECK0_PATTERN [[^0*([0-9]|[1-9][0-9]|100)$]])
set(_ORVANE_GZIP_MIN_SAVING_CHECK0_REFUSES FALSE)
set(_ORVANE_GZIP_MIN_SAVING_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a percentage from 0 to 100]])
set(_ORVANE_GZIP_MIN_SAVING_CHECKS 1)

set(_ORVANE_SECTION_OPTION --section)
set(_ORVANE_SECTION_FORMS c asm lwip)
set(_ORVANE_SECTION_CHECK0_PATTERN [[^[A-Za-z0-9_.$]+$]])
set(_ORVANE_SECTION_CHECK0_REFUSES FALSE)
set(_ORVANE_SECTION_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a section name (letters, digits, '_', '.', '$')]])
set(_ORVANE_SECTION_CHECKS 1)

set(_ORVANE_ALIGN_OPTION --align)
set(_ORVANE_ALIGN_FORMS c asm lwip)
set(_ORVANE_ALIGN_CHECK0_PATTERN [[^0*(1|2|4|8|16|32|64|128|256|512|1024|2048|4096|8192|16384|32768|65536)$]])
set(_ORVANE_ALIGN_CHECK0_REFUSES FALSE)
set(_ORVANE_ALIGN_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a power of two from 1 to 65536]])
set(_ORVANE_ALIGN_CHECKS 1)

set(_ORVANE_BROTLI_OPTION --brotli)
set(_ORVANE_BROTLI_FORMS c asm)
set(_ORVANE_BROTLI_NEEDS GZIP)

set(_ORVANE_IDENTITY_OPTION --identity)
set(_ORVANE_IDENTITY_FORMS c asm)
set(_ORVANE_IDENTITY_NEEDS GZIP)

set(_ORVANE_URL_PREFIX_OPTION --url-prefix)
set(_ORVANE_URL_PREFIX_FORMS c asm lwip)
set(_ORVANE_URL_PREFIX_NEEDS INDEX)
set(_ORVANE_URL_PREFIX_CHECK0_PATTERN [[^(/.*)?$]])
set(_ORVANE_URL_PREFIX_CHECK0_REFUSES FALSE)
set(_ORVANE_URL_PREFIX_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a URL path such as /ui: it does not start with '/']])
set(_ORVANE_URL_PREFIX_CHECK1_PATTERN [[^[ -~]*$]])
set(_ORVANE_URL_PREFIX_CHECK1_REFUSES FALSE)
set(_ORVANE_URL_PREFIX_CHECK1_PROBLEM [[@OPTION@ @VALUE@ is not a URL path such as /ui: it holds a byte other than printable ASCII]])
set(_ORVANE_URL_PREFIX_CHECK2_PATTERN [[[?#].*]])
set(_ORVANE_URL_PREFIX_CHECK2_REFUSES TRUE)
set(_ORVANE_URL_PREFIX_CHECK2_PROBLEM [[@OPTION@ @VALUE@ is not a URL path such as /ui: it holds '?' or '#', where a URL's query or fragment begins]])
set(_ORVANE_URL_PREFIX_CHECKS 3)

set(_ORVANE_SPA_FALLBACK_OPTION --spa-fallback)
set(_ORVANE_SPA_FALLBACK_FORMS c asm)
set(_ORVANE_SPA_FALLBACK_NEEDS INDEX)
set(_ORVANE_SPA_FALLBACK_CHECK0_PATTERN [[[^/]$]])
set(_ORVANE_SPA_FALLBACK_CHECK0_REFUSES FALSE)
set(_ORVANE_SPA_FALLBACK_CHECK0_PROBLEM [[@OPTION@ @VALUE@ does not name a file]])
set(_ORVANE_SPA_FALLBACK_CHECKS 1)

set(_ORVANE_CACHE_CONTROL_OPTION --cache-control)
set(_ORVANE_CACHE_CONTROL_FORMS c asm lwip)
set(_ORVANE_CACHE_CONTROL_NEEDS INDEX)
set(_ORVANE_CACHE_CONTROL_CHECK0_PATTERN [[^[^=]+=[ -~]+$]])
set(_ORVANE_CACHE_CONTROL_CHECK0_REFUSES FALSE)
set(_ORVANE_CACHE_CONTROL_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not PATTERN=VALUE with a printable VALUE]])
set(_ORVANE_CACHE_CONTROL_CHECKS 1)

set(_ORVANE_EXCLUDE_OPTION --exclude)

set(_ORVANE_INCLUDE_OPTION --include)

set(_ORVANE_BUDGET_OPTION --budget)
set(_ORVANE_BUDGET_FORMS c asm lwip)
set(_ORVANE_BUDGET_CHECK0_PATTERN [[^0*[0-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[KM]?$]])
set(_ORVANE_BUDGET_CHECK0_REFUSES FALSE)
set(_ORVANE_BUDGET_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a size such as 65536, 512K or 2M]])
set(_ORVANE_BUDGET_CHECKS 1)

set(_ORVANE_JOBS_OPTION --jobs)
set(_ORVANE_JOBS_CHECK0_PATTERN [[^0*([1-9][0-9]?[0-9]?|10[01][0-9]|102[0-4])$]])
set(_ORVANE_JOBS_CHECK0_REFUSES FALSE)
set(_ORVANE_JOBS_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a number of threads from 1 to 1024]])
set(_ORVANE_JOBS_CHECKS 1)

set(_ORVANE_CACHE_DIR_OPTION --cache)

set(_ORVANE_CACHE_MAX_OPTION --cache-max)
set(_ORVANE_CACHE_MAX_NEEDS CACHE_DIR)
set(_ORVANE_CACHE_MAX_CHECK0_PATTERN [[^0*[0-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[KM]?$]])
set(_ORVANE_CACHE_MAX_CHECK0_REFUSES FALSE)
set(_ORVANE_CACHE_MAX_CHECK0_PROBLEM [[@OPTION@ @VALUE@ is not a size such as 65536, 512K or 2M]])
set(_ORVANE_CACHE_MAX_CHECKS 1)

set(_ORVANE_QUIET_OPTION --quiet)
