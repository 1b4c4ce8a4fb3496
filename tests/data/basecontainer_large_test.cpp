// Containers of many entries (materials hold hundreds) answer as small ones do: the first entry
// of an id, the order of insertion, removals and insertions in between, copies; also when memory
// runs short while they grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_containerbrowser.h"
#include "c4d_memory.h"
#include "memory_testing.h"
#include "sweep_points.h"

using namespace scenedoc;

namespace {

// What a container holds, kept as a plain list of (id, value) in order.
using Model = std::vector<std::pair<Int32, Int32>>;

Model Contents(const BaseContainer& bc) {
  Model out;
  ContainerBrowser browser(&bc);
  Int32 id = 0;
  GeData* value = nullptr;
  while (browser.GetNext(&id, &value)) out.emplace_back(id, value->GetInt32());
  return out;
}

// Every id answers with its first entry in the model; absent ids with the caller's default.
void ExpectLookups(const BaseContainer& bc, const Model& model, Int32 maxId) {
  for (Int32 id = -1; id <= maxId; ++id) {
    auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == id; });
    const Int32 expected = it == model.end() ? -99 : it->second;
    ASSERT_EQ(bc.GetInt32(id, -99), expected) << "id " << id;
    ASSERT_EQ(bc.FindIndex(id), it == model.end() ? -1 : Int32(it - model.begin())) << "id " << id;
  }
}

TEST(BaseContainerLarge, MixedOperationsAnswerLikeAnOrderedList) {
  constexpr Int32 kMaxId = 400;
  std::mt19937 random(7);
  BaseContainer bc;
  Model model;
  Int32 value = 0;
  for (Int32 step = 0; step < 6000; ++step) {
    const Int32 id = Int32(random() % kMaxId);
    switch (random() % 10) {
      case 0: case 1: case 2: case 3: {  // replace the first entry of the id, or append
        bc.SetInt32(id, ++value);
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == id; });
        if (it != model.end()) it->second = value;
        else model.emplace_back(id, value);
        break;
      }
      case 4: case 5:  // a second entry of an id that may be there already
        bc.InsertData(id, GeData(++value));
        model.emplace_back(id, value);
        break;
      case 6: {  // the first entry of the id goes; a later one of the same id takes over
        auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == id; });
        EXPECT_EQ(bc.RemoveData(id), it != model.end());
        if (it != model.end()) model.erase(it);
        break;
      }
      case 7: {
        if (model.empty()) break;
        const Int32 index = Int32(random() % model.size());
        EXPECT_TRUE(bc.RemoveIndex(index));
        model.erase(model.begin() + index);
        break;
      }
      case 8: {  // possibly in front of an earlier entry of the same id
        const Int32 index = model.empty() ? -1 : Int32(random() % (model.size() + 1)) - 1;
        bc.InsertDataAfter(id, GeData(++value), index < 0 ? nullptr : bc.GetIndexData(index));
        model.insert(model.begin() + (index + 1), {id, value});
        break;
      }
      case 9:
        if (random() % 32 == 0) {  // now and then a copy takes over, or everything goes
          if (random() % 2) {
            BaseContainer copy(bc);
            bc = BaseContainer();
            bc = copy;
          } else {
            bc.FlushAll();
            model.clear();
          }
        }
        break;
    }
    if (step % 97 == 0) {
      ASSERT_EQ(Contents(bc), model) << "step " << step;
      ExpectLookups(bc, model, kMaxId);
    }
  }
  ASSERT_EQ(Contents(bc), model);
  ExpectLookups(bc, model, kMaxId);
  const BaseContainer copy(bc);
  EXPECT_EQ(Contents(copy), model);
  ExpectLookups(copy, model, kMaxId);
  EXPECT_TRUE(copy == bc);
}

// Whichever allocation fails while a container grows, what it holds is found.
TEST(BaseContainerLarge, LookupsHoldWhenMemoryRunsShortWhileGrowing) {
  const auto fill = [](BaseContainer& bc, Model& model) {
    for (Int32 id = 0; id < 300; ++id) {
      if (bc.InsertData(id * 7, GeData(id))) model.emplace_back(id * 7, id);
    }
  };
  // Where the undisturbed growth allocates: every third allocation (every one with
  // VEMRO_EVERY_POINT=1) and the first of each site fail.
  vemrotest::sites::Start();
  SetMemoryAllocationObserver(vemrotest::sites::Note);
  {
    BaseContainer bc;
    Model model;
    fill(bc, model);
  }
  SetMemoryAllocationObserver(nullptr);
  const std::vector<int> sites = vemrotest::sites::Finish();
  std::vector<long> points;
  for (long n = 1; n < 400; n += vemrotest::EveryPointAsked() ? 1 : 3) points.push_back(n);
  vemrotest::AddFirstOfEachSite(points, sites, 1, static_cast<long>(sites.size()));
  for (const long n : points) {
    BaseContainer bc;
    Model model;
    SetMemoryFailureCountdown(n);
    fill(bc, model);
    SetMemoryFailureCountdown(0);
    ASSERT_EQ(Contents(bc), model) << n;
    for (const auto& [id, v] : model) ASSERT_EQ(bc.GetInt32(id, -1), v) << n;
    EXPECT_EQ(bc.GetInt32(5, -1), -1);
  }
}

}  // namespace
