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
                "\n"
                "  -o, --output HEADER  write HEADER from the SOURCEs; '-' is standard output\n"
                "                       (its arrays are named as for stdout.h)\n"
                "  -b, --base DIR       the folder of HEADER and the SOURCEs (needs -o)\n"
                "  -d, --depfile FILE   also write a Make-style dependency file for the header\n"
                "      --form exact     const char arrays, byte for byte the window's output\n"
                "      --form c         static const unsigned char arrays with valid, unique\n"
                "                       names, a NUL after the bytes, NAME_len and an include\n"
                "                       guard: a header every C and C++ compiler takes\n"
                "      --form asm       the names of --form c, the data in the assembler source\n"
                "                       --source FILE that .incbin's the files (GNU as, clang;\n"
                "                       ELF), HEADER declaring it; a gzipped source is written\n"
                "                       beside FILE\n"
                "      --braces         with --form c: decimal values instead of a string\n"
                "                       literal, for compilers that limit a literal's length\n"
                "      --index NAME     with --form c: also a table NAME of URL path, data,\n"
                "                       length, MIME type and gzip flag, NAME_count and\n"
                "                       NAME_find(path); a folder SOURCE adds its files\n"
                "      --gzip           with --form c: store sources gzip-compressed\n"
                "      --gzip-min-saving PERCENT  keep a source that shrinks less (default 10)\n"
                "      --section NAME   with --form c: put every array into section NAME\n"
                "      --align N        with --form c: align every array to N bytes (a power of 2)\n"
                "      --source FILE    with --form c and -o: define the data once in the C\n"
                "                       source FILE; HEADER only declares it (extern)\n"
                "                       (--index, --gzip, --section, --align and --source go\n"
                "                       with --form asm too)\n"
                "      --brotli         with --gzip: also a brotli variant where it pays\n"
                "      --identity       with --gzip: also each file as it is, for clients\n"
                "                       without gzip\n"
                "      --url-prefix PATH   with --index: serve the files under PATH (/ui)\n"
                "      --spa-fallback FILE with --index: FILE answers paths that find nothing\n"
                "                       and have no dot in their last segment\n"
                "      --cache-control PATTERN=VALUE  with --index: the Cache-Control of the\n"
                "                       files whose relative path matches PATTERN\n"
                "      --exclude GLOB   leave out the files of folder SOURCEs that match GLOB\n"
                "      --include GLOB   take only the files of folder SOURCEs that match a GLOB\n"
                "                       ('*' stays within a folder, '**/' spans any depth)\n"
                "      --include-hidden take names starting with '.' too (.well-known always)\n"
                "      --report         with --form c: print each file's bytes, stored bytes,\n"
                "                       encoding and saving, and the totals\n"
                "      --budget SIZE    with --form c: fail when the stored bytes exceed SIZE\n"
                "                       (bytes, or with a K or M suffix)\n"
                "  -j, --jobs N         compress on N threads (default: every core this process\n"
                "                       may use); the header is the same for any N\n"
                "      --cache DIR      keep compressed files in DIR and take them from there\n"
                "                       while the file's bytes are the same; DIR may be\n"
                "                       deleted at any time\n"
                "      --cache-max SIZE with --cache: the most it keeps, least recently used out\n"
                "                       first (default 256M)\n"
                "      --quiet          no progress on a terminal\n"
                "      --check          convert nothing; print what would not compile\n"
                "  -l, --list           print the project's header and sources, convert nothing\n"
                "  -h, --help           print this text\n"
                "  -V, --version        print the version\n"
                "\n"
                "Messages are in Japanese when LC_ALL, LC_MESSAGES or LANG (the first that is\n"
                "set) names a Japanese locale, in English otherwise.\n"
                "\n"
                "Exit status: 0 success, 1 a file could not be converted or --check found a\n"
                "problem, 2 a usage error.\n",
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
                 "\n"
                 "  -o, --output HEADER  SOURCE から HEADER を書く。'-' は標準出力\n"
                 "                       (配列の名前は stdout.h のときと同じ)\n"
                 "  -b, --base DIR       HEADER と SOURCE のフォルダー (-o が必要)\n"
                 "  -d, --depfile FILE   ヘッダーの Make 形式の依存ファイルも書く\n"
                 "      --form exact     const char の配列。ウィンドウの出力とバイト単位で同じ\n"
                 "      --form c         正しく重複のない名前の static const unsigned char の\n"
                 "                       配列、バイトの後の NUL、NAME_len とインクルード\n"
                 "                       ガード: どの C / C++ コンパイラーも受け付けるヘッダー\n"
                 "      --form asm       --form c と同じ名前。データはファイルを .incbin する\n"
                 "                       アセンブラー ソース --source FILE に置き (GNU as、clang;\n"
                 "                       ELF)、HEADER はその宣言。gzip したソースは FILE の横に書く\n"
                 "      --braces         --form c で: 文字列リテラルの代わりに 10 進数の値。\n"
                 "                       リテラルの長さを制限するコンパイラー向け\n"
                 "      --index NAME     --form c で: URL パス、データ、長さ、MIME タイプ、\n"
                 "                       gzip の有無の表 NAME と NAME_count、NAME_find(path)\n"
                 "                       も書く。フォルダーの SOURCE は中のファイルを加える\n"
                 "      --gzip           --form c で: ソースを gzip で圧縮して格納する\n"
                 "      --gzip-min-saving PERCENT  縮みがこれより小さいソースはそのまま (既定 10)\n"
                 "      --section NAME   --form c で: すべての配列をセクション NAME に置く\n"
                 "      --align N        --form c で: すべての配列を N バイト境界に揃える (2 のべき乗)\n"
                 "      --source FILE    --form c と -o で: データを C ソース FILE に一度だけ\n"
                 "                       定義し、HEADER はその宣言 (extern) だけにする\n"
                 "                       (--index、--gzip、--section、--align、--source は\n"
                 "                       --form asm でも使える)\n"
                 "      --brotli         --gzip で: 縮む分だけ brotli の版も格納する\n"
                 "      --identity       --gzip で: gzip を受け付けないクライアント向けに\n"
                 "                       各ファイルをそのままでも格納する\n"
                 "      --url-prefix PATH   --index で: ファイルを PATH (/ui) の下で配信する\n"
                 "      --spa-fallback FILE --index で: 見つからず最後の区間に点のないパスに\n"
                 "                       FILE を返す\n"
                 "      --cache-control PATTERN=VALUE  --index で: 相対パスが PATTERN に\n"
                 "                       合うファイルの Cache-Control\n"
                 "      --exclude GLOB   フォルダーの SOURCE のうち GLOB に合うファイルを除く\n"
                 "      --include GLOB   フォルダーの SOURCE のうち GLOB に合うファイルだけを取る\n"
                 "                       ('*' はフォルダー内だけ、'**/' は任意の深さ)\n"
                 "      --include-hidden '.' で始まる名前も取る (.well-known は常に取る)\n"
                 "      --report         --form c で: ファイルごとのバイト数、格納バイト数、\n"
                 "                       エンコード、削減率と合計を表示する\n"
                 "      --budget SIZE    --form c で: 格納バイト数が SIZE (バイト数、または\n"
                 "                       K、M 付き) を超えたら失敗する\n"
                 "  -j, --jobs N         N 個のスレッドで圧縮する (既定: このプロセスが使える\n"
                 "                       すべてのコア)。ヘッダーはどの N でも同じ\n"
                 "      --cache DIR      圧縮したファイルを DIR に置き、バイトが同じ間は\n"
                 "                       そこから取る。DIR はいつ消してもよい\n"
                 "      --cache-max SIZE --cache で: 置く量の上限。最も長く使われていないものから\n"
                 "                       消す (既定 256M)\n"
                 "      --quiet          端末に進み具合を表示しない\n"
                 "      --check          何も変換せず、コンパイルできない点を表示する\n"
                 "  -l, --list           プロジェクトのヘッダーとソースを表示する。変換はしない\n"
                 "  -h, --help           この説明を表示する\n"
                 "  -V, --version        バージョンを表示する\n"
                 "\n"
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
     .english = "unknown form %1 (exact, c or asm)",
     .japanese = "%1 は不明な形式です (exact、c か asm)"},
    {.id = Message::notAnIdentifier,
     .english = "--index %1 is not a C identifier",
     .japanese = "--index %1 は C の識別子ではありません"},
    {.id = Message::notAPercentage,
     .english = "--gzip-min-saving %1 is not a percentage from 0 to 100",
     .japanese = "--gzip-min-saving %1 は 0 から 100 までの百分率ではありません"},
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
    {.id = Message::nameIsNoIdentifier,
     .english = "%1 is not a C identifier",
     .japanese = "%1 は C の識別子ではありません"},
    {.id = Message::backslashInName,
     .english = "%1: a name holding '\\' cannot be stored: '\\' separates the folders of stored paths",
     .japanese = "%1: '\\' を含む名前は格納できません: '\\' は格納されたパスのフォルダーの区切りです"},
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
     .english = "--section %1 is not a section name (letters, digits, '_', '.', '$')",
     .japanese = "--section %1 はセクション名ではありません (英字、数字、'_'、'.'、'$')"},
    {.id = Message::notAnAlignment,
     .english = "--align %1 is not a power of two from 1 to 65536",
     .japanese = "--align %1 は 1 から 65536 までの 2 のべき乗ではありません"},
    {.id = Message::sourceNeedsFiles,
     .english = "--source needs a file name and a header file (-o), not standard output",
     .japanese = "--source にはファイル名と、標準出力ではないヘッダー ファイル (-o) が必要です"},
    {.id = Message::asmNeedsSource,
     .english = "--form asm needs --source FILE, the assembler source to write",
     .japanese = "--form asm には書き出すアセンブラー ソース --source FILE が必要です"},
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
    {.id = Message::notAUrlPrefix,
     .english = "--url-prefix %1 is not a URL path such as /ui",
     .japanese = "--url-prefix %1 は /ui のような URL パスではありません"},
    {.id = Message::notAFallbackFile,
     .english = "--spa-fallback %1 does not name a file",
     .japanese = "--spa-fallback %1 はファイルを指していません"},
    {.id = Message::notACacheRule,
     .english = "--cache-control %1 is not PATTERN=VALUE with a printable VALUE",
     .japanese = "--cache-control %1 は印字できる VALUE の PATTERN=VALUE ではありません"},
    {.id = Message::notASize,
     .english = "%1 %2 is not a size such as 65536, 512K or 2M",
     .japanese = "%1 %2 は 65536、512K、2M のようなサイズではありません"},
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
    {.id = Message::reportCostHeading,
     .english = "flash each choice takes                         stored",
     .japanese = "選択ごとのフラッシュ使用量                       格納"},
    {.id = Message::reportCostAll, .english = "gzip and brotli (this header)", .japanese = "gzip と brotli (このヘッダー)"},
    {.id = Message::reportCostGzip, .english = "gzip only (without --brotli)", .japanese = "gzip のみ (--brotli なし)"},
    {.id = Message::reportCostBrotli,
     .english = "brotli only (gzip where brotli does not pay)",
     .japanese = "brotli のみ (縮まないものは gzip)"},
    {.id = Message::notAJobCount,
     .english = "--jobs %1 is not a number of threads from 1 to %2",
     .japanese = "--jobs %1 は 1 から %2 までのスレッド数ではありません"},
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
static_assert(InOrder() && std::size(kFileErrors) == static_cast<std::size_t>(core::FileErrorCause::brokenPipe) + 1);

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
