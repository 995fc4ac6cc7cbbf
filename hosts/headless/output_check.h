#pragma once
#include <optional>
#include <string>

// Whether the runner can write an output at `path`, asked of the system before the run: it opens
// the path for writing (making the file when there is none, without changing one that is there).
// `reason` is the system's own when it cannot ("No such file or directory", "Permission
// denied", "Is a directory"); `made` says that the check made the file.
struct OutputCheck {
  std::optional<std::string> reason;
  bool made = false;
};
OutputCheck check_output(const std::string& path);
