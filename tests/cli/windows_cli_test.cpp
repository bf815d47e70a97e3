// orvane-convert.exe as a user on Japanese Windows runs it: the real program
// in temporary folders, names in UTF-8 on its command line and its output,
// wide characters on the disk, and the exact header's names in the ANSI code
// page (932), as the window has always written them there.

#include "c_form_text.h"
#include "test_files.h"
#include "windows_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using testfiles::Cp932;
using testfiles::PathOf;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::Utf16;
using testfiles::WriteFile;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::wstring Wide(const std::string& utf8)
{
    return PathOf(utf8).wstring();
}

std::wstring ConverterPath()
{
    wchar_t self[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    path.erase(path.rfind(L'\\') + 1);
    return path + Wide(ORVANE_CONVERT_RELATIVE_PATH);
}

// The command line that CommandLineToArgvW splits back into `args`.
std::wstring Quoted(const std::wstring& arg)
{
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

// Runs the converter with `args` in the folder `cwd`, standard output and
// error going to files.
Result RunConverter(const std::vector<std::string>& args, const std::string& cwd)
{
    TempFolder capture;
    SECURITY_ATTRIBUTES inherit{
        .nLength = sizeof(SECURITY_ATTRIBUTES), .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
    auto create = [&](const std::string& name) {
        return ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    };
    const HANDLE out = create(capture / "out"), err = create(capture / "err");
    std::wstring command = Quoted(ConverterPath());
    for (const std::string& arg : args)
        command += L" " + Quoted(Wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Result result;
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, Wide(cwd).c_str(), &startup,
                         &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        ::GetExitCodeProcess(process.hProcess, &code);
        result.exitCode = static_cast<int>(code);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    } else {
        ADD_FAILURE() << "cannot start the converter";
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    result.out = ReadFile(capture / "out");
    result.err = ReadFile(capture / "err");
    return result;
}

void MakeFolder(const std::string& name)
{
    ASSERT_TRUE(std::filesystem::create_directories(PathOf(name))) << name;
}

TEST(WindowsCli, RunsInAJapaneseSystemWhoseCodePageIs932)
{
    // The cases below rely on it; CI runs wine with LANG=ja_JP.UTF-8.
    EXPECT_EQ(::GetACP(), 932u);
}

TEST(WindowsCli, ConvertsAsOnLinuxByteForByte)
{
    TempFolder dir;
    MakeFolder(dir / "css");
    WriteFile(dir / "index.html", "<b>\n");
    WriteFile(dir / "css/a.css", "");
    const Result r = RunConverter({"--output", "web.h", "index.html", "css\\a.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(dir / "web.h"),
              "const char web_index_html[ 4] = {\r\n"
              "60,98,62,10\r\n"
              "};\r\n"
              "const char web_css\\a_css[ 0] = {\r\n"
              "};\r\n");
    EXPECT_EQ(testfiles::FolderEntries(dir.path()), (std::vector<std::string>{"css", "index.html", "web.h"}));

    // The C form, to standard output (scripts/windows-build compares whole
    // headers of both builds; here, the data in text mode's reach).
    const Result c = RunConverter({"--form", "c", "-o", "-", "index.html"}, dir.path());
    EXPECT_EQ(c.exitCode, 0);
    EXPECT_EQ(c.out.rfind(kBannerLine + "#ifndef STDOUT_H\n#define STDOUT_H\n", 0), 0u);
    EXPECT_NE(c.out.find("static const unsigned char stdout_index_html[4 + 1] ORVANE_DATA_ATTR =\n\"<b>\\12\";\n"
                         "static const unsigned int stdout_index_html_len = 4;\n"),
              std::string::npos)
        << c.out;
    EXPECT_EQ(c.out.find('\r'), std::string::npos);
}

// Projects from Japanese Windows in every form of their names: listed in
// UTF-8, the files found by their names, and the exact header's names in
// code page 932, the bytes the window writes there.
TEST(WindowsCli, WindowsProjectsListAndConvertWithTheirNames)
{
    const std::string test = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";  // テスト
    const std::string table = "\xE8\xA1\xA8";                         // 表, 95 5C in code page 932
    const struct {
        const char* form;
        std::string bytes;
    } files[] = {
        {"code page 932",
         testfiles::WindowsSettingsBytes(2, {Cp932("\x83\x65\x83\x58\x83\x67.html"), Cp932("css\\\x95\x5C.css")},
                                         Cp932("web.h"))},
        {"tagged UTF-16",
         testfiles::WindowsSettingsBytes(2, {Utf16(u"テスト.html"), Utf16(u"css\\表.css")}, Utf16(u"web.h"))},
        {"mixed",
         testfiles::WindowsSettingsBytes(2, {Utf16(u"テスト.html"), Cp932("css\\\x95\x5C.css")}, Cp932("web.h"))},
    };
    TempFolder dir;
    MakeFolder(dir / "css");
    WriteFile(dir / (test + ".html"), "<");
    WriteFile(dir / ("css/" + table + ".css"), ">");
    for (const auto& file : files) {
        SCOPED_TRACE(file.form);
        WriteFile(dir / "setting.orvd", file.bytes);
        const Result listed = RunConverter({"--list"}, dir.path());
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(listed.out, "web.h\n" + test + ".html\ncss\\" + table + ".css\n");

        const Result converted = RunConverter({}, dir.path());
        EXPECT_EQ(converted.exitCode, 0);
        EXPECT_EQ(converted.err, "");
        EXPECT_EQ(ReadFile(dir / "web.h"),
                  "const char web_\x83\x65\x83\x58\x83\x67_html[ 1] = {\r\n60\r\n};\r\n"
                  "const char web_css\\\x95\x5C_css[ 1] = {\r\n62\r\n};\r\n");
    }
}

TEST(WindowsCli, NamesWithoutACodePage932FormAreConvertedWithAWarning)
{
    TempFolder dir;
    const std::string emoji = "\xF0\x9F\x98\x80.html";  // U+1F600
    WriteFile(dir / emoji, "e");
    WriteFile(dir / "setting.orvd", testfiles::WindowsSettingsBytes(1, {Utf16(u"😀.html")}, Cp932("web.h")));
    const Result r = RunConverter({}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // In Japanese: the tests run under LANG=ja_JP.UTF-8.
    EXPECT_EQ(r.err,
              "orvane-convert: 警告: setting.orvd: " + emoji
                  + ": コード ページ 932 にない文字があるため、Windows 版の Orvane では別の名前として読まれます\n");
    // The code page has no form for it: the window's header says "?" too.
    EXPECT_EQ(ReadFile(dir / "web.h").substr(0, 16), "const char web_?");
}

// --check reads every byte through the Windows file layer and names the
// files in UTF-8, as they were typed; nothing is written.
TEST(WindowsCli, CheckReadsTheSourcesAndNamesThemAsTyped)
{
    TempFolder dir;
    const std::string test = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.html";  // テスト.html
    WriteFile(dir / test, "\xE3\x81\x82");
    WriteFile(dir / "a.css", "a");
    const Result clean = RunConverter({"--check", "-o", "web.h", "a.css"}, dir.path());
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.err, "");

    const Result high = RunConverter({"--check", "-o", "web.h", test}, dir.path());
    EXPECT_EQ(high.exitCode, 1);
    EXPECT_NE(
        high.err.find("orvane-convert: " + test + ": C++ が const char で受け付けない 127 を超えるバイトを含みます"),
        std::string::npos)
        << high.err;
    EXPECT_EQ(testfiles::FolderEntries(dir.path()), (std::vector<std::string>{"a.css", test}));
}

TEST(WindowsCli, AbsoluteAndLongPathsWork)
{
    TempFolder dir;
    // Deeper than the 260 characters of a plain Windows path.
    std::string deep = dir.path();
    for (int i = 0; deep.size() < 300; ++i)
        deep += "folder-" + std::to_string(i) + "/";
    MakeFolder(deep);
    WriteFile(deep + "a.css", "a");
    // The header's folders are made, as build tools expect of a generator.
    std::string header = deep + "out\\inc\\web.h";
    std::replace(header.begin(), header.end(), '/', '\\');
    const Result r = RunConverter({"--base", deep, "--output", header, "a.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // An absolute header names its arrays after its file name alone.
    EXPECT_EQ(ReadFile(deep + "out/inc/web.h"), "const char web_a_css[ 1] = {\r\n97\r\n};\r\n");

    // An absolute source ("C:\...") below --base is stored relative to it.
    std::string source = deep + "a.css";
    std::replace(source.begin(), source.end(), '/', '\\');
    const Result absolute = RunConverter({"--base", deep, "--output", "-", source}, dir.path());
    EXPECT_EQ(absolute.exitCode, 0);
    EXPECT_EQ(absolute.err, "");
    EXPECT_EQ(absolute.out, "const char stdout_a_css[ 1] = {\r\n97\r\n};\r\n");

    // Unchanged: the header keeps its time.
    const auto before = std::filesystem::last_write_time(PathOf(deep + "out/inc/web.h"));
    ::Sleep(20);
    ASSERT_EQ(RunConverter({"--base", deep, "--output", header, "a.css"}, dir.path()).exitCode, 0);
    EXPECT_EQ(std::filesystem::last_write_time(PathOf(deep + "out/inc/web.h")), before);
}

TEST(WindowsCli, FailuresNameTheFileAndLeaveTheOldHeader)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old");
    WriteFile(dir / "a.css", "a");
    const Result missing = RunConverter({"-o", "web.h", "a.css", "b.css"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "orvane-convert: b.css が見つかりませんでした。\n");
    EXPECT_EQ(ReadFile(dir / "web.h"), "old");
    EXPECT_EQ(testfiles::FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "web.h"}));

    // A read-only header is not ours to replace.
    ASSERT_TRUE(::SetFileAttributesW(Wide(dir / "web.h").c_str(), FILE_ATTRIBUTE_READONLY));
    const Result readOnly = RunConverter({"-o", "web.h", "a.css"}, dir.path());
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_EQ(readOnly.err, "orvane-convert: web.h へのアクセスは拒否されました。\n");
    ::SetFileAttributesW(Wide(dir / "web.h").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(dir / "web.h"), "old");
}

// The header over a source, or the depfile over the header, would destroy
// what the build reads, however Windows spells the name: another case,
// backslashes, "./", "..", a header not yet written. Refused before anything
// is written.
TEST(WindowsCli, AHeaderOrDepfileOverASourceIsRefusedHoweverItIsSpelled)
{
    TempFolder dir;
    std::filesystem::create_directory(PathOf(dir / "css"));
    WriteFile(dir / "css/a.css", "a");
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } table[] = {
        {{"-o", "CSS\\A.CSS", "css/a.css"}, "ヘッダー CSS/A.CSS はソース css/a.css です"},
        {{"-o", ".\\css\\a.css", "css/a.css"}, "ヘッダー css/a.css はソース css/a.css です"},
        {{"-o", "out.h", "-d", "OUT.H", "css/a.css"}, "--depfile OUT.H はヘッダーです"},
        {{"-o", "out.h", "-d", "css\\..\\out.h", "css/a.css"}, "--depfile css\\..\\out.h はヘッダーです"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.reason);
        const Result r = RunConverter(row.args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind("orvane-convert: " + row.reason + "\n", 0), 0u) << r.err;
        EXPECT_EQ(testfiles::FolderEntries(dir.path()), (std::vector<std::string>{"css"}));
        EXPECT_EQ(ReadFile(dir / "css/a.css"), "a");
    }
}

// A device's name, with any extension and in any folder, reaches the device:
// the run would write to it, or read from it, and report success.
TEST(WindowsCli, DeviceNamesAreRefusedAsEveryFileTheRunReadsOrWrites)
{
    TempFolder dir;
    std::filesystem::create_directory(PathOf(dir / "sub"));
    WriteFile(dir / "a.css", "a");
    const struct {
        std::vector<std::string> args;
        std::string file;
        int exitCode;
    } table[] = {
        {{"-o", "com1.h", "a.css"}, "com1.h", 2},
        {{"-o", "aux.h", "a.css"}, "aux.h", 2},
        {{"-o", "LPT1.txt", "a.css"}, "LPT1.txt", 2},
        {{"-o", "nul", "a.css"}, "nul", 2},
        {{"-o", "sub\\Con.tar.h", "a.css"}, "sub/Con.tar.h", 2},
        {{"-o", "out.h", "-d", "sub/NUL .d", "a.css"}, "sub/NUL .d", 2},
        {{"--form", "c", "-o", "out.h", "--source", "conout$.c", "a.css"}, "conout$.c", 2},
        {{"-o", "out.h", "a.css", "prn.css"}, "prn.css", 1},
        {{"com9.orvd"}, "com9.orvd", 1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.file);
        const Result r = RunConverter(row.args, dir.path());
        EXPECT_EQ(r.exitCode, row.exitCode);
        EXPECT_NE(r.err.find(row.file + " はデバイスの名前です。"), std::string::npos) << r.err;
        EXPECT_EQ(testfiles::FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "sub"}));
    }
    // Names that only start like one are files.
    EXPECT_EQ(RunConverter({"-o", "console.h", "a.css"}, dir.path()).exitCode, 0);
    EXPECT_EQ(RunConverter({"-o", "com10.h", "a.css"}, dir.path()).exitCode, 0);
}

}  // namespace
