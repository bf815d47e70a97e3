#pragma once
// Texts the core reports besides the file-error messages. The window's string
// table takes these same texts for their ids, so each lives in one place.

namespace core::messages {

inline constexpr const char kUntitledFile[] = "無題のファイル";                              // 61446
inline constexpr const char kFailedToOpenDocument[] = "ドキュメントを開くことに失敗しました。";  // 61697
inline constexpr const char kFailedToSaveDocument[] = "ドキュメントの保存に失敗しました。";      // 61698
inline constexpr const char kUnexpectedFileFormat[] = "予期しないファイル形式です。";            // 61728

// After a save whose names hold characters that code page 932 lacks; %1 is
// the list of those names, one a line.
inline constexpr const char kNamesWithoutCp932Form[]
    = "次の名前にはコード ページ 932 にない文字があるため、Windows 版の Orvane では別の名前として読まれます。\n%1";

// A chosen file whose name holds '\\' (only names on Linux can), which the
// stored path would read back as a folder's; %1 is the file.
inline constexpr const char kNameHoldsBackslash[]
    = "%1: '\\' を含む名前は格納できません: '\\' は格納されたパスのフォルダーの区切りです";

}  // namespace core::messages
