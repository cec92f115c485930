#include "host/paths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
struct EnvScope {
    std::string name;
    bool had;
    std::string old;
    EnvScope(const char *n, const char *value) : name(n)
    {
        const char *o = std::getenv(n);
        had = o != nullptr;
        old = o ? o : "";
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~EnvScope()
    {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

std::string TempFolder()
{
    char tmpl[] = "/tmp/nelvora_paths_XXXXXX";
    return mkdtemp(tmpl);
}

bool IsFolder(const std::string &p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(HostPaths, JoinUsesOneSlash)
{
    EXPECT_EQ(HostJoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(HostJoinPath("/a", "/b"), "/a/b");
    EXPECT_EQ(HostJoinPath("", "b"), "b");
    EXPECT_EQ(HostJoinPath("/a", ""), "/a");
}

TEST(HostPaths, DataFolderFromEnvironmentOrBesideTheProgram)
{
    {
        EnvScope e("NELVORA_DATA_DIR", "/opt/nelvora/data/");
        EXPECT_EQ(HostDataDir(), "/opt/nelvora/data");
    }
    {
        EnvScope e("NELVORA_DATA_DIR", nullptr);
        EXPECT_EQ(HostDataDir(), HostExecutableDir() + "/data");
        EXPECT_EQ(HostExecutableDir()[0], '/');
    }
}

TEST(HostPaths, UserFolderFollowsOverrideThenXdgThenHomeAndIsCreated)
{
    std::string tmp = TempFolder();
    {
        EnvScope u("NELVORA_USER_DIR", (tmp + "/override/deep").c_str());
        EXPECT_EQ(HostUserDir(false), tmp + "/override/deep");
        EXPECT_FALSE(IsFolder(tmp + "/override/deep"));
        EXPECT_EQ(HostUserDir(), tmp + "/override/deep");
        EXPECT_TRUE(IsFolder(tmp + "/override/deep"));
    }
    {
        EnvScope u("NELVORA_USER_DIR", nullptr);
        EnvScope x("XDG_CONFIG_HOME", (tmp + "/xdg").c_str());
        EXPECT_EQ(HostUserDir(), tmp + "/xdg/nelvora");
        EXPECT_TRUE(IsFolder(tmp + "/xdg/nelvora"));
    }
    {
        EnvScope u("NELVORA_USER_DIR", nullptr);
        EnvScope x("XDG_CONFIG_HOME", "relative/ignored");
        EnvScope h("HOME", (tmp + "/home").c_str());
        EXPECT_EQ(HostUserDir(false), tmp + "/home/.config/nelvora");
    }
    {
        // A folder that cannot be made is reported as none.
        EnvScope u("NELVORA_USER_DIR", "/proc/nelvora-cannot-exist");
        EXPECT_EQ(HostUserDir(), "");
    }
    std::system(("rm -rf " + tmp).c_str());
}
