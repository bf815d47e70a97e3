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
        {"/ui/missing.css", 0},                  /* a file: no fallback */
        {"/ui/css/", "/ui/index.html"},          /* a folder without a page: a route too */
        {"/index.html", 0},
        {"/other/route", 0},
        {"", 0},
        {"ui/index.html", 0},
        {"/UI/index.html", 0},
        {"/ui/index.htm", 0},
        {"/ui/index.html/", "/ui/index.html"},
        {"/ui/css/site.css.map", 0},
        /* resolved as a server does */
        {"//ui//css///site.css", "/ui/css/site.css"},
        {"/ui/./css/./site.css", "/ui/css/site.css"},
        {"/ui/docs/../css/site.css", "/ui/css/site.css"},
        {"/ui/docs/.", "/ui/docs/index.html"},
        {"/ui/docs/./", "/ui/docs/index.html"},
        {"/ui/docs/..", "/ui/index.html"},
        {"/ui/settings//wifi", "/ui/index.html"},
        {"/ui/..", 0},
        {"/..", 0},
        {"/../ui/index.html", 0},
        {"/ui/../../ui/index.html", 0},
        {"/ui/css/../../../ui/index.html", 0},
        {"/ui/...", 0}, /* a name, not a dot segment */
        /* A route longer than every path: found as it is, not once resolved. */
        {"/ui/settings/a-route-of-the-application-that-is-longer-than-every-file", "/ui/index.html"},
        {"/ui/./settings/a-route-of-the-application-that-is-longer-than-every-file", 0},
    };
    /* A folder without its '/': the entry of a redirect. */
    static const char *const redirects[][2] = {
        {"/ui", "/ui/"},
        {"/ui/docs", "/ui/docs/"},
        {"/ui/docs?x=1", "/ui/docs/"},
        {"/ui//docs", "/ui/docs/"},
        {"/ui/css/../docs", "/ui/docs/"},
    };
    static const char *const matches[][2] = {
        /* If-None-Match, and "1" when it matches the chosen variant's tag ("$" stands for it) */
        {"$", "1"},
        {"W/$", "1"},
        {"\"x\", $", "1"},
        {"\"x\",$ ", "1"},
        {"*", "1"},
        {" * ", "1"},
        {"\"x\", *", "0"}, /* "*" only alone */
        {"*x", "0"},
        {"*, $", "0"},
        {"\"x\"", "0"},
        {"", "0"},
        {"W/\"x\", \"y,z\"", "0"},
        {"\"y,z\", $", "1"},
        {"$x", "0"},
    };
    /* Accept-Encoding, and the encoding chosen for the page: "-" for none (406). */
    static const char *const negotiations[][2] = {
        {"gzip, deflate, br", "gzip"},
        {"GZIP;q=0.5", "gzip"},
        {"*", "gzip"},
        {"", "identity"},
        {"gzip;q=0", "identity"},
        {"gzip;q=0.000, identity", "identity"},
        {"br", "identity"},
        {"gzip;q=0, identity;q=0", "-"},
        {"*;q=0", "-"},
        {"*;q=0, identity", "identity"},
        {"x-gzip", "gzip"},
        {"X-GZIP;q=1", "gzip"},
        {"x-gzipped", "identity"},
        {"gzip;q=0.5, identity", "identity"}, /* the client's q-values decide */
        {"identity;q=0.5, gzip", "gzip"},
        {"identity, gzip", "gzip"},          /* a tie: the server's order */
        {"gzip;q=0.2, identity;q=0.1", "gzip"},
        {"gzip;q=2", "identity"},            /* malformed elements count for nothing */
        {"gzip;q=0.1234", "identity"},
        {"gzip;q=1.5", "identity"},
        {"gzip;level=1", "identity"},
        {"gzip deflate", "identity"},
        {";q=1", "identity"},
        {"gzip;q=abc, identity;q=0", "-"},
        {"gzip ; q=0.7 , identity;q=0.5", "gzip"},
        {"gzip;q=1., identity;q=0.999", "gzip"},
        {"gzip;q=0, gzip", "identity"},      /* the first element naming it */
    };
    const struct files_entry *page = files_find("/ui/index.html");
    const struct files_entry *e;
    char header[256];
    unsigned int i;

    for (i = 0; i < sizeof lookups / sizeof lookups[0]; ++i) {
        e = files_find(lookups[i][0]);
        expect(same(found(lookups[i][0]), lookups[i][1]) && (e == 0 || e->location == 0), "find", lookups[i][0]);
    }
    for (i = 0; i < sizeof redirects / sizeof redirects[0]; ++i) {
        e = files_find(redirects[i][0]);
        expect(e != 0 && e->location != 0 && strcmp(e->location, redirects[i][1]) == 0 && e->data == 0
                   && e->length == 0 && files_choose(e, "identity;q=0") == e,
               "redirect", redirects[i][0]);
    }
    expect(files_find(0) == 0, "find", 0);
    /* The path is decoded: a NUL in it was a %00. */
    expect(files_find_n("/ui/index.html\0.png", 19) == 0, "find_n", "a NUL");
    expect(files_find_n("/ui/index.htmlXYZ", 14) == page, "find_n", "the length");
    expect(files_find_n("/ui/index.html?\0", 16) == page, "find_n", "a NUL in the query");

    /* Variants: gzip is stored first, then identity. */
    expect(page != 0 && page->gzipped && strcmp(page->encoding, "gzip") == 0, "first variant", "gzip");
    for (i = 0; i < sizeof negotiations / sizeof negotiations[0]; ++i) {
        const char *want = negotiations[i][1];
        e = files_choose(page, negotiations[i][0]);
        expect(want[0] == '-' ? e == 0
                              : e != 0 && strcmp(e->path, page->path) == 0
                                    && strcmp(e->encoding != 0 ? e->encoding : "identity", want) == 0,
               "choose", negotiations[i][0]);
    }
    e = files_choose(page, 0);
    expect(e != 0 && e->encoding == 0 && e->length == e->identity_length, "choose", "no header: identity");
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
