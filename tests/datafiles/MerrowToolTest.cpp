/*
 * Runs the built merrow-tool through the shell and checks its standard output, standard error and
 * exit code for each command. tool() reads standard output from the pipe and sends standard error
 * to a fixed file under MERROW_TEST_TMP, which is read once the process has ended. The cases show
 * the exit codes: 0 for a result, even a lookup that finds nothing, 1 when a file cannot be
 * loaded, and 2 for unknown commands or wrong arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "TestUtil.h"

namespace {

struct ToolRun {
    std::string out, err;  // standard output and standard error
    int code;
};

// Runs the built inspector with arguments (already quoted for the shell).
ToolRun tool(const std::string& arguments) {
    const std::string errFile = std::string(MERROW_TEST_TMP) + "/merrow-tool-stderr.txt";
    const std::string command =
        std::string("'") + MERROW_GAME_DIR + "/merrow-tool' " + arguments + " 2>'" + errFile + "'";
    // The code stays -1 when popen fails; a process that did not exit normally is also given -1
    // below.
    ToolRun run{"", "", -1};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    // pclose waits for the tool and returns its wait status, which WIFEXITED and WEXITSTATUS turn
    // into the exit code.
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errFile);
    return run;
}

TEST(MerrowTool, CommandsOutputsAndExitCodes) {
    const std::string dir = scratchDir();
    writeFile(dir + "/pies.dat",
              "pies {\n\timie = \"Reks\"\n\tlista = \"a\", \"b\"\n\tszybkosc = 0.9\n\twiek = 3\n}\n");
    writeFile(dir + "/zle.dat", "pies {\n");
    writeFile(dir + "/t.txt", "jeden\ndwa\ntrzy\n");
    const std::string cfg = "'" + dir + "/pies.dat'";
    const std::string txt = "'" + dir + "/t.txt'";
    const std::string missing = dir + "/brak.dat";

    // Results go to standard output, diagnostics (the log's problem lines) to standard error.
    struct Case {
        std::string arguments;
        std::string out;
        int code;
        std::string err = "";
    };
    const Case cases[] = {
        {"cfg " + cfg + " pies::imie", "Reks\n", 0},
        {"cfg " + cfg + " PIES::LISTA 1", "b\n", 0},
        {"cfgf " + cfg + " pies::szybkosc", "0.899999976\n", 0},
        {"cfgf " + cfg + " pies::wiek", "3.00000000\n", 0},
        {"cfg " + cfg + " pies::brak", "\n", 0,
         "Napotkano problem : Nie znaleziono wartosci : pies::brak [0] w " + dir + "/pies.dat\n"},
        {"cfg-dump " + cfg,
         "MAINGROUP {\n\tpies {\n\t\timie = \"Reks\"\n\t\tlista = \"a\", \"b\"\n\t\tszybkosc = 0.9\n\t\twiek "
         "= "
         "3\n\t}\n}\n",
         0},
        {"txt " + txt + " 2", "dwa\n", 0},
        {"txt " + txt + " 0", "(BEYOND TEXT ARRAY LENGTH!)\n", 0},
        {"txt-count " + txt, "3\n", 0},
        {"cfg '" + missing + "' a", "", 1, "Napotkano problem : Nie znaleziono pliku : " + missing + "\n"},
        {"cfg-dump '" + dir + "/zle.dat'", "", 1,
         "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 0\n"},
        {"txt '" + missing + "' 1", "", 1},
        {"txt-count '" + missing + "'", "", 1},
        {"", "", 2},
        {"nieznane", "", 2},
        {"cfg " + cfg, "", 2},
        {"cfg " + cfg + " a x", "", 2},
        {"txt " + txt + " -1", "", 2},
        {"help", "", 0},
    };
    for (const auto& c : cases) {
        const ToolRun run = tool(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments;
        // The help text is only required to mention "cfg-dump FILE"; its exit code is still
        // checked.
        if (c.arguments != "help") {
            EXPECT_EQ(run.out, c.out) << c.arguments;
            // A successful run must print exactly the expected standard error, which is empty
            // unless given. A failing run's standard error is checked only when a message is
            // given.
            if (c.code == 0) EXPECT_EQ(run.err, c.err) << c.arguments;
            if (!c.err.empty()) EXPECT_EQ(run.err, c.err) << c.arguments;
        } else
            EXPECT_NE(run.out.find("cfg-dump FILE"), std::string::npos);
    }
}

}  // namespace
