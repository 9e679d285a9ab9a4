#include "platform/host_shell.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal_display.h"
#include "platform/terminal_session.h"
#include "platform/text_screen.h"

namespace gridly {

std::string shellPath(const char* shellVariable) {
  if (shellVariable != nullptr && shellVariable[0] != '\0') return shellVariable;
  return "/bin/sh";
}

int runInteractive(const std::string& path, int keysFd) {
  // As system() does: the keys that interrupt or stop are the shell's business while it
  // runs, not ours.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {
  }, oldQuit{}, oldStop{};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  sigaction(SIGTSTP, &ignore, &oldStop);

  const pid_t child = fork();
  if (child == 0) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (keysFd != STDIN_FILENO && dup2(keysFd, STDIN_FILENO) < 0) _exit(127);
    const char* argv[] = {path.c_str(), nullptr};
    execv(path.c_str(), const_cast<char* const*>(argv));
    if (path != "/bin/sh") {
      const char* fallback[] = {"/bin/sh", nullptr};
      execv("/bin/sh", const_cast<char* const*>(fallback));
    }
    _exit(127);
  }
  int result = -1;
  if (child > 0) {
    int status = 0;
    pid_t done;
    do {
      done = waitpid(child, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done == child) result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  sigaction(SIGTSTP, &oldStop, nullptr);
  return result;
}

void HostShell::run() {
  screen_.present();
  session_.suspend();
  const int keys = session_.keysFd();
  runInteractive(shellPath(std::getenv("SHELL")), keys);
  // A shell with job control may have left the terminal to another process group.
  if (isatty(keys) && tcgetpgrp(keys) != getpgrp()) {
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(keys, getpgrp());
    signal(SIGTTOU, SIG_DFL);
  }
  session_.resume();
  display_.invalidate();
}

}  // namespace gridly
