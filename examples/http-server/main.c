/* A small HTTP server for a device's setup pages, served from the table that
 * orvane_add_header generated: each file in the encoding the client prefers,
 * with its type, ETag and cache policy, 304 when the client's copy is
 * current and 301 for a folder asked for without its '/'. libmicrohttpd does
 * the HTTP (keep-alive, HEAD); the table does the rest.
 *
 *   http_server --port N [--root DIR]
 *
 * listens on 127.0.0.1:N (0: any free port) until SIGTERM. With --root, the
 * development mode: the files are read from DIR, the folder the table was
 * made from, at every request (from_disk.c), by the table's rules.
 */

#include "site.h"

#include "from_disk.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Without an identity copy (orvane_add_header's IDENTITY), a client that
 * refuses every stored coding is refused rather than sent bytes it cannot read. */
static const char not_acceptable[] = "406 Not Acceptable: this file is stored compressed only\n";

/* orvane_add_header's URL_PREFIX: the part of a path that is no folder of DIR. */
static const char url_prefix[] = "";

/* The table's bytes are constant and live as long as the program. */
static struct MHD_Response *stored(size_t size, const void *data)
{
    return MHD_create_response_from_buffer(size, (void *)data, MHD_RESPMEM_PERSISTENT);
}

/* The variant's bytes: the table's, or those read from disk (`owned`), which
 * libmicrohttpd frees once sent. */
static struct MHD_Response *reply_body(const struct site_entry *variant, unsigned char *owned)
{
    if (owned != NULL)
        return MHD_create_response_from_buffer(variant->length, owned, MHD_RESPMEM_MUST_FREE);
    return stored(variant->length, variant->data);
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
    if (status == MHD_HTTP_METHOD_NOT_ALLOWED)
        MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
    return answer(connection, status, response);
}

static int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (c | 0x20) - 'a' + 10;
    return -1;
}

/* Decodes the path's %XX escapes in place, for site_find, which takes the
 * decoded path. A %00 or a '%' without two hex digits makes it empty: no
 * request's path is, so the handler answers 400. (libmicrohttpd decodes the
 * query's names and values through here too, where the same rule holds.) */
static size_t unescape(void *cls, struct MHD_Connection *connection, char *path)
{
    char *in = path, *out = path;
    (void)cls;
    (void)connection;
    while (*in != '\0') {
        if (*in == '%') {
            int high = hex_digit(in[1]), low = high < 0 ? -1 : hex_digit(in[2]);
            if (low < 0 || (high == 0 && low == 0)) {
                path[0] = '\0';
                return 0;
            }
            *out++ = (char)(high * 16 + low);
            in += 3;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
    return (size_t)(out - path);
}

/* The request handler: look the path up, pick the variant, answer. */
static enum MHD_Result serve(void *cls, struct MHD_Connection *connection, const char *url, const char *method,
                             const char *version, const char *upload_data, size_t *upload_data_size, void **request)
{
    static int announced;
    const char *root = cls;
    const struct site_entry *entry, *variant;
    struct site_entry live;
    struct from_disk_file file;
    struct MHD_Response *response;
    unsigned int status = MHD_HTTP_OK;
    (void)version;
    (void)upload_data;
    /* libmicrohttpd calls first when the headers are in and again for the
     * body: an answer queued in the first call would close the connection
     * after it, so it waits for the last call, and the connection is kept. */
    if (*request == NULL) {
        *request = &announced;
        return MHD_YES;
    }
    if (*upload_data_size != 0) {
        *upload_data_size = 0; /* a body, which no GET needs */
        return MHD_YES;
    }
    if (strcmp(method, "GET") != 0 && strcmp(method, "HEAD") != 0)
        return text(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "405 Method Not Allowed\n");
    if (url[0] != '/') {
        printf("%s (bad path) 400\n", method);
        return text(connection, MHD_HTTP_BAD_REQUEST, "400 Bad Request\n");
    }

    entry = site_find(url);
    if (entry == NULL) {
        printf("%s %s 404\n", method, url);
        return text(connection, MHD_HTTP_NOT_FOUND, "404 Not Found\n");
    }
    if (entry->location != NULL) {
        printf("%s %s 301 %s\n", method, url, entry->location);
        response = stored(0, "");
        MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, entry->location);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, entry->cache_control);
        return answer(connection, MHD_HTTP_MOVED_PERMANENTLY, response);
    }
    variant = site_choose(entry, MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding"));
    if (variant == NULL) {
        printf("%s %s 406\n", method, url);
        return text(connection, MHD_HTTP_NOT_ACCEPTABLE, not_acceptable);
    }
    file.data = NULL;
    if (root != NULL) {
        /* The same variant, made from the file as it is now. */
        char path[4096];
        if (snprintf(path, sizeof path, "%s/%s", root, variant->path + strlen(url_prefix) + 1) >= (int)sizeof path
            || from_disk(path, variant->encoding, &file) != 0) {
            printf("%s %s 404 (%s unreadable)\n", method, url, path);
            return text(connection, MHD_HTTP_NOT_FOUND, "404 Not Found\n");
        }
        live = *variant;
        live.data = file.data;
        live.length = file.length;
        live.identity_length = file.file_length;
        live.etag = file.etag;
        variant = &live;
    }
    if (site_etag_matches(variant, MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "If-None-Match"))) {
        status = MHD_HTTP_NOT_MODIFIED;
        /* libmicrohttpd sends a 304 as it sends HEAD: the headers of the
         * response without its body, the Content-Length included. So the
         * response is the variant's, and that length is the 200's, as RFC
         * 9110 (8.6) asks of a 304 that has one; an empty one would say 0. */
        response = reply_body(variant, file.data);
    } else {
        response = reply_body(variant, file.data);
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
    const char *root = NULL;
    long port = -1;
    int signal_number;

    if ((argc == 3 || (argc == 5 && strcmp(argv[3], "--root") == 0)) && strcmp(argv[1], "--port") == 0)
        port = strtol(argv[2], &end, 10);
    if (argc == 5)
        root = argv[4];
    if (port < 0 || port > 65535 || end == NULL || *end != '\0') {
        fprintf(stderr, "usage: http_server --port N [--root DIR]\n");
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
    daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG, 0, NULL, NULL, serve, (void *)root,
                              MHD_OPTION_SOCK_ADDR, (struct sockaddr *)&address, MHD_OPTION_UNESCAPE_CALLBACK,
                              unescape, NULL, MHD_OPTION_END);
    if (daemon == NULL) {
        fprintf(stderr, "http_server: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    printf("http_server: serving on http://127.0.0.1:%u/%s%s\n", info != NULL ? info->port : (unsigned)port,
           root != NULL ? " from " : "", root != NULL ? root : "");

    sigwait(&stop, &signal_number);
    MHD_stop_daemon(daemon);
    return 0;
}
