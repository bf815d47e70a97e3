/* lwIP's httpd on lwIP's Linux port: an Ethernet interface on the TAP device
   $PRECONFIGURED_TAPIF (made and configured by the caller), the address
   given as the first argument, httpd on port 80 serving the file system
   that fs.c includes. Prints "serving" once it listens, then runs until
   killed. */
#include "lwip/apps/httpd.h"
#include "lwip/init.h"
#include "lwip/ip4_addr.h"
#include "lwip/netif.h"
#include "lwip/sys.h"
#include "lwip/tcpip.h"
#include "netif/tapif.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static struct netif tap;
static ip4_addr_t address, netmask, gateway;

/* In lwIP's own thread, as the raw API that httpd uses needs. */
static void start(void *done)
{
    netif_add(&tap, &address, &netmask, &gateway, NULL, tapif_init, tcpip_input);
    netif_set_default(&tap);
    netif_set_up(&tap);
    httpd_init();
    sys_sem_signal((sys_sem_t *)done);
}

int main(int argc, char **argv)
{
    sys_sem_t done;
    if (argc != 2 || !ip4addr_aton(argv[1], &address)) {
        fprintf(stderr, "usage: lwip_httpd ADDRESS (with PRECONFIGURED_TAPIF set)\n");
        return 2;
    }
    IP4_ADDR(&netmask, 255, 255, 255, 0);
    ip4_addr_set_zero(&gateway);
    if (sys_sem_new(&done, 0) != ERR_OK)
        return 1;
    tcpip_init(start, &done);
    sys_sem_wait(&done);
    printf("serving on http://%s/\n", argv[1]);
    fflush(stdout);
    for (;;)
        pause();
}
