#pragma once
// Texts the core reports besides the file-error messages. The window's string
// table takes these same texts for their ids, so each lives in one place.

namespace core::messages {

inline constexpr const char kUntitledFile[] = "無題のファイル";                              // 61446
inline constexpr const char kFailedToOpenDocument[] = "ドキュメントを開くことに失敗しました。";  // 61697
inline constexpr const char kFailedToSaveDocument[] = "ドキュメントの保存に失敗しました。";      // 61698
inline constexpr const char kUnexpectedFileFormat[] = "予期しないファイル形式です。";            // 61728

}  // namespace core::messages
