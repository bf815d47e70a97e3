#pragma once
// The program's command line: what the user or the desktop asked the program
// to do at start-up. Arguments arrive already split by the system, so only
// the flag rules and the order of the other arguments matter here.

#include <string>
#include <vector>

namespace platform {

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,        // no file named: a new document
        FileOpen,       // a file named: open it
        FilePrint,      // "/p": open, print, end
        FilePrintTo,    // "/pt": open, print on the named printer, end
        FileDDE,        // "/dde": the desktop sends its requests later
        AppRegister,    // "/Register" and its spellings: register, end
        AppUnregister,  // "/Unregister" and its spellings: remove the profile, end
    };

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    bool m_bRunEmbedded = false;   // "/Embedding"
    bool m_bRunAutomated = false;  // "/Automation"
    bool m_bRegisterPerUser = false;

    // Takes one argument. `flag` tells that it began with '/' or '-', which
    // `param` no longer holds; `last` that no argument follows.
    void ParseParam(const std::string& param, bool flag, bool last);

private:
    void ParseParamFlag(const std::string& param);
    void ParseParamNotFlag(const std::string& param);
    void ParseLast(bool last);
};

// Feeds every argument after the program's name to `info`, in order. An
// argument beginning with '-' is a flag, and so is one beginning with '/'
// when a known flag's name follows (otherwise it is an absolute path).
// Unknown flags are ignored. The first other argument is the file name; for
// "/pt" the next three are printer, driver and port; the rest are ignored.
// A command still FileNew after the last argument becomes FileOpen when a
// file name was given.
void ParseCommandLine(const std::vector<std::string>& args, CCommandLineInfo& info);

}  // namespace platform
