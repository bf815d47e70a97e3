/* Serves requests from the table of web.h as a server would, and checks
   each answer against a table of cases. Compiled as C89, C99 and C++ with
   warnings as errors; prints the cases that fail and exits 1 when any does.
   The header comes from the web folder of cli_serving_test.cpp with
   --gzip --identity --index files --url-prefix /ui --spa-fallback index.html. */
#include "web.h"

#include <stdio.h>
#include <string.h>

/* The table's layout is the one this program reads (the test passes the
   number the converter writes). */
#if !defined(files_FORMAT_VERSION) || files_FORMAT_VERSION != EXPECTED_FORMAT_VERSION
#error "web.h's table has another layout"
#endif

static int failed = 0;

static void expect(int ok, const char *what, const char *input)
{
    if (!ok) {
        printf("FAILED: %s: %s\n", what, input == 0 ? "(null)" : input);
        failed = 1;
    }
}

/* Which stored path a request finds, 0 for none. */
static const char *found(const char *request)
{
    const struct files_entry *e = files_find(request);
    return e == 0 ? 0 : e->path;
}

static int same(const char *a, const char *b)
{
    return (a == 0 && b == 0) || (a != 0 && b != 0 && strcmp(a, b) == 0);
}

int main(void)
{
    static const char *const lookups[][2] = {
        {"/ui/", "/ui/index.html"},
        {"/ui/index.html", "/ui/index.html"},
        {"/ui/index.html?v=3", "/ui/index.html"},
        {"/ui/index.html#top", "/ui/index.html"},
        {"/ui/?q=1", "/ui/index.html"},
        {"/ui/docs/", "/ui/docs/index.html"},
        {"/ui/docs/?a#b", "/ui/docs/index.html"},
        {"/ui/css/site.css", "/ui/css/site.css"},
        {"/ui/a b.txt", "/ui/a b.txt"},
        {"/ui/.well-known/security.txt", "/ui/.well-known/security.txt"},
        {"/ui/settings/wifi", "/ui/index.html"}, /* a route of the application */
        {"/ui/docs", "/ui/index.html"},
        {"/ui/missing.css", 0},                  /* a file: no fallback */
        {"/ui/css/", "/ui/index.html"},          /* a folder without a page: a route too */
        {"/ui", 0},
        {"/index.html", 0},
        {"/other/route", 0},
        {"", 0},
        {"/UI/index.html", 0},
        {"/ui/index.htm", 0},
        {"/ui/index.html/", "/ui/index.html"},
        {"/ui/css/site.css.map", 0},
    };
    static const char *const matches[][2] = {
        /* If-None-Match, and "1" when it matches the chosen variant's tag ("$" stands for it) */
        {"$", "1"},
        {"W/$", "1"},
        {"\"x\", $", "1"},
        {"\"x\",$ ", "1"},
        {"*", "1"},
        {"\"x\"", "0"},
        {"", "0"},
        {"W/\"x\", \"y,z\"", "0"},
    };
    const struct files_entry *page = files_find("/ui/index.html");
    const struct files_entry *e;
    char header[256];
    unsigned int i;

    for (i = 0; i < sizeof lookups / sizeof lookups[0]; ++i)
        expect(same(found(lookups[i][0]), lookups[i][1]), "find", lookups[i][0]);
    expect(files_find(0) == 0, "find", 0);

    /* Variants: gzip is stored first, then identity. */
    expect(page != 0 && page->gzipped && strcmp(page->encoding, "gzip") == 0, "first variant", "gzip");
    expect(files_choose(page, "gzip, deflate, br") == page, "choose", "gzip, deflate, br");
    expect(files_choose(page, "GZIP;q=0.5") == page, "choose", "GZIP;q=0.5");
    expect(files_choose(page, "*") == page, "choose", "*");
    e = files_choose(page, 0);
    expect(e != 0 && e->encoding == 0 && e->length == e->identity_length, "choose", "no header: identity");
    expect(files_choose(page, "") == e, "choose", "empty: identity");
    expect(files_choose(page, "gzip;q=0") == e, "choose", "gzip;q=0");
    expect(files_choose(page, "gzip;q=0.000, identity") == e, "choose", "gzip;q=0.000, identity");
    expect(files_choose(page, "br") == e, "choose", "br: identity");
    expect(files_choose(page, "gzip;q=0, identity;q=0") == 0, "choose", "nothing acceptable");
    expect(files_choose(page, "*;q=0") == 0, "choose", "*;q=0");
    expect(files_choose(page, "x-gzipped") == e, "choose", "x-gzipped is not gzip");
    expect(files_choose(0, "gzip") == 0, "choose", "no entry");
    e = files_find("/ui/css/site.css");
    expect(e != 0 && files_choose(e, "gzip") == e && e->encoding == 0, "choose", "a file stored as it is");

    /* ETags: the chosen variant's, as a client got it. */
    for (i = 0; i < sizeof matches / sizeof matches[0]; ++i) {
        const char *m = matches[i][0], *dollar = strchr(m, '$');
        if (dollar != 0)
            sprintf(header, "%.*s%s%s", (int)(dollar - m), m, page->etag, dollar + 1);
        else
            sprintf(header, "%s", m);
        expect(files_etag_matches(page, header) == (matches[i][1][0] == '1'), "etag_matches", header);
    }
    expect(!files_etag_matches(page, files_choose(page, 0)->etag), "etag_matches", "the identity tag");
    expect(!files_etag_matches(page, 0), "etag_matches", "(no header)");
    expect(page->etag[0] == '"' && strlen(page->etag) == 18, "etag form", page->etag);
    expect(strcmp(page->mime_type, "text/html; charset=utf-8") == 0, "mime_type", page->mime_type);
    expect(strcmp(page->cache_control, "no-cache") == 0, "cache_control", page->cache_control);
    e = files_find("/ui/app.3f9a1c.js");
    expect(e != 0 && strcmp(e->cache_control, "public, max-age=31536000, immutable") == 0, "cache_control",
           "app.3f9a1c.js");
    e = files_find("/ui/img/logo.png");
    expect(e != 0 && strcmp(e->mime_type, "image/png") == 0 && strcmp(e->cache_control, "max-age=60") == 0,
           "png", "no charset, --cache-control");

    /* Any request a client may send: seeded random strings of the bytes the
       parsers look at. Nothing may crash (the test also builds this with
       the address and undefined-behaviour sanitizers), and what find gives
       is an entry, or none. */
    {
        static const char alphabet[] = "/?#.,;=*\"Wqgzipbrdentity 0.1\t\xe3\x80";
        unsigned long state = 21;
        char request[24];
        for (i = 0; i < 20000; ++i) {
            unsigned int n, k;
            state = state * 1103515245ul + 12345ul;
            n = (unsigned int)(state >> 16) % (unsigned int)sizeof request;
            for (k = 0; k < n; ++k) {
                state = state * 1103515245ul + 12345ul;
                request[k] = alphabet[(state >> 16) % (sizeof alphabet - 1)];
            }
            request[n] = '\0';
            e = files_find(request);
            expect(e == 0 || (e >= files && e < files + files_count), "find in the table", request);
            e = files_choose(page, request);
            expect(e == 0 || strcmp(e->path, page->path) == 0, "choose a variant of the path", request);
            (void)files_etag_matches(page, request);
        }
    }

    /* Sorted, so that the search by halves finds every entry. */
    for (i = 1; i < files_count; ++i)
        expect(strcmp(files[i - 1].path, files[i].path) <= 0, "sorted", files[i].path);
    for (i = 0; i < files_count; ++i)
        expect(files_find(files[i].path) != 0 && strcmp(files_find(files[i].path)->path, files[i].path) == 0,
               "find every entry", files[i].path);
    return failed;
}
