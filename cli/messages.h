#pragma once
// Everything orvane-convert says, in English and in Japanese. The locale picks
// one language for the whole run, so a message never mixes the two.

#include "core/files/file_error.h"
#include "core/settings/document_error.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

enum class Language { english, japanese };

// The language that the locale variables ask for, by POSIX precedence: the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
// Japanese for a Japanese locale ("ja", "ja_JP", "ja_JP.UTF-8", "ja@..."),
// English for anything else and when none is set. A null pointer is unset.
Language LanguageFor(const char* lcAll, const char* lcMessages, const char* lang);

// The process's language, from its environment when first asked.
Language CurrentLanguage();

// One row each in the catalog.
enum class Message {
    tryHelp,
    usage,
    usageTail,
    unknownOption,
    ambiguousOption,
    takesNoValue,
    needsValue,
    givenTwice,
    needsOption,
    unknownForm,
    notAPercentage,
    depFileOnStandardOutput,
    listTakesOneProject,
    oneProjectAtMost,
    headerIsProject,
    headerIsSource,
    depFileIsProject,
    depFileIsHeader,
    depFileIsSource,
    notEnoughMemory,
    isAFolder,
    notARegularFile,
    highBytes,
    emptySource,
    notCIdentifier,
    flawFolderSeparator,
    flawDot,
    flawDash,
    flawSpace,
    flawLeadingDigit,
    flawOtherByte,
    identifierOf,
    indexName,
    indexCompanion,
    nameIsTaken,
    nameIsGuard,
    nameIsMacro,
    guardIsMacro,
    nameIsKeyword,
    nameIsReserved,
    nameIsPredefined,
    nameIsLibrary,
    guardOf,
    includeNameFlaw,
    trigraphStart,
    nameIsNoIdentifier,
    backslashInName,
    rootFolder,
    outsideBase,
    unexpectedFileFormat,
    failedToOpenProject,
    notASectionName,
    notAnAlignment,
    sourceNeedsFiles,
    asmNeedsSource,
    dataFileIsProject,
    dataFileIsHeader,
    dataFileIsDepFile,
    dataFileIsSource,
    noCp932Form,
    notAFallbackFile,
    notACacheRule,
    notASize,
    fallbackMissing,
    overBudget,
    reportHeading,
    reportTotal,
    folderInTheWay,
    sourceGivenTwice,
    unreachableUrl,
    urlPrefixNoSlash,
    urlPrefixUnprintable,
    urlPrefixQuery,
    reportCostHeading,
    reportCostAll,
    reportCostGzip,
    reportCostBrotli,
    notAJobCount,
    cacheNotWritten,
    progress,
};

// The text of `message` in `language`, with %1, %2 ... replaced by `args` in
// order. A missing argument is left as its placeholder.
std::string Text(Language language, Message message, std::initializer_list<std::string_view> args = {});

// The same in the process's language.
std::string Text(Message message, std::initializer_list<std::string_view> args = {});

// A file error in `language`. The Japanese is the core's text, the one the
// window shows; the English names the file first, as command-line tools do.
std::string FileErrorText(Language language, const core::FileError& error);
std::string FileErrorText(const core::FileError& error);

// Why the project `path` could not be loaded, in the process's language.
std::string LoadErrorText(const core::DocumentError& error, const std::string& path);

}  // namespace cli
