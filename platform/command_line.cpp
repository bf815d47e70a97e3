#include "platform/command_line.h"

#include "core/ascii.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace platform {

namespace {

using Command = CCommandLineInfo::ShellCommand;

struct FlagRule {
    std::string_view name;
    bool withCase;
    std::optional<Command> command;  // none: the flag leaves the command as it is
    bool perUser = false;
    bool embedding = false;
    bool automation = false;
};

// The print verbs and "dde" come from the desktop's own command lines and
// keep their case; the registration flags are typed by people and do not.
const FlagRule kFlags[] = {
    {"pt", true, CCommandLineInfo::FilePrintTo},
    {"p", true, CCommandLineInfo::FilePrint},
    {"Register", false, CCommandLineInfo::AppRegister},
    {"Regserver", false, CCommandLineInfo::AppRegister},
    {"RegisterPerUser", false, CCommandLineInfo::AppRegister, true},
    {"RegserverPerUser", false, CCommandLineInfo::AppRegister, true},
    {"Unregister", false, CCommandLineInfo::AppUnregister},
    {"Unregserver", false, CCommandLineInfo::AppUnregister},
    {"UnregisterPerUser", false, CCommandLineInfo::AppUnregister, true},
    {"UnregserverPerUser", false, CCommandLineInfo::AppUnregister, true},
    {"dde", true, CCommandLineInfo::FileDDE},
    {"Embedding", false, std::nullopt, false, true},
    {"Automation", false, std::nullopt, false, false, true},
};

const FlagRule* FindFlag(std::string_view name)
{
    for (const FlagRule& rule : kFlags) {
        if (rule.withCase ? name == rule.name : core::EqualsAsciiNoCase(name, rule.name))
            return &rule;
    }
    return nullptr;
}

}  // namespace

void CCommandLineInfo::ParseParam(const std::string& param, bool flag, bool last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const std::string& param)
{
    const FlagRule* rule = FindFlag(param);
    if (rule == nullptr)
        return;
    if (rule->command)
        m_nShellCommand = *rule->command;
    m_bRegisterPerUser = m_bRegisterPerUser || rule->perUser;
    m_bRunEmbedded = m_bRunEmbedded || rule->embedding;
    m_bRunAutomated = m_bRunAutomated || rule->automation;
}

void CCommandLineInfo::ParseParamNotFlag(const std::string& param)
{
    if (m_strFileName.empty())
        m_strFileName = param;
    else if (m_nShellCommand != FilePrintTo)
        return;
    else if (m_strPrinterName.empty())
        m_strPrinterName = param;
    else if (m_strDriverName.empty())
        m_strDriverName = param;
    else if (m_strPortName.empty())
        m_strPortName = param;
}

void CCommandLineInfo::ParseLast(bool last)
{
    if (last && m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}

void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An absolute path begins with '/' as well, so '/' makes a flag only
        // when a known flag's name follows; '-' always makes a flag.
        const bool flag =
            !arg.empty() && (arg[0] == '-' || (arg[0] == '/' && FindFlag(std::string_view(arg).substr(1)) != nullptr));
        info.ParseParam(flag ? arg.substr(1) : arg, flag, i + 1 == args.size());
    }
}

}  // namespace platform
