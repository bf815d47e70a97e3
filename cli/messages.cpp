#include "cli/messages.h"

#include "core/settings/messages.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace cli {

namespace {

struct Row {
    Message id;
    const char* english;
    const char* japanese;
};

// Option names, values and file names stay as typed in both languages. Where
// the window has a message for the same failure, the Japanese is the window's.
constexpr Row kCatalog[] = {
    {.id = Message::tryHelp,
     .english = "Try 'orvane-convert --help'.",
     .japanese = "詳しくは 'orvane-convert --help' を実行してください。"},
    // --help: its head, the options (cli/option_table) and its tail.
    {.id = Message::usage,
     .english = "Usage:\n"
                "  orvane-convert [OPTION...] -o HEADER [SOURCE...]\n"
                "  orvane-convert [OPTION...] [PROJECT]\n"
                "  orvane-convert -l [PROJECT]\n"
                "\n"
                "Writes HEADER with one array per SOURCE, in order. HEADER and the SOURCEs\n"
                "are relative to DIR (default: the current folder) and may use '/' or '\\'.\n"
                "Without -o, converts the list of PROJECT (default: setting.orvd), whose\n"
                "paths are relative to its folder. A header whose content would not change\n"
                "is left untouched.\n"
                "\n",
     .japanese = "使い方:\n"
                 "  orvane-convert [OPTION...] -o HEADER [SOURCE...]\n"
                 "  orvane-convert [OPTION...] [PROJECT]\n"
                 "  orvane-convert -l [PROJECT]\n"
                 "\n"
                 "SOURCE ごとに 1 つの配列を、指定の順に HEADER に書きます。HEADER と SOURCE は\n"
                 "DIR (既定: 現在のフォルダー) からの相対パスで、区切りには '/' も '\\' も\n"
                 "使えます。-o がなければ PROJECT (既定: setting.orvd) のリストを変換します。\n"
                 "そのパスは PROJECT のフォルダーからの相対パスです。内容が変わらない\n"
                 "ヘッダーはそのままにします。\n"
                 "\n"},
    {.id = Message::usageTail,
     .english = "\n"
                "Messages are in Japanese when LC_ALL, LC_MESSAGES or LANG (the first that is\n"
                "set) names a Japanese locale, in English otherwise.\n"
                "\n"
                "Exit status: 0 success, 1 a file could not be converted or --check found a\n"
                "problem, 2 a usage error.\n",
     .japanese = "\n"
                 "メッセージは、LC_ALL、LC_MESSAGES、LANG のうち最初に設定されているものが\n"
                 "日本語のロケールなら日本語、それ以外なら英語です。\n"
                 "\n"
                 "終了ステータス: 0 成功、1 変換できないファイルがあったか --check が問題を\n"
                 "見つけた、2 使い方の誤り。\n"},
    {.id = Message::unknownOption, .english = "unknown option %1", .japanese = "%1 は不明なオプションです"},
    {.id = Message::ambiguousOption,
     .english = "option %1 is ambiguous; possibilities: %2",
     .japanese = "オプション %1 はあいまいです。候補: %2"},
    {.id = Message::takesNoValue, .english = "%1 takes no value", .japanese = "%1 は値をとりません"},
    {.id = Message::needsValue, .english = "%1 needs a value", .japanese = "%1 には値が必要です"},
    {.id = Message::givenTwice, .english = "%1 given twice", .japanese = "%1 が 2 回指定されています"},
    {.id = Message::needsOption, .english = "%1 needs %2", .japanese = "%1 には %2 が必要です"},
    {.id = Message::unknownForm,
     .english = "unknown form %2 (%3)",
     .japanese = "%2 は不明な形式です (%3)"},
    {.id = Message::notAPercentage,
     .english = "%1 is not a percentage from 0 to 100",
     .japanese = "%1 は 0 から 100 までの百分率ではありません"},
    {.id = Message::depFileOnStandardOutput,
     .english = "%1 needs a header file, not standard output",
     .japanese = "%1 には標準出力ではなくヘッダー ファイルが必要です"},
    {.id = Message::listTakesOneProject,
     .english = "--list takes one project and no other option",
     .japanese = "--list がとるのはプロジェクト 1 つだけで、ほかのオプションはとりません"},
    {.id = Message::oneProjectAtMost, .english = "one project at most", .japanese = "プロジェクトは 1 つまでです"},
    {.id = Message::headerIsProject,
     .english = "the header %1 is the project file",
     .japanese = "ヘッダー %1 はプロジェクト ファイルです"},
    {.id = Message::headerIsSource,
     .english = "the header %1 is the source %2",
     .japanese = "ヘッダー %1 はソース %2 です"},
    {.id = Message::depFileIsProject,
     .english = "--depfile %1 is the project file",
     .japanese = "--depfile %1 はプロジェクト ファイルです"},
    {.id = Message::depFileIsHeader,
     .english = "--depfile %1 is the header",
     .japanese = "--depfile %1 はヘッダーです"},
    {.id = Message::depFileIsSource,
     .english = "--depfile %1 is the source %2",
     .japanese = "--depfile %1 はソース %2 です"},
    {.id = Message::notEnoughMemory,
     .english = "%1: not enough memory to compress the sources",
     .japanese = "%1: ソースを圧縮するためのメモリが足りません"},
    {.id = Message::isAFolder,
     .english = "%1: is a folder, not a file",
     .japanese = "%1: ファイルではなくフォルダーです"},
    {.id = Message::notARegularFile,
     .english = "%1: is not a regular file",
     .japanese = "%1: 通常のファイルではありません"},
    {.id = Message::highBytes,
     .english = "%1: holds bytes above 127, which C++ rejects in const char: use --form c, or compile with "
                "-funsigned-char",
     .japanese = "%1: C++ が const char で受け付けない 127 を超えるバイトを含みます: --form c を使うか、"
                 "-funsigned-char を付けてコンパイルしてください"},
    {.id = Message::emptySource,
     .english = "%1: is empty: %2[ 0] = {} is an empty array, which C and C++ reject when pedantic: use --form c",
     .japanese = "%1: 空です: %2[ 0] = {} は空の配列で、C と C++ は pedantic のとき受け付けません: --form c を"
                 "使ってください"},
    {.id = Message::notCIdentifier,
     .english = "%1: identifier %2 is not a C identifier: %3; --form c makes it one",
     .japanese = "%1: 識別子 %2 は C の識別子ではありません: %3。--form c なら識別子になります"},
    {.id = Message::flawFolderSeparator, .english = "%1 (a folder separator)", .japanese = "%1 (フォルダーの区切り)"},
    {.id = Message::flawDot,
     .english = "%1 (a dot in a folder name or a second dot)",
     .japanese = "%1 (フォルダー名の中のドットか 2 つ目のドット)"},
    {.id = Message::flawDash, .english = "%1 (a dash)", .japanese = "%1 (ダッシュ)"},
    {.id = Message::flawSpace, .english = "%1 (a space)", .japanese = "%1 (空白)"},
    {.id = Message::flawLeadingDigit,
     .english = "%1 (a leading digit from the header's name)",
     .japanese = "%1 (ヘッダー名の先頭の数字)"},
    {.id = Message::flawOtherByte,
     .english = "%1 (a byte outside A-Z, a-z, 0-9 and _)",
     .japanese = "%1 (A-Z、a-z、0-9、_ 以外のバイト)"},
    // The subjects of the name problems below.
    {.id = Message::identifierOf, .english = "%1: identifier %2", .japanese = "%1: 識別子 %2"},
    {.id = Message::indexName, .english = "--index %1", .japanese = "--index %1"},
    {.id = Message::indexCompanion, .english = "--index %1: %2", .japanese = "--index %1: %2"},
    {.id = Message::nameIsTaken, .english = "%1 is also that of %2", .japanese = "%1 は %2 の識別子でもあります"},
    {.id = Message::nameIsGuard,
     .english = "%1 is also the include guard",
     .japanese = "%1 はインクルード ガードでもあります"},
    {.id = Message::nameIsMacro,
     .english = "%1 is also one of the header's own names (its macros and namespaces)",
     .japanese = "%1 はヘッダー自身の名前 (マクロや名前空間) でもあります"},
    {.id = Message::guardIsMacro,
     .english = "the include guard %1 is also one of the header's own names (its macros and namespaces)",
     .japanese = "インクルード ガード %1 はヘッダー自身の名前 (マクロや名前空間) でもあります"},
    {.id = Message::nameIsKeyword,
     .english = "%1 is a keyword of C or C++",
     .japanese = "%1 は C または C++ のキーワードです"},
    {.id = Message::nameIsReserved,
     .english = "%1 is reserved in C and C++ (a leading '_', or '__')",
     .japanese = "%1 は C と C++ で予約されています (先頭の '_' または '__')"},
    {.id = Message::nameIsPredefined,
     .english = "%1 is predefined by compilers (main, linux, unix)",
     .japanese = "%1 はコンパイラーが定義済みです (main、linux、unix)"},
    {.id = Message::nameIsLibrary,
     .english = "%1 is a name of the C or C++ library, POSIX, newlib or avr-libc, which a program including the "
                "header may also include",
     .japanese = "%1 は C または C++ のライブラリー、POSIX、newlib または avr-libc の名前で、ヘッダーを"
                 "インクルードするプログラムがそれもインクルードすることがあります"},
    {.id = Message::guardOf, .english = "%1: include guard %2", .japanese = "%1: インクルード ガード %2"},
    {.id = Message::includeNameFlaw,
     .english = "%1: the data source cannot #include a header whose name holds %2",
     .japanese = "%1: %2 を含む名前のヘッダーはデータ ソースから #include できません"},
    {.id = Message::trigraphStart,
     .english = "'?\?' (the start of a trigraph)",
     .japanese = "'?\?' (トライグラフの始まり)"},
    {.id = Message::nameIsNoIdentifier,
     .english = "%1 is not a C identifier",
     .japanese = "%1 は C の識別子ではありません"},
    {.id = Message::backslashInName,
     .english = "%1: a name holding '\\' cannot be stored: '\\' separates the folders of stored paths",
     .japanese = core::messages::kNameHoldsBackslash},
    {.id = Message::rootFolder,
     .english = "%1: the root of a file system is no web folder: it would take every file of the disk",
     .japanese = "%1: ファイル システムのルートは Web フォルダーではありません: ディスクのすべてのファイルを取り込むことになります"},
    {.id = Message::outsideBase,
     .english = "%1: lies outside the --base folder",
     .japanese = "%1: --base のフォルダーの外にあります"},
    {.id = Message::unexpectedFileFormat,
     .english = "%1: not a project file, or a damaged one",
     .japanese = core::messages::kUnexpectedFileFormat},
    {.id = Message::failedToOpenProject,
     .english = "%1: the project could not be loaded",
     .japanese = core::messages::kFailedToOpenDocument},
    {.id = Message::notASectionName,
     .english = "%1 is not a section name (letters, digits, '_', '.', '$')",
     .japanese = "%1 はセクション名ではありません (英字、数字、'_'、'.'、'$')"},
    {.id = Message::notAnAlignment,
     .english = "%1 is not a power of two from 1 to 65536",
     .japanese = "%1 は 1 から 65536 までの 2 のべき乗ではありません"},
    {.id = Message::sourceNeedsFiles,
     .english = "--source needs a file name and a header file (-o), not standard output",
     .japanese = "--source にはファイル名と、標準出力ではないヘッダー ファイル (-o) が必要です"},
    {.id = Message::asmNeedsSource,
     .english = "--form %1 needs --source FILE, the assembler source to write",
     .japanese = "--form %1 には書き出すアセンブラー ソース --source FILE が必要です"},
    {.id = Message::dataFileIsProject,
     .english = "--source %1 is the project",
     .japanese = "--source %1 はプロジェクトです"},
    {.id = Message::dataFileIsHeader, .english = "--source %1 is the header", .japanese = "--source %1 はヘッダーです"},
    {.id = Message::dataFileIsDepFile,
     .english = "--source %1 is the --depfile",
     .japanese = "--source %1 は --depfile です"},
    {.id = Message::dataFileIsSource,
     .english = "--source %1 is the source %2",
     .japanese = "--source %1 はソース %2 です"},
    {.id = Message::noCp932Form,
     .english = "warning: %1: %2: has a character without a code page 932 form; Orvane on Windows reads another "
                "name",
     .japanese
     = "警告: %1: %2: コード ページ 932 にない文字があるため、Windows 版の Orvane では別の名前として読まれます"},
    {.id = Message::notAFallbackFile,
     .english = "%1 does not name a file",
     .japanese = "%1 はファイルを指していません"},
    {.id = Message::notACacheRule,
     .english = "%1 is not PATTERN=VALUE with a printable VALUE",
     .japanese = "%1 は印字できる VALUE の PATTERN=VALUE ではありません"},
    {.id = Message::notASize,
     .english = "%1 is not a size such as 65536, 512K or 2M",
     .japanese = "%1 は 65536、512K、2M のようなサイズではありません"},
    {.id = Message::fallbackMissing,
     .english = "--spa-fallback %1 is not among the files",
     .japanese = "--spa-fallback %1 はファイルの中にありません"},
    {.id = Message::overBudget,
     .english = "%1: the files take %2 bytes, over the budget of %3; the largest: %4",
     .japanese = "%1: ファイルが %2 バイトを占め、予算の %3 バイトを超えます。大きいもの: %4"},
    {.id = Message::reportHeading,
     .english = "path                                            bytes       stored  encoding  saving",
     .japanese = "パス                                         バイト数       格納  エンコード  削減率"},
    {.id = Message::reportTotal, .english = "total (%1 files)", .japanese = "合計 (%1 ファイル)"},
    {.id = Message::folderInTheWay,
     .english = "%1: cannot be written: %2 is in the way, and is no folder",
     .japanese = "%1: 書き込めません: %2 がフォルダーではないのに途中にあります"},
    {.id = Message::sourceGivenTwice,
     .english = "%1: the same file as the source %2, given twice",
     .japanese = "%1: ソース %2 と同じファイルが 2 回指定されています"},
    {.id = Message::unreachableUrl,
     .english = "%1: no URL reaches it with --index: the lookup ends a path at '%2'",
     .japanese = "%1: --index ではどの URL からも届きません: 検索はパスを '%2' で区切ります"},
    {.id = Message::urlPrefixNoSlash,
     .english = "%1 is not a URL path such as /ui: it does not start with '/'",
     .japanese = "%1 は /ui のような URL パスではありません: '/' で始まっていません"},
    {.id = Message::urlPrefixUnprintable,
     .english = "%1 is not a URL path such as /ui: it holds a byte other than printable ASCII",
     .japanese = "%1 は /ui のような URL パスではありません: 印字できる ASCII 以外のバイトを含みます"},
    {.id = Message::urlPrefixQuery,
     .english = "%1 is not a URL path such as /ui: it holds '?' or '#', where a URL's query or fragment begins",
     .japanese = "%1 は /ui のような URL パスではありません: URL のクエリーかフラグメントが始まる '?' か '#' を含みます"},
    {.id = Message::reportCostHeading,
     .english = "flash each choice takes                         stored",
     .japanese = "選択ごとのフラッシュ使用量                       格納"},
    {.id = Message::reportCostAll, .english = "gzip and brotli (this header)", .japanese = "gzip と brotli (このヘッダー)"},
    {.id = Message::reportCostGzip, .english = "gzip only (without --brotli)", .japanese = "gzip のみ (--brotli なし)"},
    {.id = Message::reportCostBrotli,
     .english = "brotli only (gzip where brotli does not pay)",
     .japanese = "brotli のみ (縮まないものは gzip)"},
    {.id = Message::notAJobCount,
     .english = "%1 is not a number of threads from 1 to 1024",
     .japanese = "%1 は 1 から 1024 までのスレッド数ではありません"},
    {.id = Message::cacheNotWritten,
     .english = "warning: the cache %1 was not written (%2); the header is complete",
     .japanese = "警告: キャッシュ %1 に書き込めませんでした (%2)。ヘッダーは完全です"},
    {.id = Message::progress,
     .english = "%1/%2 files, %3/%4 MiB: %5",
     .japanese = "%1/%2 ファイル、%3/%4 MiB: %5"},
};

// The English of the core's file errors, whose Japanese the core holds.
struct FileErrorRow {
    core::FileErrorCause cause;
    const char* english;
};

constexpr FileErrorRow kFileErrors[] = {
    {.cause = core::FileErrorCause::none, .english = "%1: no error"},
    {.cause = core::FileErrorCause::generic, .english = "%1: unknown error"},
    {.cause = core::FileErrorCause::fileNotFound, .english = "%1: not found"},
    {.cause = core::FileErrorCause::badPath, .english = "%1: invalid path"},
    {.cause = core::FileErrorCause::tooManyOpenFiles, .english = "%1: too many open files"},
    {.cause = core::FileErrorCause::accessDenied, .english = "%1: access denied"},
    {.cause = core::FileErrorCause::invalidFile, .english = "%1: invalid file handle"},
    {.cause = core::FileErrorCause::removeCurrentDir, .english = "%1: the current folder cannot be removed"},
    {.cause = core::FileErrorCause::directoryFull, .english = "%1: cannot be created, the folder is full"},
    {.cause = core::FileErrorCause::badSeek, .english = "%1: seek failed"},
    {.cause = core::FileErrorCause::hardIO, .english = "%1: input/output error"},
    {.cause = core::FileErrorCause::sharingViolation, .english = "%1: in use by this run (sharing violation)"},
    {.cause = core::FileErrorCause::lockViolation, .english = "%1: lock violation"},
    {.cause = core::FileErrorCause::diskFull, .english = "%1: disk full"},
    {.cause = core::FileErrorCause::endOfFile, .english = "%1: read past the end"},
    {.cause = core::FileErrorCause::brokenPipe, .english = "%1: the reader of the pipe has gone"},
    {.cause = core::FileErrorCause::readOnlyFileSystem, .english = "%1: read-only file system"},
    {.cause = core::FileErrorCause::deviceName, .english = "%1: names a device (NUL, CON, COM1...), not a file"},
};

// Each table is in the order of its enumeration, so an id is its row.
constexpr bool InOrder()
{
    for (std::size_t i = 0; i < std::size(kCatalog); ++i) {
        if (static_cast<std::size_t>(kCatalog[i].id) != i)
            return false;
    }
    for (std::size_t i = 0; i < std::size(kFileErrors); ++i) {
        if (static_cast<std::size_t>(kFileErrors[i].cause) != i)
            return false;
    }
    return true;
}
static_assert(InOrder() && std::size(kFileErrors) == static_cast<std::size_t>(core::FileErrorCause::deviceName) + 1);

std::string Format(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto n = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out.append(args.begin()[n]);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool IsJapanese(std::string_view locale)
{
    return locale.starts_with("ja") && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

}  // namespace

Language LanguageFor(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0')
            return IsJapanese(value) ? Language::japanese : Language::english;
    }
    return Language::english;
}

Language CurrentLanguage()
{
    static const Language language
        = LanguageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return language;
}

std::string Text(Language language, Message message, std::initializer_list<std::string_view> args)
{
    const Row& row = kCatalog[static_cast<std::size_t>(message)];
    return Format(language == Language::japanese ? row.japanese : row.english, args);
}

std::string Text(Message message, std::initializer_list<std::string_view> args)
{
    return Text(CurrentLanguage(), message, args);
}

std::string FileErrorText(Language language, const core::FileError& error)
{
    if (language == Language::japanese)
        return core::FileErrorMessage(error);
    const auto row = static_cast<std::size_t>(error.cause);
    const char* text = row < std::size(kFileErrors) ? kFileErrors[row].english : kFileErrors[1].english;
    return Format(text, {error.path.empty() ? std::string_view("untitled file") : std::string_view(error.path)});
}

std::string FileErrorText(const core::FileError& error)
{
    return FileErrorText(CurrentLanguage(), error);
}

std::string LoadErrorText(const core::DocumentError& error, const std::string& path)
{
    if (error.kind == core::DocumentError::Kind::File) {
        core::FileError named = error.file;
        if (named.path.empty())
            named.path = path;
        return FileErrorText(named);
    }
    return Text(error.kind == core::DocumentError::Kind::Format ? Message::unexpectedFileFormat
                                                                : Message::failedToOpenProject,
                {path});
}

}  // namespace cli
