/*
 * Checks the Windows side of the platform layer against the running system: what the profile and
 * the shell registration leave under HKEY_CURRENT_USER, how paths are made full, and what a file
 * drop hands to a frame's handler. The registry tests act through the platform code and then look
 * with KeyExists and Value, which call the registry API directly, so an error shared by the
 * platform's own reads and writes still shows. The ShellTypes fixture deletes its keys after each
 * test, while the profile test is left clean by the very Remove calls it checks.
 */
#include "platform/frame_window.h"
#include "platform/full_path.h"
#include "platform/profile.h"
#include "platform/shell_registration.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keys of their own for each run, so that nothing of a real installation
// is read or touched.
std::string Unique(const std::string& stem)
{
    // Two test programs running at once have different process ids and so never share a key.
    // Within one run the same stem gives the same name again, so tests that share a stem depend on
    // the clean-up between them.
    return stem + std::to_string(GetCurrentProcessId());
}

bool KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    // Every failure counts as absent, a refused access as well as a missing key.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A null `name` reads the key's default value. The result is empty when the key or value is
// missing, which differs from a value that holds an empty string.
std::optional<std::wstring> Value(const std::wstring& path, const wchar_t* name = nullptr)
{
    wchar_t value[1024] = {};
    // The size is in bytes, not characters. A longer text or a value of another type makes the
    // call fail and so also reads as nothing.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

// Creates the missing keys along `path` too. The ASSERT leaves only this helper; the calling test
// goes on after a failure.
void SetValue(const std::wstring& path, const std::wstring& value, const wchar_t* name = nullptr)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ counts bytes and includes the closing null: "Other.Type" has 10
    // characters, so 11 * 2 = 22 bytes are written.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

TEST(RegistryProfile, KeepsValuesUnderTheApplicationsKeyAndRemovesOnlyWhatIsItsOwn)
{
    const std::string organization = Unique("Orvane test ");
    const std::wstring root = L"Software\\" + platform::Wide(organization);
    platform::Profile profile(organization, "Orvane");
    platform::Profile other(organization, "Other");

    EXPECT_EQ(profile.GetString("Recent File List", "File1", "none"), "none");
    // Reading makes the section's key, as the framework's profile does.
    EXPECT_TRUE(KeyExists(root + L"\\Orvane\\Recent File List"));
    EXPECT_TRUE(profile.WriteString("Recent File List", "File1", "C:/プロジェクト/setting.orvd"));
    EXPECT_TRUE(profile.WriteInt("Settings", "PreviewPages", 3));
    EXPECT_EQ(profile.GetString("Recent File List", "File1", ""), "C:/プロジェクト/setting.orvd");
    // Read past the profile, the value must be true UTF-16 with its forward slashes unchanged.
    EXPECT_EQ(Value(root + L"\\Orvane\\Recent File List", L"File1"), L"C:/プロジェクト/setting.orvd");
    EXPECT_EQ(profile.GetInt("Settings", "PreviewPages", 0), 3);
    EXPECT_EQ(profile.GetInt("Settings", "Missing", 7), 7);
    EXPECT_TRUE(profile.RemoveSection("Settings"));
    EXPECT_FALSE(KeyExists(root + L"\\Orvane\\Settings"));

    // Another application under the same key keeps the key alive.
    EXPECT_TRUE(other.WriteString("S", "E", "v"));
    profile.Remove();
    EXPECT_FALSE(KeyExists(root + L"\\Orvane"));
    EXPECT_TRUE(KeyExists(root + L"\\Other"));
    // This was the last application under the organization's key, so its removal has to take that
    // key along.
    other.Remove();
    EXPECT_FALSE(KeyExists(root));
}

// Gives each test a made-up file type and the two class keys it belongs under: `id` for the type,
// `ext` for the extension. GoogleTest builds a new fixture for each test and destroys it even
// after a failed assertion, so the keys go in either case.
class ShellTypes : public ::testing::Test {
protected:
    ShellTypes()
    {
        type.typeId = Unique("OrvaneTest.Document");
        type.typeName = type.typeId;
        type.extension = "." + Unique("orvdtest");
        type.executable = "C:/Program Files/Orvane/orvane.exe";
        id = L"Software\\Classes\\" + platform::Wide(type.typeId);
        ext = L"Software\\Classes\\" + platform::Wide(type.extension);
    }
    ~ShellTypes() override
    {
        // RegDeleteKeyW refuses a key that still has subkeys, so the tree is emptied first.
        // Results are ignored because a test that unregistered its type has nothing left here.
        RegDeleteTreeW(HKEY_CURRENT_USER, id.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, id.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, ext.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, ext.c_str());
    }

    platform::ShellFileType type;
    std::wstring id;
    std::wstring ext;
};

TEST_F(ShellTypes, RegisterWritesTheTypeItsCommandsAndTheExtensionForTheUser)
{
    platform::RegisterShellFileTypes(type);
    // The type names its program with forward slashes; the registry must hold backslashes, and
    // quotes so that the space in "Program Files" does not split the command.
    const std::wstring exe = L"\"C:\\Program Files\\Orvane\\orvane.exe\"";
    EXPECT_EQ(Value(id), platform::Wide(type.typeName));
    EXPECT_EQ(Value(id + L"\\DefaultIcon"), exe + L",0");
    EXPECT_EQ(Value(id + L"\\shell\\open\\command"), exe + L" \"%1\"");
    EXPECT_EQ(Value(id + L"\\shell\\print\\command"), exe + L" /p \"%1\"");
    EXPECT_EQ(Value(id + L"\\shell\\printto\\command"), exe + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
    EXPECT_EQ(Value(ext), platform::Wide(type.typeId));
    // An empty string, not std::nullopt: the value has to exist although it holds no text.
    EXPECT_EQ(Value(ext + L"\\ShellNew", L"NullFile"), L"");

    platform::UnregisterShellFileTypes(type);
    EXPECT_FALSE(KeyExists(id));
    EXPECT_FALSE(KeyExists(ext));
}

TEST_F(ShellTypes, AnExtensionOfAnotherTypeAndAnotherCopysRegistrationStay)
{
    // The extension belongs to another type before the registration starts, so only the type's own
    // key may be added.
    SetValue(ext, L"Other.Type");
    platform::RegisterShellFileTypes(type);
    EXPECT_EQ(Value(ext), L"Other.Type");
    EXPECT_TRUE(KeyExists(id));

    // Differs from `type` only in the program's path. Unregistering it must leave the keys alone,
    // since their commands name the other program.
    platform::ShellFileType otherCopy = type;
    otherCopy.executable = "D:/elsewhere/orvane.exe";
    platform::UnregisterShellFileTypes(otherCopy);
    EXPECT_TRUE(KeyExists(id));
    platform::UnregisterShellFileTypes(type);
    EXPECT_FALSE(KeyExists(id));
    EXPECT_EQ(Value(ext), L"Other.Type");
}

TEST_F(ShellTypes, UnregisterLeavesWhatOthersAddedToTheExtension)
{
    platform::RegisterShellFileTypes(type);
    // Here "Other.Type" is the name of the value and its data is empty.
    SetValue(ext + L"\\OpenWithProgids", L"", L"Other.Type");
    platform::UnregisterShellFileTypes(type);
    EXPECT_FALSE(KeyExists(id));
    EXPECT_TRUE(KeyExists(ext + L"\\OpenWithProgids"));
    // The key survives for the other program's entry, but its default value, which named the type
    // now removed, must be gone.
    EXPECT_EQ(Value(ext), std::nullopt);
}

TEST(FullPathOnWindows, DrivesAndBothSeparators)
{
    struct Case {
        const char* path;
        const char* full;
    };
    // A trailing separator stays, doubled ones become one, and the drive letter keeps its case. In
    // the last case ".." cancels "a" while the server and share stay as the root.
    const Case cases[] = {
        {.path = "C:\\a\\..\\b.orvd", .full = "C:/b.orvd"},
        {.path = "C:/a/./b/", .full = "C:/a/b/"},
        {.path = "C:\\", .full = "C:/"},
        {.path = "c:/x\\\\y", .full = "c:/x/y"},
        {.path = "\\\\server\\share\\a\\..\\b", .full = "//server/share/b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FullPath(c.path), std::optional<std::string>(c.full)) << c.path;
    // The result depends on the current folder, so only its end and its separators can be checked.
    const auto relative = platform::FullPath("a\\b.orvd");
    ASSERT_TRUE(relative);
    EXPECT_TRUE(relative->ends_with("/a/b.orvd")) << *relative;
    EXPECT_EQ(relative->find('\\'), std::string::npos) << *relative;
    EXPECT_EQ(platform::DisplayTitle("C:/a/setting.orvd"), "setting.orvd");
}

// Files dropped from Explorer come as a DROPFILES block of wide names with
// backslashes; the frame's handler gets them as the program names files.
TEST(FrameOnWindows, FilesDroppedFromExplorerReachTheHandlerAsTheProgramNamesThem)
{
    platform::CFrameWnd frame;
    std::vector<std::string> dropped;
    frame.OnDropFiles([&](const std::vector<std::string>& files) { dropped = files; });
    HWND hwnd = frame.GetSafeHwnd()->Handle();
    EXPECT_NE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    std::wstring names = L"Z:\\tmp\\設定.orvd";
    // Appended apart, because a literal with a null inside would be cut there when added as a C
    // string.
    names += L'\0';
    names += L"C:\\a b\\c.orvd";
    // The first null ends the second name, the other ends the list.
    names += std::wstring(2, L'\0');
    const std::size_t bytes = names.size() * sizeof(wchar_t);
    // GHND gives a movable block filled with zeros, so the header fields not set below are zero.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    ASSERT_NE(block, nullptr);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    // The offset in bytes from the block's start to the names, the same place as `header + 1`
    // below.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, names.data(), bytes);
    GlobalUnlock(block);
    // The frame takes the block and frees it, as the system's drop does.
    SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    // SendMessageW returns only after the window procedure has finished, so no message loop is
    // needed before this check.
    EXPECT_EQ(dropped, (std::vector<std::string>{"Z:/tmp/設定.orvd", "C:/a b/c.orvd"}));
}

}  // namespace
