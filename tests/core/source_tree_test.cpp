// The files below a folder given as a source.

#include "core/header/source_tree.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testfiles::TempFolder;

// Makes one level per name, so a parent must be listed before its children: "a" before "a/b". A
// failed ASSERT leaves only this helper, not the calling test.
void MakeFolders(const TempFolder& root, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        ASSERT_EQ(::mkdir((root / name).c_str(), 0755), 0) << name;
}

TEST(SourceTree, GivesRegularFilesInByteOrderOfTheirPathSkippingHiddenNames)
{
    TempFolder root;
    MakeFolders(root, {"a", "a/b", "img", ".git", "css.d", "empty"});
    // The names are written out of order, so the sorted result can't come from the order of
    // creation.
    for (const char* name : {"index.html", "a.txt", "a/b/c.js", "a/z.css", "img/logo.png", "css.d/x.css", "B.html",
                             "\xC3\xA9t\xC3\xA9.txt", ".htaccess", ".git/config", "a/.secret", "_x"})
        root.Write(name, "x");

    core::SourceTree tree;
    ASSERT_FALSE(core::ListSourceTree(root.path(), tree));
    // '.' (2E) < '/' (2F) < upper case < '_' < lower case < UTF-8 lead bytes.
    EXPECT_EQ(tree.files, (std::vector<std::string>{"B.html", "_x", "a.txt", "a/b/c.js", "a/z.css", "css.d/x.css",
                                                    "img/logo.png", "index.html", "\xC3\xA9t\xC3\xA9.txt"}));
    // root.path() ends with '/', which the listed folders do not. Folders carry the root's path,
    // unlike the files, and include the root itself and the empty folder, but not the hidden .git.
    std::string folder = root.path();
    folder.pop_back();
    EXPECT_EQ(tree.folders, (std::vector<std::string>{folder, folder + "/a", folder + "/a/b", folder + "/css.d",
                                                      folder + "/empty", folder + "/img"}));
}

TEST(SourceTree, FiltersByRelativePathAndTakesWellKnownOrEveryHiddenName)
{
    TempFolder root;
    MakeFolders(root, {"js", "js/lib", ".well-known", ".git", "img", "img/.cache", "sub", "sub/.well-known"});
    for (const char* name :
         {"index.html", "js/app.js", "js/app.js.map", "js/lib/x.js", "js/lib/x.js.map", ".well-known/security.txt",
          ".well-known/.hidden", ".git/HEAD", ".htaccess", "img/a.png", "img/.cache/t.png", "sub/.well-known/no.txt"})
        root.Write(name, "x");
    struct Case {
        core::TreeFilter filter;
        std::vector<std::string> files;
    } cases[] = {
        {{},
         {".well-known/security.txt", "img/a.png", "index.html", "js/app.js", "js/app.js.map", "js/lib/x.js",
          "js/lib/x.js.map"}},
        {{.includeHidden = true},
         {".git/HEAD", ".htaccess", ".well-known/.hidden", ".well-known/security.txt", "img/.cache/t.png", "img/a.png",
          "index.html", "js/app.js", "js/app.js.map", "js/lib/x.js", "js/lib/x.js.map", "sub/.well-known/no.txt"}},
        // '*' stays within one folder; "**/" spans any depth, none included.
        {{.exclude = {"*.map"}},
         {".well-known/security.txt", "img/a.png", "index.html", "js/app.js", "js/app.js.map", "js/lib/x.js",
          "js/lib/x.js.map"}},
        {{.exclude = {"**/*.map"}},
         {".well-known/security.txt", "img/a.png", "index.html", "js/app.js", "js/lib/x.js"}},
        {{.include = {"js/**"}, .exclude = {"**/*.map"}}, {"js/app.js", "js/lib/x.js"}},
        {{.include = {"*.html", "img/*"}}, {"img/a.png", "index.html"}},
        {{.include = {"**"}, .exclude = {".well-known/**", "js/*/*"}},
         {"img/a.png", "index.html", "js/app.js", "js/app.js.map"}},
        {{.include = {"[ij]*/?pp.js"}}, {"js/app.js"}},
    };
    for (const Case& c : cases) {
        core::SourceTree tree;
        ASSERT_FALSE(core::ListSourceTree(root.path(), tree, c.filter));
        // The cases have no names, so a failure prints the filter to tell which one it was.
        EXPECT_EQ(tree.files, c.files) << ::testing::PrintToString(c.filter.include) << " "
                                       << ::testing::PrintToString(c.filter.exclude) << c.filter.includeHidden;
    }
}

TEST(SourceTree, FollowsLinksToFilesButNotToFolders)
{
    // The link's target lies in a separate folder, so its content can only be reached through the
    // link.
    TempFolder root, outside;
    outside.Write("real.css", "x");
    MakeFolders(root, {"web"});
    ASSERT_EQ(::symlink((outside / "real.css").c_str(), (root / "web/linked.css").c_str()), 0);
    // A link back up would make the walk endless.
    ASSERT_EQ(::symlink(root.path().c_str(), (root / "web/loop").c_str()), 0);
    // A link whose target does not exist is skipped and is no error.
    ASSERT_EQ(::symlink((root / "missing").c_str(), (root / "web/dangling").c_str()), 0);

    core::SourceTree tree;
    // Paths are relative to the folder listed, hence linked.css and not web/linked.css. The folder
    // is given here without a final '/', which works as well.
    ASSERT_FALSE(core::ListSourceTree(root / "web", tree));
    EXPECT_EQ(tree.files, (std::vector<std::string>{"linked.css"}));
}

TEST(SourceTree, AMissingFolderNamesItself)
{
    TempFolder root;
    core::SourceTree tree;
    // A root that does not exist is an error and not an empty tree, so a caller can tell the two
    // apart.
    const auto err = core::ListSourceTree(root / "nothing", tree);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->cause, core::FileErrorCause::fileNotFound);
    EXPECT_EQ(err->path, root / "nothing");
}

}  // namespace
