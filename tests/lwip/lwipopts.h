/* lwIP's options for its httpd serving a file system of orvane-convert's
   --form lwip: the lines the README names, then the options Debian's lwIP
   library was built with (its lwipopts.h, found next on the include path),
   which httpd's build must share with that library. */
#ifndef ORVANE_TEST_LWIPOPTS_H
#define ORVANE_TEST_LWIPOPTS_H

#define LWIP_HTTPD_DYNAMIC_HEADERS 0
#define LWIP_HTTPD_SUPPORT_11_KEEPALIVE 1
#define LWIP_HTTPD_SSI 0
#define HTTPD_PRECALCULATED_CHECKSUM 0
#define HTTPD_FSDATA_FILE "site_fsdata.c"

#include_next <lwipopts.h>

#endif
