// The cleaner and sorter commands as a person runs them: a saved document loaded into vemro-host,
// objects selected, the command run and the tree printed.
#include <algorithm>

#include "c4d_docsave.h"
#include "plugin_tree_fixture.h"

namespace plugintest {
namespace {

using host::BaseObject;

// The tests run the tool commands in a separate vemro-host process. Each builds a tree in the
// fixture's document; RunHost saves it to a file, has the runner load it, perform the actions and
// print the tree, and returns the exit status and output lines. The document in the test process
// stays unsorted and uncleaned, so results are read from the output.
class ToolRunnerTest : public TreeTest {
 protected:
  RunResult RunHost(const std::string& actions) {
    const std::string file = home_ + "/scene.c4d";
    EXPECT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(file))));
    return RunHostLines("--home '" + home_ +
                          "/host' --plugin '" VEMRO_PLUGIN_DIR "' --load '" + file + "' " + actions +
                          " --tree");
  }
  static bool Has(const RunResult& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
  }
  // The printed tree, names only.
  static std::vector<std::string> Names(const RunResult& r) {
    std::vector<std::string> names;
    bool inTree = false;
    // Lines before the heading are skipped. The indentation is kept, so it shows the nesting, and
    // each line is cut at the first " (", which a name must therefore not contain.
    for (const std::string& line : r.lines) {
      if (line == "Object tree:") inTree = true;
      else if (inTree) names.push_back(line.substr(0, line.find(" (")));
    }
    return names;
  }
};

TEST_F(ToolRunnerTest, CleanerCommandOnTheSelectedObject) {
  BaseObject* holder = Add(nullptr, kNull, "holder");
  // Removing inner leaves outer empty too, hence the count of 2.
  Add(Add(holder, kNull, "outer"), kNull, "inner");
  Add(holder, kPolygon, "empty");
  Add(holder, kPolygon, "full", 3, 1);
  Add(nullptr, kNull, "other");
  const RunResult r = RunHost("--select holder --command " + std::to_string(vemro::ID_CLEANER));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r, "Removed empty Null Objects:   2"));
  EXPECT_EQ(Names(r), (std::vector<std::string>{"  \"holder\"", "    \"full\"", "  \"other\""}));
}

TEST_F(ToolRunnerTest, SorterCommandOnTheSelectedObject) {
  BaseObject* p = Add(nullptr, kNull, "p");
  Add(p, kNull, "b");
  Add(p, kNull, "a");
  BaseObject* q = Add(nullptr, kNull, "q");
  Add(q, kNull, "d");
  Add(q, kNull, "c");
  const RunResult r = RunHost("--select p --command " + std::to_string(vemro::ID_SORTER));
  EXPECT_EQ(r.status, 0);
  // The children of q keep their order because q was not selected.
  EXPECT_EQ(Names(r), (std::vector<std::string>{"  \"p\"", "    \"a\"", "    \"b\"", "  \"q\"",
                                                "    \"d\"", "    \"c\""}));
}

}  // namespace
}  // namespace plugintest
