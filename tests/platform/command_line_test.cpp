/*
 * Runs lists of arguments through platform::ParseCommandLine and compares every recorded field
 * with an expected row. Each row of the table at the end becomes a test of its own with a fresh
 * CCommandLineInfo, so no row depends on another. The lists hold no program name: the first
 * element is already a real argument.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CCommandLineInfo;

// One row: the arguments, then the expected result. Rows are filled by position, so the order of
// the fields matters. A row may stop after fileName; what it omits is still checked, as empty or
// false. To reach embedded, a row has to spell out four strings and perUser first.
struct CommandLineCase {
    std::vector<std::string> args;
    CCommandLineInfo::ShellCommand command;
    std::string fileName;
    std::string printer = {};
    std::string driver = {};
    std::string port = {};
    bool perUser = false;
    bool embedded = false;
    bool automated = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLineCase; otherwise a failing row would be printed as raw bytes. The brackets tell no
// argument, "args:", from one empty argument, "args: []".
void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << "args:";
    for (const auto& a : c.args)
        *os << " [" << a << "]";
}

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, RecordsCommandAndArguments)
{
    const CommandLineCase& c = GetParam();
    CCommandLineInfo info;
    platform::ParseCommandLine(c.args, info);
    // The command and the file name are recorded separately: "/p" alone gives FilePrint with an
    // empty name, and "-UNREGSERVER a.orvd" keeps AppUnregister together with the name.
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.fileName);
    EXPECT_EQ(info.m_strPrinterName, c.printer);
    EXPECT_EQ(info.m_strDriverName, c.driver);
    EXPECT_EQ(info.m_strPortName, c.port);
    EXPECT_EQ(info.m_bRegisterPerUser, c.perUser);
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
    EXPECT_EQ(info.m_bRunAutomated, c.automated);
}

using C = CCommandLineInfo;

// The first argument that is not a flag is the file name, and it turns FileNew into FileOpen only
// if no flag chose a command. After "/pt" the next three fill printer, driver and port, and "more"
// is dropped; after "-p" the word "printer" is dropped too.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineTable,
    ::testing::Values(
        CommandLineCase{{}, C::FileNew, ""},
        CommandLineCase{{"a.orvd"}, C::FileOpen, "a.orvd"},
        CommandLineCase{{"a.orvd", "b.orvd", "c"}, C::FileOpen, "a.orvd"},
        // An absolute path is a file name, not a flag.
        CommandLineCase{{"/home/u/a.orvd"}, C::FileOpen, "/home/u/a.orvd"},
        CommandLineCase{{"/p", "a.orvd"}, C::FilePrint, "a.orvd"},
        CommandLineCase{{"-p", "a.orvd", "printer"}, C::FilePrint, "a.orvd"},
        CommandLineCase{{"a.orvd", "/p"}, C::FilePrint, "a.orvd"},
        CommandLineCase{{"/p"}, C::FilePrint, ""},
        CommandLineCase{{"/pt", "a.orvd", "prn", "drv", "port", "more"}, C::FilePrintTo, "a.orvd", "prn", "drv",
                        "port"},
        CommandLineCase{{"/pt", "a.orvd", "prn"}, C::FilePrintTo, "a.orvd", "prn"},
        // "p", "pt" and "dde" keep their case: "-P" is an unknown flag, and
        // "/P" is not a flag at all but the file "/P".
        CommandLineCase{{"-P", "a.orvd"}, C::FileOpen, "a.orvd"},
        CommandLineCase{{"/P", "a.orvd"}, C::FileOpen, "/P"},
        CommandLineCase{{"-PT", "a.orvd"}, C::FileOpen, "a.orvd"},
        CommandLineCase{{"/dde"}, C::FileDDE, ""},
        CommandLineCase{{"-DDE"}, C::FileNew, ""},
        CommandLineCase{{"/Register"}, C::AppRegister, ""},
        CommandLineCase{{"/REGSERVER"}, C::AppRegister, ""},
        CommandLineCase{{"-registerperuser"}, C::AppRegister, "", "", "", "", true},
        CommandLineCase{{"/RegServerPerUser"}, C::AppRegister, "", "", "", "", true},
        CommandLineCase{{"/unregister"}, C::AppUnregister, ""},
        CommandLineCase{{"-UNREGSERVER", "a.orvd"}, C::AppUnregister, "a.orvd"},
        CommandLineCase{{"/UnregisterPerUser"}, C::AppUnregister, "", "", "", "", true},
        CommandLineCase{{"/unregserverperuser"}, C::AppUnregister, "", "", "", "", true},
        CommandLineCase{{"/Embedding"}, C::FileNew, "", "", "", "", false, true},
        CommandLineCase{{"-automation", "a.orvd"}, C::FileOpen, "a.orvd", "", "", "", false, false, true},
        CommandLineCase{{"/Unregister", "-embedding"}, C::AppUnregister, "", "", "", "", false, true},
        CommandLineCase{{"-x", "--help", "a.orvd"}, C::FileOpen, "a.orvd"},
        CommandLineCase{{"-"}, C::FileNew, ""},
        CommandLineCase{{""}, C::FileNew, ""}));

}  // namespace
