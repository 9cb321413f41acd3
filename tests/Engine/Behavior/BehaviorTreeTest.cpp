/*
 * Builds behavior trees from JSON text, ticks them by hand and checks both their answers and the
 * order in which their tasks ran. Leaves that follow a small script write every start, answer and
 * end to a trace that the fixture owns and publishes through a global pointer. A tree goes through
 * parsing into an asset, instantiation for a game object and a start before its ticks count;
 * errors surface as exceptions in the first two steps. The helpers that glue JSON together keep
 * the cases short enough to read as a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Behavior/BehaviorTree.h"
#include "Engine/Behavior/BehaviorTreeAsset.h"
#include "Engine/Behavior/TaskRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"

namespace {

using namespace engine;

// What the scripted leaves did, in order: "+a" started, "a:S" answered, "-a" ended.
std::vector<std::string>* g_trace = nullptr;

// Leaves reach the trace through the global because the registry creates them and could not hand
// them a pointer. Without a fixture alive the line is dropped.
void Trace(std::string line) {
  if (g_trace) g_trace->push_back(std::move(line));
}

// Answers its script one letter per update (F, S, R), the last letter for ever after.
struct Scripted : ActionTask {
  // Needs at least one letter, since the last one is looked up by size minus one.
  std::string script = "S";
  // Not set back in OnStart, so a leaf that is started again goes on where its script stood. That
  // is how "FFS" fails twice and then succeeds over three runs under one decorator.
  std::size_t at = 0;
  void OnStart() override { Trace("+" + label()); }
  TaskStatus OnUpdate() override {
    // The position is held at the last letter: "RS" answers R, S, S, S and so on.
    const char c = script[std::min(at, script.size() - 1)];
    ++at;
    Trace(label() + ":" + c);
    // Every letter other than S and F counts as running.
    return c == 'S' ? TaskStatus::Success : c == 'F' ? TaskStatus::Failure : TaskStatus::Running;
  }
  void OnEnd() override { Trace("-" + label()); }
};

// Writes through a shared field, which is either bound to a variable of the tree or holds a
// constant of its own.
struct WriteFloat : ActionTask {
  SharedFloat out;
  float value = 0;
  TaskStatus OnUpdate() override {
    out.Set(value);
    return TaskStatus::Success;
  }
};

struct ExpectFloat : ConditionalTask {
  SharedFloat in;
  float value = 0;
  // Exact comparison is right here, as the values are only stored and read back, never calculated.
  bool Check() override { return in.Get() == value; }
};

// Drops its binding on reset, as a task that clears its object does.
struct ClearOnReset : ActionTask {
  SharedObject target;
  // Stays on the task object, so a test can tell that the reset reached it and that the object was
  // kept.
  int resets = 0;
  TaskStatus OnUpdate() override { return TaskStatus::Success; }
  void OnReset() override {
    ++resets;
    target.Clear();
  }
};

// Built at the first call and kept until the program ends. Only the scripted kinds are added by
// hand, yet the trees parsed with it use the engine's kinds as well. Each Field call gives the
// JSON key under which a member can be set.
TaskRegistry& TestRegistry() {
  static TaskRegistry registry = [] {
    TaskRegistry r;
    r.Register<Scripted>("Scripted").Field("script", &Scripted::script);
    r.Register<WriteFloat>("WriteFloat").Field("out", &WriteFloat::out).Field("value", &WriteFloat::value);
    r.Register<ExpectFloat>("ExpectFloat").Field("in", &ExpectFloat::in).Field("value", &ExpectFloat::value);
    r.Register<ClearOnReset>("ClearOnReset").Field("target", &ClearOnReset::target);
    return r;
  }();
  return registry;
}

// Every test gets its own runtime, unit and empty trace.
class BehaviorTreeTest : public ::testing::Test {
 public:
  Runtime runtime;
  GameObject* unit = GameObject::Create("unit");
  std::vector<std::string> trace;

  BehaviorTreeTest() { g_trace = &trace; }
  // The trace dies with the fixture, so the global must not go on pointing to it.
  ~BehaviorTreeTest() override { g_trace = nullptr; }

  // Parses, instantiates below the unit and starts. Bad JSON or an unknown object throws on the
  // way, so a tree that comes back is ready to tick.
  std::unique_ptr<BehaviorTree> Make(const std::string& json, const std::string& name = "test.json") {
    auto tree = BehaviorTree::Instantiate(BehaviorTreeAsset::Parse(json, name, TestRegistry()), unit);
    tree->Start();
    return tree;
  }
};

std::string Leaf(const std::string& label, const std::string& script) {
  return R"({"task": "Scripted", "label": ")" + label + R"(", "script": ")" + script + R"("})";
}

// The extra text is pasted in right after the task's name, so it has to begin with its own comma,
// as in , "count": 3.
std::string Node(const std::string& task, const std::vector<std::string>& children, const std::string& extra = "") {
  std::string json = R"({"task": ")" + task + "\"" + extra + R"(, "children": [)";
  for (std::size_t i = 0; i < children.size(); ++i) json += (i ? ", " : "") + children[i];
  return json + "]}";
}

// The same for a task with one child, which is stored under "child" and not as an array.
std::string Decorate(const std::string& task, const std::string& child, const std::string& extra = "") {
  return R"({"task": ")" + task + "\"" + extra + R"(, "child": )" + child + "}";
}

// Goes on ticking after the tree has finished, so three ticks of a tree done at once give "SSS".
std::string Results(BehaviorTree& tree, int ticks) {
  std::string out;
  for (int i = 0; i < ticks; ++i) {
    const TaskStatus s = tree.Tick(0.1);
    out += s == TaskStatus::Success ? 'S' : s == TaskStatus::Failure ? 'F' : 'R';
  }
  return out;
}

TEST_F(BehaviorTreeTest, CompositesAndDecoratorsOverScriptedChildren) {
  // In the parallel case that fails, a answers F on the third tick. The tick ends there: b is not
  // updated a third time and only gets its "-b". In the repeater case over "RSRS", the second tick
  // holds the end of one run and the start of the next, so four answers fit into three ticks and
  // the results read "RRS".
  struct Case {
    const char* name;
    std::string root;
    int ticks;
    std::string results;          // the root's answer per tick
    std::vector<std::string> ran;  // the leaves' trace
  } cases[] = {
      {"sequence all succeed", Node("Sequence", {Leaf("a", "S"), Leaf("b", "S")}), 1, "S",
       {"+a", "a:S", "-a", "+b", "b:S", "-b"}},
      {"sequence stops at a failure", Node("Sequence", {Leaf("a", "S"), Leaf("b", "F"), Leaf("c", "S")}), 1, "F",
       {"+a", "a:S", "-a", "+b", "b:F", "-b"}},
      {"sequence waits on a running child", Node("Sequence", {Leaf("a", "RS"), Leaf("b", "S")}), 2, "RS",
       {"+a", "a:R", "a:S", "-a", "+b", "b:S", "-b"}},
      {"empty sequence", Node("Sequence", {}), 1, "S", {}},
      {"selector stops at a success", Node("Selector", {Leaf("a", "F"), Leaf("b", "S"), Leaf("c", "S")}), 1, "S",
       {"+a", "a:F", "-a", "+b", "b:S", "-b"}},
      {"selector all fail", Node("Selector", {Leaf("a", "F"), Leaf("b", "F")}), 1, "F",
       {"+a", "a:F", "-a", "+b", "b:F", "-b"}},
      {"selector waits then goes on", Node("Selector", {Leaf("a", "RF"), Leaf("b", "S")}), 2, "RS",
       {"+a", "a:R", "a:F", "-a", "+b", "b:S", "-b"}},
      {"parallel succeeds when all did", Node("Parallel", {Leaf("a", "S"), Leaf("b", "RS")}), 2, "RS",
       {"+a", "a:S", "-a", "+b", "b:R", "b:S", "-b"}},
      {"parallel fails at the first failure and aborts the rest",
       Node("Parallel", {Leaf("a", "RRF"), Leaf("b", "R")}), 3, "RRF",
       {"+a", "a:R", "+b", "b:R", "a:R", "b:R", "a:F", "-a", "-b"}},
      {"inverter of success", Decorate("Inverter", Leaf("a", "S")), 1, "F", {"+a", "a:S", "-a"}},
      {"inverter of failure", Decorate("Inverter", Leaf("a", "F")), 1, "S", {"+a", "a:F", "-a"}},
      {"inverter keeps running", Decorate("Inverter", Leaf("a", "RS")), 2, "RF", {"+a", "a:R", "a:S", "-a"}},
      {"return-success of failure", Decorate("ReturnSuccess", Leaf("a", "RF")), 2, "RS",
       {"+a", "a:R", "a:F", "-a"}},
      {"until-success retries in the same tick", Decorate("UntilSuccess", Leaf("a", "FFS")), 1, "S",
       {"+a", "a:F", "-a", "+a", "a:F", "-a", "+a", "a:S", "-a"}},
      {"repeater counts its runs", Decorate("Repeater", Leaf("a", "S"), R"(, "count": 3)"), 1, "S",
       {"+a", "a:S", "-a", "+a", "a:S", "-a", "+a", "a:S", "-a"}},
      {"repeater over a running child", Decorate("Repeater", Leaf("a", "RSRS"), R"(, "count": 2)"), 3, "RRS",
       {"+a", "a:R", "a:S", "-a", "+a", "a:R", "a:S", "-a"}},
      {"repeater ends on failure when told", Decorate("Repeater", Leaf("a", "SF"), R"(, "endOnFailure": true)"), 1,
       "F", {"+a", "a:S", "-a", "+a", "a:F", "-a"}},
      {"repeater ignores failure otherwise",
       Decorate("Repeater", Leaf("a", "F"), R"(, "count": 2, "endOnFailure": false)"), 1, "S",
       {"+a", "a:F", "-a", "+a", "a:F", "-a"}},
      {"random selector tries each once before failing",
       Node("RandomSelector", {Leaf("a", "F"), Leaf("b", "F"), Leaf("c", "F")}), 1, "F", {}},
      {"a finished tree stands", Leaf("a", "S"), 3, "SSS", {"+a", "a:S", "-a"}},
  };
  for (const auto& c : cases) {
    // The trace is shared by all rows, so it is emptied before each tree.
    trace.clear();
    auto tree = Make(R"({"root": )" + c.root + "}");
    EXPECT_EQ(Results(*tree, c.ticks), c.results) << c.name;
    // The order of the children is drawn at random, so only the amount can be checked: three
    // leaves with a start, an answer and an end each make 9 lines.
    if (std::string_view(c.name).starts_with("random")) {
      EXPECT_EQ(trace.size(), 9u) << c.name;
      continue;
    }
    EXPECT_EQ(trace, c.ran) << c.name;
  }
}

TEST_F(BehaviorTreeTest, RandomSelectorDrawsItsOrderFromTheTreeStream) {
  const std::string json =
      R"({"root": )" + Node("RandomSelector", {Leaf("a", "F"), Leaf("b", "F"), Leaf("c", "F"), Leaf("d", "F")}) + "}";
  // Builds a new tree for each of the 12 runs but keeps one stream across them, so the draws move
  // on from run to run. The result lists which leaf came first each time.
  auto firsts = [&](uint64_t seed) {
    Rng stream(seed);
    std::string order;
    for (int run = 0; run < 12; ++run) {
      trace.clear();
      auto tree = Make(json);
      // Has to come before the first tick, when the order is drawn.
      tree->SetRandom(&stream);
      tree->Tick(0.1);
      // The first line is the start of the first leaf, such as "+c"; without the sign its label is
      // left.
      order += trace[0].substr(1);
    }
    return order;
  };
  const std::string one = firsts(7);
  EXPECT_EQ(firsts(7), one) << "the same stream gives the same orders";
  EXPECT_NE(firsts(8), one) << "another stream gives others";
  // The seed is fixed, so this does not depend on luck: the same 12 draws come up at every run.
  for (char leaf : std::string("abcd")) EXPECT_NE(one.find(leaf), std::string::npos) << "each child comes first sometimes";
}

TEST_F(BehaviorTreeTest, AWriteIsSeenByTheNextTaskInTheSameTick) {
  // A sequence stops at its first failure, so a single Success proves all three expectations. The
  // fourth task has a plain 0 in place of a variable, and the last one checks that its 9 did not
  // reach "speed".
  auto tree = Make(R"({
    "variables": {"speed": {"type": "float", "value": 1}},
    "root": {"task": "Sequence", "children": [
      {"task": "ExpectFloat", "in": {"var": "speed"}, "value": 1},
      {"task": "WriteFloat", "out": {"var": "speed"}, "value": 4.5},
      {"task": "ExpectFloat", "in": {"var": "speed"}, "value": 4.5},
      {"task": "WriteFloat", "out": 0, "value": 9},
      {"task": "ExpectFloat", "in": {"var": "speed"}, "value": 4.5}
    ]}})");
  EXPECT_EQ(tree->Tick(0.1), TaskStatus::Success) << "an unbound field writes its own constant only";
  EXPECT_EQ(*tree->variables().Get<float>("speed"), 4.5f);
}

TEST_F(BehaviorTreeTest, WaitsRunOnTreeTime) {
  // Each tick passes 0.25 s times the tree's scale, and the tick that starts the wait adds nothing
  // yet. At scale 0.5 a tick counts 0.125 s, so 1 s takes eight more ticks and ends at the ninth;
  // at scale 2 it ends at the third. A duration of zero or less is over at once, while a scale of
  // zero or less never gets there. These steps are exact in binary, so no rounding can shift the
  // tick.
  struct Case {
    float timeScale;
    float duration;
    int doneAtTick;  // 1-based tick whose answer is Success; 0: not within 40 ticks
  } cases[] = {{1, 1, 5}, {0.5f, 1, 9}, {2, 1, 3}, {1, 0, 1}, {1, -1, 1}, {0, 1, 0}, {-1, 1, 0}};
  for (const auto& c : cases) {
    auto tree = Make(R"({"root": {"task": "Wait", "duration": )" + std::to_string(c.duration) + "}}");
    tree->TimeScale = c.timeScale;
    int done = 0;
    // Leaves the loop at the first success, since a finished tree would repeat its answer; 0
    // remains when none came.
    for (int tick = 1; tick <= 40 && !done; ++tick)
      if (tree->Tick(0.25) == TaskStatus::Success) done = tick;
    EXPECT_EQ(done, c.doneAtTick) << "scale " << c.timeScale << " duration " << c.duration;
  }
}

TEST_F(BehaviorTreeTest, StopEndsEachActiveTaskOnceInnermostFirst) {
  // After one tick a and d are finished while b and c still run, so the tree has both kinds of
  // task when it is stopped.
  auto tree = Make(R"({"root": )" +
                   Node("Parallel", {Node("Sequence", {Leaf("a", "S"), Leaf("b", "R")}), Leaf("c", "R"),
                                     Leaf("d", "S")}) +
                   "}");
  EXPECT_EQ(tree->Tick(0.1), TaskStatus::Running);
  trace.clear();
  tree->Stop();
  EXPECT_EQ(trace, (std::vector<std::string>{"-b", "-c"})) << "finished tasks are not ended again";
  EXPECT_FALSE(tree->root()->IsActive());
  tree->Stop();
  EXPECT_EQ(trace.size(), 2u) << "a second stop ends nothing";
  // The answer stays Running from before the stop; only the unchanged trace shows that no task was
  // updated.
  EXPECT_EQ(tree->Tick(0.1), TaskStatus::Running);
  EXPECT_EQ(trace.size(), 2u) << "a stopped tree does not tick";
  tree->Start();
  tree->Tick(0.1);
  // The two lines written by the stop are still in the trace, so the new start is at index 2.
  EXPECT_EQ(trace[2], "+a") << "started again from the root";
}

TEST_F(BehaviorTreeTest, TheTickBudgetStopsALoopThatNeverWaits) {
  ScopedLogCapture log;
  // Neither loop can end by itself: a repeater without a count goes on for ever, and the other
  // waits for a success that never comes.
  for (const std::string& root : {Decorate("Repeater", Leaf("a", "S")), Decorate("UntilSuccess", Leaf("a", "F"))}) {
    trace.clear();
    // With 50 updates a tick, the decorator takes one and leaves 49 for its child, each of which
    // writes three lines to the trace.
    auto tree = Make(R"({"tickBudget": 50, "root": )" + root + "}");
    EXPECT_EQ(tree->Tick(0.1), TaskStatus::Running) << root;
    EXPECT_TRUE(tree->budgetSpent());
    EXPECT_EQ(trace.size(), 49u * 3) << "the decorator and 49 runs of its child";
    // The budget is full again on the next tick, so another 49 runs follow.
    EXPECT_EQ(tree->Tick(0.1), TaskStatus::Running);
    EXPECT_EQ(trace.size(), 2u * 49 * 3) << "the loop goes on next tick";
  }
  int warnings = 0;
  for (const auto& e : log.entries()) warnings += e.text.find("without waiting") != std::string::npos;
  // Each tree ran out twice, once per tick, so warning every time would make four.
  EXPECT_EQ(warnings, 2) << "one warning per tree";
}

TEST_F(BehaviorTreeTest, LoadRejectsWhatItCannotRun) {
  // The message is a piece that has to appear in the error, not the whole text. Most name the
  // place by its path from the root, with children counted from 0, then the kind of task and the
  // field.
  struct Case {
    std::string json;
    std::string message;
  } cases[] = {
      {"{", "bad.json: invalid JSON"},
      {"[]", "bad.json: a tree is an object"},
      {R"({"variables": {}})", "bad.json: no \"root\""},
      {R"({"root": {"task": "Wait"}, "extra": 1})", "bad.json: unknown key \"extra\""},
      {R"({"root": {"task": "Wiat"}})", "bad.json: root: unknown task \"Wiat\""},
      {R"({"root": {"duration": 1}})", "bad.json: root: no \"task\""},
      {R"({"root": {"task": "Sequence", "children": [{"task": "Wait", "duraton": 1}]}})",
       "bad.json: root.children[0] (Wait): unknown field \"duraton\""},
      {R"({"root": {"task": "Sequence", "children": [{"task": "Wait"}, {"task": "Wait", "duration": "1"}]}})",
       "bad.json: root.children[1] (Wait): field \"duration\": expected a number, got a string"},
      {R"({"root": {"task": "Repeater", "count": 1.5, "child": {"task": "Wait"}}})",
       "bad.json: root (Repeater): field \"count\": "},
      {R"({"root": {"task": "Repeater", "endOnFailure": 1, "child": {"task": "Wait"}}})",
       "field \"endOnFailure\": expected a bool, got an integer"},
      {R"({"root": {"task": "Wait", "duration": {"var": "t"}}})", "root (Wait): field \"duration\": no variable \"t\""},
      {R"({"variables": {"t": {"type": "vector"}}, "root": {"task": "Wait", "duration": {"var": "t"}}})",
       "field \"duration\" (float) cannot bind variable \"t\" (vector)"},
      {R"({"variables": {"n": {"type": "int"}}, "root": {"task": "Repeater", "count": {"var": "n"}, "child": {"task": "Wait"}}})",
       "root (Repeater): field \"count\" is not shared"},
      {R"({"root": {"task": "Wait", "duration": {"var": "t", "x": 1}}})", "a binding is {\"var\": name}"},
      {R"({"root": {"task": "Sequence"}})", "root (Sequence): no \"children\""},
      {R"({"root": {"task": "Inverter", "children": []}})", "root (Inverter): only a composite has \"children\""},
      {R"({"root": {"task": "Inverter"}})", "root (Inverter): no \"child\""},
      {R"({"root": {"task": "Wait", "child": {"task": "Wait"}}})", "root (Wait): only a decorator has a \"child\""},
      {R"({"root": {"task": "Inverter", "child": 3}})", "root.child: expected a task"},
      {R"({"root": {"task": "Wait", "label": 2}})", "root (Wait): the label is not a string"},
      {R"({"variables": {"p": {"type": "point"}}, "root": {"task": "Wait"}})", "variable \"p\": unknown type \"point\""},
      {R"({"variables": {"p": {"type": "vector", "value": [1]}}, "root": {"task": "Wait"}})",
       "variable \"p\": expected an array of 2 or 3 numbers"},
      {R"({"variables": {"p": {"type": "bool", "default": true}}, "root": {"task": "Wait"}})",
       "variable \"p\": unknown key \"default\""},
      {R"({"variables": {"g": {"type": "objectList", "value": ["a", 2]}}, "root": {"task": "Wait"}})",
       "variable \"g\": [1]: expected a string"},
      {R"({"tickBudget": 0, "root": {"task": "Wait"}})", "bad.json: tickBudget: "},
  };
  for (const auto& c : cases) {
    try {
      BehaviorTreeAsset::Parse(c.json, "bad.json", TestRegistry());
      // Records a failure without leaving the loop, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const BehaviorTreeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Checked for every row, since several of the pieces above leave out the file's name.
      EXPECT_TRUE(std::string(e.what()).starts_with("bad.json")) << e.what();
    }
  }
}

TEST_F(BehaviorTreeTest, ObjectsAreChildPathsBelowTheUnit) {
  GameObject* gun = GameObject::Create("Gun", unit);
  GameObject* muzzle = GameObject::Create("Muzzle", gun);
  // "." means the unit itself, other paths go down through the names of children, and an object
  // variable without a value refers to nothing. A task's field can hold such a path directly too.
  auto tree = Make(R"({
    "variables": {"self": {"type": "object", "value": "."}, "guns": {"type": "objectList", "value": ["Gun", "Gun/Muzzle"]},
                  "none": {"type": "object"}},
    "root": {"task": "ClearOnReset", "target": "Gun/Muzzle"}})");
  EXPECT_EQ(tree->variables().Get<ObjectRef>("self")->get(), unit);
  const ObjectList& guns = *tree->variables().Get<ObjectList>("guns");
  // Stops here on a wrong size, as the lines below index into the list.
  ASSERT_EQ(guns.size(), 2u);
  EXPECT_EQ(guns[0].get(), gun);
  EXPECT_EQ(guns[1].get(), muzzle);
  EXPECT_EQ(tree->variables().Get<ObjectRef>("none")->get(), nullptr);
  EXPECT_EQ(static_cast<ClearOnReset*>(tree->root())->target.object(), muzzle);

  // Parsing succeeds, because paths can only be looked up once there is a unit; the error comes
  // from instantiating.
  const auto asset = BehaviorTreeAsset::Parse(R"({"root": {"task": "ClearOnReset", "target": "Gun/Barrel"}})",
                                              "trees/boss.json", TestRegistry());
  try {
    BehaviorTree::Instantiate(asset, unit);
    ADD_FAILURE() << "a missing object was accepted";
  } catch (const BehaviorTreeError& e) {
    // Compares the whole message: the file, the task, the field, the path and the unit's name all
    // have to be in it.
    EXPECT_EQ(std::string(e.what()),
              "trees/boss.json: root (ClearOnReset): field \"target\": no object \"Gun/Barrel\" below \"unit\"");
  }
}

TEST_F(BehaviorTreeTest, ResetRestoresTheDataAfterTheTasksReset) {
  GameObject* gun = GameObject::Create("Gun", unit);
  auto tree = Make(R"({
    "variables": {"aim": {"type": "object", "value": "Gun"}, "speed": {"type": "float", "value": 2}},
    "root": {"task": "Sequence", "children": [
      {"task": "ClearOnReset", "target": {"var": "aim"}},
      {"task": "WriteFloat", "out": {"var": "speed"}, "value": 7}]}})");
  // Taken before the reset and used after it, so the tasks must be kept and not built anew.
  auto& task = static_cast<ClearOnReset&>(static_cast<CompositeTask*>(tree->root())->child(0));
  // One tick runs both tasks and moves "speed" from 2 to 7, so there is something to restore.
  tree->Tick(0.1);
  EXPECT_EQ(*tree->variables().Get<float>("speed"), 7.f);
  // The task clears its target in OnReset. That the binding is there afterwards shows the order:
  // first the tasks reset, then the data is applied again. The other way round, the target would
  // stay empty.
  tree->Reset();
  EXPECT_EQ(task.resets, 1);
  EXPECT_TRUE(task.target.IsBound()) << "the binding of the data is back";
  EXPECT_EQ(task.target.object(), gun);
  EXPECT_EQ(*tree->variables().Get<float>("speed"), 2.f) << "variables start again from their values";
  EXPECT_FALSE(tree->IsRunning()) << "a reset tree stands until started";
}

TEST_F(BehaviorTreeTest, TheEngineKindsAreInTheDefaultRegistry) {
  // Asks the default registry, which is separate from the one the other tests parse with.
  for (const char* kind : {"Sequence", "Selector", "Parallel", "RandomSelector", "Inverter", "Repeater",
                           "ReturnSuccess", "UntilSuccess", "Wait"})
    EXPECT_TRUE(TaskRegistry::Default().Contains(kind)) << kind;
}

}  // namespace
