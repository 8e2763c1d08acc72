/*
 * Runs a program as a child process with its standard streams redirected, and returns its exit
 * code and output. start_process forks and returns at once with the pid and the capture paths, so
 * a caller can watch the output while the child runs. wait_for must follow exactly once: it reaps
 * the child, reads the captures and deletes them. run_process does both in turn.
 */
#include "run_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tolvane::testing {
RunningProcess start_process(const std::string& program,
                             const std::vector<std::string>& arguments,
                             const std::string& directory,
                             const ProcessOptions& options) {
  // The streams are captured beside the directory, not in it.
  const std::string out_path = directory + options.capture_name + ".stdout";
  // With directory /tmp/x and capture_name ".holder" this is /tmp/x.holder.stderr, so a helper and
  // the run it accompanies keep separate captures.
  const std::string err_path = directory + options.capture_name + ".stderr";
  std::vector<std::string> command;
  if (const char* launcher = std::getenv("TOLVANE_E2E_LAUNCHER");
      launcher != nullptr && *launcher != '\0' && !options.without_launcher) {
    command.push_back(launcher);
  }
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe failed");
  // A child that exits without reading its input would otherwise kill the test runner at the write
  // below. The setting outlasts this call.
  std::signal(SIGPIPE, SIG_IGN);
  close(output[0]);  // whatever goes to this pipe has no reader

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = options.full_stdout ? open("/dev/full", O_WRONLY)
                                        : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stream buffers that fork copied from the test runner.
    if (out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(input[0], 0);
    dup2(options.broken_stdout ? output[1] : out, 1);
    dup2(err, 2);
    close(input[0]);
    close(input[1]);
    close(output[1]);
    // The test runner ignores SIGPIPE; the program must cope on its own.
    std::signal(SIGPIPE, SIG_DFL);
    // Soft and hard limit are equal, so an unprivileged program cannot raise it. It also covers
    // the captured streams when they are files.
    if (options.file_size_limit) {
      const rlimit limit{*options.file_size_limit, *options.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  // The texts are small: a pipe holds them whole.
  if (!options.stdin_text.empty()) {
    [[maybe_unused]] ssize_t written =
        write(input[1], options.stdin_text.data(), options.stdin_text.size());
  }
  // The child sees end of input here, at once if stdin_text is empty.
  close(input[1]);
  return RunningProcess{child, out_path, err_path};
}

ProcessResult wait_for(const RunningProcess& process) {
  int status = 0;
  waitpid(process.pid, &status, 0);
  ProcessResult result{};
  // A child killed by SIGKILL (9) reports 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status)
                                       : 128 + WTERMSIG(status);
  std::error_code missing;
  // With full_stdout the capture file was never created.
  result.out = std::filesystem::exists(process.out_path, missing) ? read_whole_file(process.out_path)
                                                                   : "";
  result.err = read_whole_file(process.err_path);
  unlink(process.out_path.c_str());
  unlink(process.err_path.c_str());
  return result;
}

ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const ProcessOptions& options) {
  return wait_for(start_process(program, arguments, directory, options));
}

}  // namespace tolvane::testing
