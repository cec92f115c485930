// The program without its resource file (missing, or not a resource file):
// it says which file and where it looked, and exits with a failure status
// rather than pretending all went well.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program with the given data folder and no window system.
ProgramRun RunProgram(const std::string &dataFolder, const std::string &userFolder)
{
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY NELVORA_DATA_DIR='" + dataFolder +
                            "' NELVORA_USER_DIR='" + userFolder + "' timeout 60 '" NELVORA_BINARY_DIR "/nelvora' 2>&1";
    ProgramRun r;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    r.status = pclose(p);
    return r;
}

}  // namespace

TEST(MissingResources, ProgramNamesTheFileAndFails)
{
    char tmpl[] = "/tmp/nelvora_noresources_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string data = std::string(tmpl) + "/data", user = std::string(tmpl) + "/user";
    ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
    for (const char *damage : {"missing", "not a resource file"}) {
        SCOPED_TRACE(damage);
        if (std::string(damage) != "missing") std::ofstream(data + "/Nelvora.RSR") << std::string(3000, 'x');
        const ProgramRun r = RunProgram(data, user);
        ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
        EXPECT_NE(WEXITSTATUS(r.status), 0) << r.output;
        EXPECT_NE(r.output.find("Nelvora.RSR is missing or damaged"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Looked for: " + data + "/Nelvora.RSR"), std::string::npos) << r.output;
    }
    EXPECT_EQ(access((user + "/Nelvora.INI").c_str(), F_OK), -1) << "nothing written";
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
}
