/*
 * Holds the program's texts in one map from id to UTF-8 string and gives the platform a lookup
 * into it. The map is built on first use and does not change afterwards. It stores bare pointers,
 * so each text must live as long as the program, as string literals do. Being ordered by id, the
 * map also gives the Windows resource script its strings in ascending order.
 */
#include "res/string_table.h"

#include "core/files/file_error.h"
#include "core/settings/messages.h"
#include "platform/strings.h"
#include "res/resource.h"

#include <map>

namespace res {

namespace {

// Fixed entries come first, then loops fill two runs of consecutive ids. Neither the initializer
// nor emplace replaces an existing key, so for a repeated id the first text wins. In the last loop
// IDS_FILE_ERROR_FIRST + n takes the text of the cause with value n, so the ids and
// core::FileErrorCause must keep the same order.
std::map<int, const char*> BuildTable()
{
    // In a command's text the part before the line feed is the prompt and the part after it the
    // tip. The IDR_MAINFRAME text has seven fields told apart by position, so the line feed that
    // closes the empty second one must stay.
    std::map<int, const char*> table{
        {IDP_OLE_INIT_FAILED, "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
        {IDR_MAINFRAME,
         "Orvane\n\nOrvane\nOrvane Files (*.orvd)\n.orvd\nOrvane.Document\nOrvane.Document"},
        {AFX_IDS_APP_TITLE, "Orvane"},
        {AFX_IDS_IDLEMESSAGE, "レディ"},
        {ID_FILE_NEW, "新規にファイルを作成\n新規ファイル"},
        {ID_FILE_OPEN, "既存のファイルを開く\n開く"},
        {ID_FILE_CLOSE, "作業中のファイルを閉じる\n閉じる"},
        {ID_FILE_SAVE, "作業中のファイルを上書きして保存\n保存"},
        {ID_FILE_SAVE_AS, "作業中のファイルを新しい名前で保存\n名前をつけて保存"},
        {ID_EDIT_CLEAR, "選択範囲を消去\n消去"},
        {ID_EDIT_CLEAR_ALL, "すべて消去\nすべて消去"},
        // The Copy button's tip reads "保存" (save); that is how it is worded.
        {ID_EDIT_COPY, "選択範囲をコピーしてクリップボードに保存\n保存"},
        {ID_EDIT_CUT, "選択範囲を切り取ってクリップボードに保存\n切り取り"},
        {ID_EDIT_FIND, "指定した文字列の検索\n検索"},
        {ID_EDIT_PASTE, "クリップボードの内容を貼り付け\n貼り付け"},
        {ID_EDIT_REPEAT, "直前に行った動作を繰り返す\n繰り返し"},
        {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換\n置換"},
        {ID_EDIT_SELECT_ALL, "ファイル内のすべてを選択\nすべて選択"},
        {ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
        {ID_EDIT_REDO, "取り消した操作をやり直す\nやり直す"},
        {ID_WINDOW_SPLIT, "作業中のウィンドウを分割\n分割"},
        {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
        // A backslash, not a line feed, before "終了": the whole text is the
        // prompt and Exit has no tip.
        {ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\\終了"},
        {ID_NEXT_PANE, "次のウィンドウに切り替える\n次のペイン"},
        {ID_PREV_PANE, "前のウィンドウに切り替える\n前のペイン"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {ID_VIEW_TOOLBAR, "ツール バーの 表示/非表示\nツール バーの表示切り替え"},
        {ID_VIEW_STATUS_BAR, "ステータス バーの 表示/非表示\nステータス バーの表示切り替え"},
        {AFX_IDS_SCSIZE, "ウィンドウのサイズを変更"},
        {AFX_IDS_SCMOVE, "ウィンドウの位置を変更"},
        {AFX_IDS_SCMINIMIZE, "ウィンドウを最小化する"},
        {AFX_IDS_SCMAXIMIZE, "ウィンドウを最大化する"},
        {AFX_IDS_SCNEXTWINDOW, "次のウィンドウに切り替える"},
        {AFX_IDS_SCPREVWINDOW, "前のウィンドウに切り替える"},
        {AFX_IDS_SCCLOSE, "作業中のウィンドウを閉じ、変更したファイルの保存を指示"},
        {AFX_IDS_SCRESTORE, "ウィンドウを通常のサイズに戻す"},
        {AFX_IDS_SCTASKLIST, "タスク一覧をアクティブにする"},
        {IDS_OPEN_TITLE, "開く"},
        {IDS_SAVE_AS_TITLE, "名前を付けて保存"},
        {IDS_ALL_FILES_FILTER, "すべてのファイル (*.*)"},
        {IDS_UNTITLED, "無題"},
        {IDS_FAILED_TO_OPEN_DOC, core::messages::kFailedToOpenDocument},
        {IDS_FAILED_TO_SAVE_DOC, core::messages::kFailedToSaveDocument},
        {IDS_ASK_TO_SAVE, "%1 への変更を保存しますか?"},
        {IDS_FAILED_TO_CREATE_DOC, "空のドキュメントの作成に失敗しました。"},
        {IDS_UNREGISTER_DONE,
         "システム レジストリ エントリは削除されています。また、INI ファイルがある場合は、INI ファイルも削除されました。"},
    };
    // Both ends are included, so the last recent-file id gets a prompt too; none of these has a
    // tip.
    for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        table.emplace(id, "指定のファイルを開く");
    // The file messages are the core's, so that the window and the command
    // line say the same.
    for (int id = IDS_FILE_ERROR_FIRST; id <= IDS_FILE_ERROR_LAST; ++id)
        table.emplace(id, core::FileErrorTemplate(static_cast<core::FileErrorCause>(id - IDS_FILE_ERROR_FIRST)));
    return table;
}

}  // namespace

const std::map<int, const char*>& StringTable()
{
    // A function-local static, so the table is ready even for a caller that runs during static
    // initialization.
    static const std::map<int, const char*> table = BuildTable();
    return table;
}

const char* FindString(int id)
{
    const auto it = StringTable().find(id);
    return it != StringTable().end() ? it->second : nullptr;
}

void RegisterStringTable()
{
    platform::SetStringTable(&FindString);
}

}  // namespace res
