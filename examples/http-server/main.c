/* A small HTTP server for a device's setup pages, served from the table that
 * orvane_add_header generated: each file in the encoding the client accepts,
 * with its type, ETag and cache policy, and 304 when the client's copy is
 * current. libmicrohttpd does the HTTP; the table does the rest.
 *
 *   http_server --port N     listens on 127.0.0.1:N (0: any free port) until SIGTERM
 */

#include "site.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char not_found[] = "404 Not Found\n";
/* Without an identity copy (orvane_add_header's IDENTITY), a client that
 * takes no compression is refused rather than sent bytes it cannot read. */
static const char not_acceptable[] = "406 Not Acceptable: this file is stored compressed only\n";

/* The table's bytes are constant and live as long as the program. */
static struct MHD_Response *stored(size_t size, const void *data)
{
    return MHD_create_response_from_buffer(size, (void *)data, MHD_RESPMEM_PERSISTENT);
}

static enum MHD_Result answer(struct MHD_Connection *connection, unsigned int status, struct MHD_Response *response)
{
    enum MHD_Result result = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return result;
}

static enum MHD_Result text(struct MHD_Connection *connection, unsigned int status, const char *body)
{
    struct MHD_Response *response = stored(strlen(body), body);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    return answer(connection, status, response);
}

/* The request handler: look the path up, pick the variant, answer. */
static enum MHD_Result serve(void *cls, struct MHD_Connection *connection, const char *url, const char *method,
                             const char *version, const char *upload_data, size_t *upload_data_size, void **request)
{
    const struct site_entry *entry, *variant;
    struct MHD_Response *response;
    unsigned int status = MHD_HTTP_OK;
    (void)cls;
    (void)version;
    (void)upload_data;
    (void)upload_data_size;
    (void)request;
    if (strcmp(method, "GET") != 0 && strcmp(method, "HEAD") != 0)
        return text(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "405 Method Not Allowed\n");

    entry = site_find(url);
    if (entry == NULL) {
        printf("%s %s 404\n", method, url);
        return text(connection, MHD_HTTP_NOT_FOUND, not_found);
    }
    variant = site_choose(entry, MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding"));
    if (variant == NULL) {
        printf("%s %s 406\n", method, url);
        return text(connection, MHD_HTTP_NOT_ACCEPTABLE, not_acceptable);
    }
    if (site_etag_matches(variant, MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "If-None-Match"))) {
        status = MHD_HTTP_NOT_MODIFIED;
        response = stored(0, "");
    } else {
        response = stored(variant->length, variant->data);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, variant->mime_type);
        if (variant->encoding != NULL)
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_ENCODING, variant->encoding);
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_ETAG, variant->etag);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, variant->cache_control);
    MHD_add_response_header(response, MHD_HTTP_HEADER_VARY, "Accept-Encoding");
    printf("%s %s %u %s\n", method, url, status, variant->encoding != NULL ? variant->encoding : "identity");
    return answer(connection, status, response);
}

int main(int argc, char **argv)
{
    struct sockaddr_in address;
    struct MHD_Daemon *daemon;
    const union MHD_DaemonInfo *info;
    sigset_t stop;
    char *end = NULL;
    long port = -1;
    int signal_number;

    if (argc == 3 && strcmp(argv[1], "--port") == 0)
        port = strtol(argv[2], &end, 10);
    if (port < 0 || port > 65535 || end == NULL || *end != '\0') {
        fprintf(stderr, "usage: http_server --port N\n");
        return 2;
    }
    /* Every thread, the server's included, leaves these signals to sigwait. */
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, NULL);
    setvbuf(stdout, NULL, _IOLBF, 0);

    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons((unsigned short)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG, 0, NULL, NULL, serve, NULL,
                              MHD_OPTION_SOCK_ADDR, (struct sockaddr *)&address, MHD_OPTION_END);
    if (daemon == NULL) {
        fprintf(stderr, "http_server: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    printf("http_server: serving on http://127.0.0.1:%u/\n", info != NULL ? info->port : (unsigned)port);

    sigwait(&stop, &signal_number);
    MHD_stop_daemon(daemon);
    return 0;
}
