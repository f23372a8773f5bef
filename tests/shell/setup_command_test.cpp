// The set-up step of the README's two commands (scripts/setup.sh) run by an ordinary
// user whose machine lacks a package: without sudo it names what is missing and the
// command root runs, and fails before anything else; with sudo it installs through it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ordinary_user.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScript = fs::path(QV_TEST_DATA) / ".." / ".." / "scripts" / "setup.sh";
// A package no machine has: it is always missing.
const std::string kAbsent = "qv-test-absent-package";

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the script in a clone of its own, in a folder the ordinary user may read,
// run as that user with PATH holding only the commands it needs (and sudo when asked).
class SetupCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (test_support::folderForOrdinaryUser() / "qv-setup-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    home_ = tmpl;
    fs::permissions(home_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                               fs::perms::group_read | fs::perms::group_exec);
    fs::create_directories(home_ / "clone" / "scripts");
    fs::create_directories(home_ / "bin");
    ASSERT_TRUE(fs::copy_file(kScript, home_ / "clone" / "scripts" / "setup.sh"));
    for (const char* tool : {"bash", "dirname", "dpkg-query", "grep", "id", "cat"}) {
      const fs::path found = which(tool);
      ASSERT_FALSE(found.empty()) << tool << " not found";
      fs::create_symlink(found, home_ / "bin" / tool);
    }
    // The log of sudo's calls is the user's to write.
    std::ofstream(home_ / "sudo.log").close();
    fs::permissions(home_ / "sudo.log", fs::perms::all);
  }

  void TearDown() override {
    std::error_code ec;
    fs::remove_all(home_, ec);
  }

  static fs::path which(const std::string& tool) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) {
      const fs::path p = fs::path(dir) / tool;
      if (::access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
  }

  // A sudo that writes its arguments to sudo.log and succeeds.
  void addSudo() {
    const fs::path sudo = home_ / "bin" / "sudo";
    std::ofstream(sudo) << "#!/bin/sh\necho \"$*\" >> '" << (home_ / "sudo.log").string() << "'\nexit 0\n";
    fs::permissions(sudo, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }

  // Runs the script with --no-build as the ordinary user; its exit code (-1 when it
  // could not be run), its output in *out.
  int run(std::string* out) {
    const std::string log = (home_ / "out.log").string();
    std::vector<std::string> words = {(home_ / "bin" / "bash").string(),
                                      (home_ / "clone" / "scripts" / "setup.sh").string(), "--no-build"};
    if (geteuid() == 0)
      words.insert(words.begin(), {"setpriv", "--reuid=" + std::to_string(test_support::kOrdinaryUid),
                                   "--regid=" + std::to_string(test_support::kOrdinaryGid), "--clear-groups", "--"});
    std::vector<std::string> env = {"PATH=" + (home_ / "bin").string(), "HOME=" + home_.string(),
                                    "QV_EXTRA_PACKAGES=" + kAbsent, "LANG=C"};
    std::vector<char*> argv, envp;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const std::string program = words[0] == "setpriv" ? which("setpriv").string() : words[0];
    const int r = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    *out = contents(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path home_;
};

TEST_F(SetupCommand, WithoutSudoItNamesTheMissingPackagesAndRootsCommand) {
  std::string out;
  ASSERT_EQ(run(&out), 1) << out;
  // One line: the packages the script found missing, then the command that installs them.
  ASSERT_EQ(out.find('\n'), out.size() - 1) << out;
  const std::string before = "setup: packages missing: ";
  ASSERT_EQ(out.rfind(before, 0), 0u) << out;
  const std::size_t end = out.find(';');
  ASSERT_NE(end, std::string::npos) << out;
  const std::string missing = out.substr(before.size(), end - before.size());
  EXPECT_EQ(missing.substr(missing.size() - kAbsent.size()), kAbsent) << out;
  EXPECT_EQ(out, before + missing + "; sudo is not installed, so install them as root with: apt-get install " +
                     missing + "\n");
  EXPECT_EQ(out.find("installing"), std::string::npos) << out;
  EXPECT_EQ(out.find("command not found"), std::string::npos) << out;
}

TEST_F(SetupCommand, WithSudoItInstallsThroughIt) {
  addSudo();
  std::string out;
  ASSERT_EQ(run(&out), 0) << out;
  EXPECT_EQ(out.rfind("setup: installing ", 0), 0u) << out;
  EXPECT_NE(out.find(kAbsent + "\n"), std::string::npos) << out;
  const std::string calls = contents(home_ / "sudo.log");
  EXPECT_EQ(calls.rfind("apt-get update -qq\napt-get install -y -qq --no-install-recommends ", 0), 0u) << calls;
  EXPECT_NE(calls.find(kAbsent + "\n"), std::string::npos) << calls;
}

}  // namespace
