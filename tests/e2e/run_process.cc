#include "run_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvane::testing {
std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const ProcessOptions& options) {
  // The streams are captured beside the directory, not in it.
  const std::string out_path = directory + ".stdout";
  const std::string err_path = directory + ".stderr";
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe failed");
  std::signal(SIGPIPE, SIG_IGN);
  close(output[0]);  // whatever goes to this pipe has no reader

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(input[0], 0);
    dup2(options.broken_stdout ? output[1] : out, 1);
    dup2(err, 2);
    close(input[0]);
    close(input[1]);
    close(output[1]);
    // The test runner ignores SIGPIPE; the program must cope on its own.
    std::signal(SIGPIPE, SIG_DFL);
    if (options.file_size_limit) {
      const rlimit limit{*options.file_size_limit, *options.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  // The texts are small: a pipe holds them whole.
  if (!options.stdin_text.empty()) {
    [[maybe_unused]] ssize_t written =
        write(input[1], options.stdin_text.data(), options.stdin_text.size());
  }
  close(input[1]);

  int status = 0;
  waitpid(child, &status, 0);
  ProcessResult result{};
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status)
                                       : 128 + WTERMSIG(status);
  result.out = read_whole_file(out_path);
  result.err = read_whole_file(err_path);
  unlink(out_path.c_str());
  unlink(err_path.c_str());
  return result;
}

}  // namespace tolvane::testing
