#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "TestUtil.h"

namespace {

struct ToolRun {
    std::string out;
    int code;
};

// Runs the built inspector with arguments (already quoted for the shell).
ToolRun tool(const std::string& arguments) {
    const std::string command =
        std::string("'") + MERROW_GAME_DIR + "/merrow-tool' " + arguments + " 2>/dev/null";
    ToolRun run{"", -1};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    struct Case {
        std::string arguments;
        std::string out;
        int code;
    };
    const Case cases[] = {
        {"cfg " + cfg + " pies::imie", "Reks\n", 0},
        {"cfg " + cfg + " PIES::LISTA 1", "b\n", 0},
        {"cfgf " + cfg + " pies::szybkosc", "0.899999976\n", 0},
        {"cfgf " + cfg + " pies::wiek", "3.00000000\n", 0},
        {"cfg " + cfg + " pies::brak",
         "Napotkano problem : Nie znaleziono wartosci : pies::brak [0] w " + dir + "/pies.dat\n\n", 0},
        {"cfg-dump " + cfg,
         "MAINGROUP {\n\tpies {\n\t\timie = \"Reks\"\n\t\tlista = \"a\", \"b\"\n\t\tszybkosc = 0.9\n\t\twiek "
         "= "
         "3\n\t}\n}\n",
         0},
        {"txt " + txt + " 2", "dwa\n", 0},
        {"txt " + txt + " 0", "(BEYOND TEXT ARRAY LENGTH!)\n", 0},
        {"txt-count " + txt, "3\n", 0},
        {"cfg '" + missing + "' a", "Napotkano problem : Nie znaleziono pliku : " + missing + "\n", 1},
        {"cfg-dump '" + dir + "/zle.dat'",
         "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 0\n", 1},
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
        if (c.arguments != "help")
            EXPECT_EQ(run.out, c.out) << c.arguments;
        else
            EXPECT_NE(run.out.find("cfg-dump FILE"), std::string::npos);
    }
}

}  // namespace
