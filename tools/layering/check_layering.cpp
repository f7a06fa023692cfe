// Checks the program's includes against app/layers.txt: a module includes only
// modules of lower levels (or itself), no two folders include each other in a
// loop, and every include is rooted at the folder of the layers file, so its
// path names the module. It also holds the folders the layers file names on
// a `no-kind-codes` line to the kinds' contract: they compare or switch on no
// document kind code (they ask the kind's traits or faces), except in the
// folders of a `kind-dispatch` line. Prints every finding and exits 1 when
// there is one.
//
//   zk_layering <source root> <layers file relative to it>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Row {
  int level;
  std::string module;
  fs::path folder;  // relative to the source root
};

struct Include {
  fs::path from;  // relative to the source root
  int line;
  std::string name;
};

struct Layers {
  std::vector<Row> rows;
  // Folders where no kind code is compared, and the folders inside them that
  // dispatch by code.
  std::vector<fs::path> noKindCodes;
  std::vector<fs::path> kindDispatch;
};

Layers readLayers(const fs::path& file) {
  Layers layers;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "no-kind-codes" || first == "kind-dispatch") {
      std::vector<fs::path>& folders = first == "no-kind-codes" ? layers.noKindCodes : layers.kindDispatch;
      for (std::string folder; words >> folder;) folders.push_back(fs::path(folder).lexically_normal());
      continue;
    }
    Row row;
    std::string folder;
    std::istringstream rest(line);
    if (rest >> row.level >> row.module >> folder) {
      row.folder = fs::path(folder).lexically_normal();
      layers.rows.push_back(row);
    }
  }
  return layers;
}

bool isUnder(const fs::path& path, const fs::path& folder) {
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

// The row of the longest folder holding the path.
const Row* rowOf(const std::vector<Row>& rows, const fs::path& path) {
  const Row* best = nullptr;
  for (const Row& row : rows) {
    if (isUnder(path, row.folder) &&
        (best == nullptr || std::distance(row.folder.begin(), row.folder.end()) >
                                std::distance(best->folder.begin(), best->folder.end())))
      best = &row;
  }
  return best;
}

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

bool inTests(const fs::path& p) {
  return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == "tests"; });
}

std::vector<Include> includesOf(const fs::path& root, const fs::path& file) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  std::ifstream in(root / file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (std::regex_search(line, m, quoted)) found.push_back({file, n, m[1]});
  }
  return found;
}

// The file an include names: includes are rooted at the folder of the layers
// file (app/), so the path itself names the module. Empty for a library's or
// the system's header; a name that only works beside the including file is
// reported by the caller.
std::optional<fs::path> resolve(const fs::path& root, const fs::path& includeRoot, const Include& inc) {
  const fs::path rooted = (includeRoot / inc.name).lexically_normal();
  if (fs::is_regular_file(root / rooted)) return rooted;
  return std::nullopt;
}

bool onlyBeside(const fs::path& root, const Include& inc) {
  return fs::is_regular_file(root / (inc.from.parent_path() / inc.name).lexically_normal());
}

// A document kind's code compared, masked or switched on: the window
// table's names (kKindWaveform) and the signal library's (WINDOW_KIND_*).
// The free entry's code is no kind's.
int kindCodeComparisons(const fs::path& root, const fs::path& file) {
  static const std::string code =
      R"((kKind(Waveform|Spectrum|Screen|Setup)|WINDOW_KIND_(WAVEFORM|SPECTRUM|SCREEN|SETUP))\b)";
  static const std::regex compared("(==|!=|[^&]&[^&=])\\s*" + code + "|" + code +
                                   "\\s*(==|!=|&[^&=])|\\bcase\\s+" + code);
  int findings = 0;
  std::ifstream in(root / file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (const auto comment = line.find("//"); comment != std::string::npos) line.erase(comment);
    if (std::regex_search(line, compared)) {
      std::cout << file.string() << ":" << n << ": compares a kind code; ask the kind's traits or faces\n";
      ++findings;
    }
  }
  return findings;
}

bool isUnderAny(const fs::path& path, const std::vector<fs::path>& folders) {
  return std::any_of(folders.begin(), folders.end(), [&](const fs::path& f) { return isUnder(path, f); });
}

// Finds a loop in the folder graph; empty when there is none.
std::vector<fs::path> findLoop(const std::map<fs::path, std::set<fs::path>>& edges) {
  std::map<fs::path, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<fs::path> path;
  std::vector<fs::path> loop;
  std::function<bool(const fs::path&)> visit = [&](const fs::path& node) {
    state[node] = 1;
    path.push_back(node);
    if (const auto it = edges.find(node); it != edges.end()) {
      for (const fs::path& next : it->second) {
        if (state[next] == 1) {
          loop.assign(std::find(path.begin(), path.end(), next), path.end());
          loop.push_back(next);
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& [node, _] : edges) {
    if (state[node] == 0 && visit(node)) return loop;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zk_layering <source root> <layers file>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const Layers layers = readLayers(root / argv[2]);
  const std::vector<Row>& rows = layers.rows;
  const fs::path includeRoot = fs::path(argv[2]).parent_path();
  if (rows.empty()) {
    std::cerr << "no modules in " << (root / argv[2]) << "\n";
    return 2;
  }

  int findings = 0;
  std::map<fs::path, std::set<fs::path>> folderEdges;
  for (const Row& row : rows) {
    if (!fs::is_directory(root / row.folder)) continue;  // a module still to come
    for (const auto& entry : fs::recursive_directory_iterator(root / row.folder)) {
      const fs::path file = entry.path().lexically_relative(root);
      if (!entry.is_regular_file() || !isSource(file) || rowOf(rows, file) != &row) continue;
      if (!inTests(file) && isUnderAny(file, layers.noKindCodes) && !isUnderAny(file, layers.kindDispatch))
        findings += kindCodeComparisons(root, file);
      for (const Include& inc : includesOf(root, file)) {
        const std::optional<fs::path> target = resolve(root, includeRoot, inc);
        if (!target) {
          if (onlyBeside(root, inc)) {
            std::cout << inc.from.string() << ":" << inc.line << ": \"" << inc.name
                      << "\" is not rooted at the modules' folder\n";
            ++findings;
          }
          continue;  // a library's or the system's header
        }
        const Row* to = rowOf(rows, *target);
        if (to == nullptr) continue;  // outside every module
        if (to->module != row.module && to->level >= row.level) {
          std::cout << inc.from.string() << ":" << inc.line << ": " << row.module << " (level " << row.level
                    << ") includes \"" << inc.name << "\" of " << to->module << " (level " << to->level
                    << ") against the direction of app/layers.txt\n";
          ++findings;
        }
        const fs::path fromFolder = file.parent_path();
        const fs::path toFolder = target->parent_path();
        if (to->module == row.module && fromFolder != toFolder && !inTests(file))
          folderEdges[fromFolder].insert(toFolder);
      }
    }
  }

  if (const std::vector<fs::path> loop = findLoop(folderEdges); !loop.empty()) {
    std::cout << "folders include each other in a loop:";
    for (const fs::path& folder : loop) std::cout << " " << folder.string();
    std::cout << "\n";
    ++findings;
  }
  if (findings == 0) std::cout << "includes follow app/layers.txt\n";
  return findings == 0 ? 0 : 1;
}
