// The cache of compressed variants and the pipeline that fills it: what it
// serves is always what compressing would give, whatever lies in its folder.

#include "core/header/brotli.h"
#include "core/header/compressed_variants.h"
#include "core/header/gzip.h"
#include "core/header/variant_cache.h"
#include "core/header/variant_pipeline.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <sched.h>
#include <thread>

namespace {

using testfiles::TempFolder;

// Stores, damages, trims and shares cache entries in temporary folders, and checks that the
// pipeline returns for the bytes given to Take the same data that core::Gzip and core::Brotli
// give. The cache tests work through Store, whose result is false on success, and through Found,
// which turns Find's flag and output string into one optional. The pipeline tests write source
// files, list them with their lengths and then call Take by index, with or without a cache.
// Several tests run threads against one folder, so the results may not depend on which thread gets
// there first. This key serves the cache tests that make none of their own.
const core::VariantKey kKey{.contentHash = core::ContentHash("page"), .codec = "gzip test"};

// The one entry in `folder`.
std::string OnlyEntry(const TempFolder& folder)
{
    const auto names = testfiles::FolderEntries(folder.path());
    // An ASSERT would need a void function, so the check only records the failure and the next
    // line still has to handle an empty list, whose front() must not be read.
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? std::string() : folder / names.front();
}

// What Find gives, as a value.
std::optional<std::string> Found(const core::VariantCache& cache, const core::VariantKey& key)
{
    std::string payload;
    if (!cache.Find(key, payload))
        return std::nullopt;
    return payload;
}

TEST(VariantCache, GivesWhatWasStoredUnderTheSameKeyOnly)
{
    TempFolder folder;
    // The test does not make this subfolder, so Store below has to succeed without finding one
    // prepared.
    const core::VariantCache cache(folder / "cache", 1 << 20);
    EXPECT_FALSE(Found(cache, kKey)) << "an empty or missing folder holds nothing";
    constexpr char kBytes[] = "\x1f\x8b\0compressed\n4\n";
    // The length is passed because the payload holds a zero byte: sizeof counts 17 with the
    // terminator, so 16 bytes are kept, where a plain C string would end after the first two.
    const std::string payload(kBytes, sizeof kBytes - 1);
    ASSERT_FALSE(cache.Store(kKey, payload));
    EXPECT_EQ(Found(cache, kKey), payload);
    // Each half of the key is changed alone, first the codec and then one letter of the hashed
    // text, so a lookup that ignored either half would fail here.
    EXPECT_FALSE(Found(cache, {.contentHash = kKey.contentHash, .codec = "gzip other"}));
    EXPECT_FALSE(Found(cache, {.contentHash = core::ContentHash("pagf"), .codec = kKey.codec}));
    // A second Store under a key that is already held must replace the payload, not report an
    // error or keep the old one.
    ASSERT_FALSE(cache.Store(kKey, "again"));
    EXPECT_EQ(Found(cache, kKey), "again");
}

TEST(VariantCache, FindsEachPayloadWholeInTheRoomOfTheLast)
{
    TempFolder folder;
    const core::VariantCache cache(folder / "cache", 1 << 20);
    const core::VariantKey large{.contentHash = core::ContentHash("large"), .codec = kKey.codec};
    ASSERT_FALSE(cache.Store(large, std::string(100000, 'L')));
    ASSERT_FALSE(cache.Store(kKey, "small"));
    // One string serves all three lookups. It holds 100000 bytes when "small" is read, so a Find
    // that overwrote only the front would leave the size wrong.
    std::string payload;
    ASSERT_TRUE(cache.Find(large, payload));
    EXPECT_EQ(payload, std::string(100000, 'L'));
    ASSERT_TRUE(cache.Find(kKey, payload));
    EXPECT_EQ(payload, "small") << "nothing of the larger payload is left";
    ASSERT_TRUE(cache.Find(large, payload));
    EXPECT_EQ(payload, std::string(100000, 'L'));
}

// Whatever happened to an entry, it is either served whole or not at all,
// and the next store makes it whole again.
TEST(VariantCache, ADamagedOrForeignEntryIsNeverServed)
{
    // The length 5000 is also a marker: one damage case searches the entry for these digits, so
    // the entry must write its length in decimal. The payload is all 'x' and cannot match.
    const std::string payload(5000, 'x');
    struct Case {
        const char* what;
        void (*damage)(std::string& bytes);
    };
    // The changes rely on a head with the payload after it. Turning the 5 of "5000" into 4 makes
    // the head claim 4000 bytes while 5000 follow, and two cases make the file one byte too short
    // or too long.
    const Case cases[] = {
        {"a flipped payload byte", [](std::string& b) { b[b.size() - 100] ^= 0x01; }},
        {"a flipped head byte", [](std::string& b) { b[3] ^= 0x20; }},
        {"a flipped length digit", [](std::string& b) { b[b.find("5000")] = '4'; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 1); }},
        {"cut in the head", [](std::string& b) { b.resize(20); }},
        {"a byte too many", [](std::string& b) { b += 'x'; }},
        {"emptied", [](std::string& b) { b.clear(); }},
        {"a foreign file", [](std::string& b) { b = "not an entry at all\n"; }},
    };
    // Each case gets a new folder, because OnlyEntry expects exactly one file.
    for (const Case& c : cases) {
        TempFolder folder;
        const core::VariantCache cache(folder.path(), 1 << 20);
        ASSERT_FALSE(cache.Store(kKey, payload));
        const std::string entry = OnlyEntry(folder);
        std::string bytes = testfiles::ReadFile(entry);
        c.damage(bytes);
        testfiles::WriteFile(entry, bytes);
        EXPECT_FALSE(Found(cache, kKey)) << c.what;
        // The damaged file still lies under the entry's name, so Store has to write over it rather
        // than take its presence as proof that the payload is held.
        ASSERT_FALSE(cache.Store(kKey, payload));
        EXPECT_EQ(Found(cache, kKey), payload) << c.what;
    }
}

TEST(VariantCache, TrimKeepsTheMostRecentlyUsedWithinItsBound)
{
    TempFolder folder;
    // The bound is 3300 bytes. Three payloads of 1000 fit with up to 100 bytes of head each, while
    // four need 4000 for the payloads alone, so five entries must shrink to three.
    const core::VariantCache cache(folder.path(), 3 * 1100);
    const auto key = [](int i) { return core::VariantKey{.contentHash = std::to_string(i), .codec = "c"}; };
    // Entry i was last used i + 1 minutes ago.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(cache.Store(key(i), std::string(1000, 'a')));
        for (const auto& item : std::filesystem::directory_iterator(testfiles::PathOf(folder.path()))) {
            // The entry is recognised by its content, since the cache picks the file name: hash
            // and codec stand on lines of their own, for entry 3 as "\n3\nc\n". The payload holds
            // only 'a' and cannot match. The time is set after Store, which would otherwise leave
            // the time of writing.
            if (testfiles::ReadFile(testfiles::NameOf(item.path())).find("\n" + std::to_string(i) + "\nc\n")
                != std::string::npos)
                std::filesystem::last_write_time(item.path(), now - std::chrono::minutes(i + 1));
        }
    }
    // Entry 4 is the oldest, five minutes back, until this lookup marks it as used. From newest to
    // oldest the order is then 4, 0, 1, 2, 3, and the bound cuts after 1.
    ASSERT_TRUE(Found(cache, key(4)));
    // At 5000 bytes this file alone is over the bound, so the three survivors also show that Trim
    // does not count it.
    testfiles::WriteFile(folder / "notes.txt", std::string(5000, 'n'));
    cache.Trim();
    EXPECT_TRUE(Found(cache, key(4))) << "just used";
    EXPECT_TRUE(Found(cache, key(0)));
    EXPECT_TRUE(Found(cache, key(1)));
    EXPECT_FALSE(Found(cache, key(2)));
    EXPECT_FALSE(Found(cache, key(3)));
    EXPECT_TRUE(testfiles::Exists(folder / "notes.txt")) << "only entries are the cache's";
}

TEST(VariantCache, ConvertersSharingAFolderReadOnlyWholeEntries)
{
    TempFolder folder;
    std::vector<std::string> payloads;
    // The lengths run from 200000 to 203000 and each payload repeats a letter of its own, so a
    // mixture of two writes or a cut one equals none of the four.
    for (int i = 0; i < 4; ++i)
        payloads.push_back(std::string(200000 + i * 1000, static_cast<char>('a' + i)));
    // Counts wrong payloads and failed stores alike; it is atomic because four threads raise it.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own cache object, so the threads meet only in the folder, as
            // separate processes would.
            const core::VariantCache cache(folder.path(), 1 << 30);
            for (int round = 0; round < 30; ++round) {
                const std::string& payload = payloads[static_cast<std::size_t>((t + round) % 4)];
                // A miss is allowed, as the first rounds may run before anything is stored. Only a
                // payload that was found and matches none of the four is wrong.
                if (const auto found = Found(cache, kKey);
                    found && std::find(payloads.begin(), payloads.end(), *found) == payloads.end())
                    ++wrong;
                if (cache.Store(kKey, payload))
                    ++wrong;
            }
        });
    }
    // The joins come before the folder is listed, or a writer still at work could show its
    // temporary file.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(testfiles::FolderEntries(folder.path()).size(), 1u) << "no temporary file is left";
}

// Text that compresses, of a few sizes, and a file that changes under the
// pipeline's feet.
TEST(VariantPipeline, GivesTheVariantsOfTheCallersBytesForAnyNumberOfWorkers)
{
    TempFolder folder;
    // The fixed seed gives the same texts in each run.
    std::mt19937 random(7);
    // The longest last, so that the workers start at the end.
    std::vector<core::VariantPipeline::Source> sources;
    std::vector<std::string> contents;
    for (int i = 0; i < 9; ++i) {
        std::string text;
        // The sizes go from 16 to 4096 bytes. Whole items are added until the size is reached, so
        // a text may end a little above it; the smallest takes a single item.
        const std::size_t size = std::size_t{1} << (4 + i);
        while (text.size() < size)
            text += "<li>item " + std::to_string(random() % 50) + "</li>\n";
        contents.push_back(text);
        sources.push_back({.fileName = folder.Write("f" + std::to_string(i), text), .length = text.size()});
    }
    // There is no such file, so no worker can read it and Take has to compress the bytes it is
    // given.
    sources.push_back({.fileName = folder / "missing", .length = 0});
    contents.emplace_back("read by the caller alone");
    for (const bool cached : {false, true}) {
        // The cached rounds share one folder: the run with one worker fills it, and the runs with
        // 2, 3 and 8 can then be served from it and must give the same results.
        const core::VariantCache cache(folder / "cache", 1 << 30);
        for (const unsigned workers : {1u, 2u, 3u, 8u}) {
            core::VariantPipeline pipeline(sources,
                                           {.workers = workers, .brotli = true, .cache = cached ? &cache : nullptr});
            for (std::size_t i = 0; i < sources.size(); ++i) {
                // What the caller read: for the third file, other bytes than the worker's.
                const std::string bytes = i == 2 ? contents[i] + "changed" : contents[i];
                const core::CompressedVariants variants = pipeline.Take(i, bytes);
                EXPECT_EQ(variants.gzip, core::Gzip(bytes)) << i << " with " << workers;
                EXPECT_EQ(variants.brotli, core::Brotli(bytes)) << i << " with " << workers;
            }
            EXPECT_FALSE(pipeline.CacheError());
        }
    }
}

// A run whose cache holds the first files alone: the caller takes those
// from it, and the threads start at the first file it lacks.
TEST(VariantPipeline, StartsItsThreadsAtTheFirstFileTheCacheLacks)
{
    TempFolder folder;
    std::vector<core::VariantPipeline::Source> sources;
    std::vector<std::string> contents;
    for (int i = 0; i < 12; ++i) {
        std::string text;
        // File i gets 40 * (i + 1) lines, from 40 up to 480, so later files take longer to
        // compress.
        for (int line = 0; line < 40 * (i + 1); ++line)
            text += "<p>" + std::to_string(i * line) + "</p>\n";
        contents.push_back(text);
        sources.push_back({.fileName = folder.Write("f" + std::to_string(i), text), .length = text.size()});
    }
    // Straight through, and skipping a file after the threads started.
    for (const std::optional<std::size_t> skipped : {std::optional<std::size_t>(), std::optional<std::size_t>(7)}) {
        // The two rounds use "cache0" and "cache7", so the second does not start with the entries
        // the first one stored.
        const core::VariantCache cache(folder / ("cache" + std::to_string(skipped.value_or(0))), 1 << 30);
        {
            // Only the effect on the cache matters here, so the results of Take are dropped. The
            // block ends this pipeline before the next one opens the same cache.
            core::VariantPipeline first(sources, {.workers = 1, .brotli = true, .cache = &cache});
            for (std::size_t i = 0; i < 6; ++i)
                first.Take(i, contents[i]);
        }
        core::VariantPipeline pipeline(sources, {.workers = 3, .brotli = true, .cache = &cache});
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // An empty optional equals no index, so the first round skips nothing and the second
            // leaves out file 7.
            if (i == skipped)
                continue;
            const core::CompressedVariants variants = pipeline.Take(i, contents[i]);
            EXPECT_EQ(variants.gzip, core::Gzip(contents[i])) << i;
            EXPECT_EQ(variants.brotli, core::Brotli(contents[i])) << i;
        }
        EXPECT_FALSE(pipeline.CacheError());
    }
}

TEST(VariantPipeline, StopsWhenTheWriterStopsEarly)
{
    TempFolder folder;
    std::vector<core::VariantPipeline::Source> sources;
    for (int i = 0; i < 20; ++i) {
        const std::string text(50000, static_cast<char>('a' + i));
        sources.push_back({.fileName = folder.Write("f" + std::to_string(i), text), .length = text.size()});
    }
    // Only one of twenty files is taken, so the destructor has to end the workers while files
    // nobody will ask for are still outstanding; otherwise the test would hang.
    core::VariantPipeline pipeline(sources, {.workers = 4});
    EXPECT_EQ(pipeline.Take(5, std::string(50000, 'f')).gzip, core::Gzip(std::string(50000, 'f')))
        << "the files before were skipped";
}

TEST(VariantPipeline, ReportsACacheThatCannotBeWritten)
{
    TempFolder folder;
    const std::string name = folder.Write("page.html", "<p>hello</p>");
    // The cache's folder would have to go under a file.
    const core::VariantCache cache(folder / "page.html/cache", 1 << 20);
    // The length is the byte count of "<p>hello</p>": 3 + 5 + 4 = 12.
    core::VariantPipeline pipeline({{.fileName = name, .length = 12}}, {.workers = 1, .cache = &cache});
    EXPECT_EQ(pipeline.Take(0, "<p>hello</p>").gzip, core::Gzip("<p>hello</p>"));
    // The cache's failure shows only here; the variant taken above is still correct.
    ASSERT_TRUE(pipeline.CacheError());
}

TEST(VariantPipeline, UsesTheCoresThisProcessMayUse)
{
    // On a thread of its own, so the test's other threads keep every core.
    std::thread([] {
        cpu_set_t set;
        CPU_ZERO(&set);
        // A pid of 0 means the calling thread, both here and when the mask is set below.
        ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
        EXPECT_EQ(core::UsableCores(), static_cast<unsigned>(CPU_COUNT(&set)));
        cpu_set_t one;
        CPU_ZERO(&one);
        // Picks the lowest core in the present mask, because core 0 need not be in it and a mask
        // without a permitted core is refused.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        // The count has to be read from the mask again, not kept from the first call.
        EXPECT_EQ(core::UsableCores(), 1u);
    }).join();
}

}  // namespace
