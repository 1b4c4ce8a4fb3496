/*
 * Compares the indices in the loaded records with the sizes of the tables they point into and
 * turns the result into console warnings. The counting pass fills an IndexReport without printing;
 * the printing pass adds what became of the records. Both need the same parameters, because the
 * grouping switches decide what is counted as well as how the effect is worded.
 */
#include "VEMRO_import_c4d_IndexReport.h"

#include <string>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

template <typename T>
Bool IndexInside(Int32 index, const std::vector<T>& table) {
  // With an empty table no index is inside, and -1 is outside like other negative values; a caller
  // for whom -1 is valid has to test for it first.
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

enum class Effect { None, LeftOut, PolygonsLeftOut, OwnNames };

const char* EffectText(Effect effect, bool one) {
  switch (effect) {
    case Effect::LeftOut: return one ? " and was left out" : " and were left out";
    case Effect::PolygonsLeftOut: return one ? "; its polygons were left out" : "; their polygons were left out";
    case Effect::OwnNames: return one ? " and keeps its own name" : " and keep their own names";
    case Effect::None: break;
  }
  return "";
}

// One line per kind: "Warning: 3 polygons name an element outside the element table and were
// left out".
void PrintIndexLine(size_t count, const char* records, const char* article, const char* table,
                    Effect effect) {
  // A count of 1 gives "Warning: 1 light names an element outside the element table and keeps its
  // own name"; 0 prints nothing.
  if (count == 0) return;
  const bool one = count == 1;
  const std::string line = "Warning: " + std::to_string(count) + " " + records + (one ? "" : "s") +
                           (one ? " names " : " name ") + article + " " + table + " outside the " +
                           table + " table" + EffectText(effect, one);
  ConsolePrint("%s", line.c_str());
}

}  // namespace

IndexReport CountIndicesOutsideTables(cLoader& loader, const cParameters& p) {
  IndexReport r;
  const std::vector<ElementRecord>& elements = loader.Elements();
  for (const PolygonRecord& polygon : loader.Polygons()) {
    if (!IndexInside(polygon.elementIndex, elements)) ++r.polygonElement;
    if (!IndexInside(polygon.shaderIndex, loader.Shaders())) ++r.polygonShader;
  }
  // A grouping level that is off never looks at its index; an element of an instance group is
  // built by its group whatever its story, class or layer.
  for (const ElementRecord& e : elements) {
    // Members of an instance group are counted only while the level is off. With the level on, the
    // line would say that their polygons were left out, which does not hold for them.
    const Bool own = e.instanceGroup == -1;
    if (!IndexInside(e.storyIndex, loader.Stories()) && (own || !p.groupByStory)) ++r.elementStory;
    if (!IndexInside(e.classIndex, loader.Classes()) && (own || !p.groupByClass)) ++r.elementClass;
    if (!IndexInside(e.layerIndex, loader.Layers()) && (own || !p.groupByLayer)) ++r.elementLayer;
  }
  // With light import off no lights are built, so their indices affect nothing.
  if (p.importLights) {
    for (const LightRecord& light : loader.Lights())
      if (light.elementIndex != -1 && !IndexInside(light.elementIndex, elements)) ++r.lightElement;
  }
  return r;
}

void PrintIndexReport(const IndexReport& r, const cParameters& p) {
  const Bool levels = p.groupByStory || p.groupByClass || p.groupByLayer || p.groupByElement;
  PrintIndexLine(r.polygonElement, "polygon", "an", "element", levels ? Effect::LeftOut : Effect::None);
  PrintIndexLine(r.polygonShader, "polygon", "a", "shader", Effect::LeftOut);
  // The effect follows each level's own switch: with grouping by story off, a bad story index is
  // still reported, but without a consequence.
  const auto grouped = [](Bool on) { return on ? Effect::PolygonsLeftOut : Effect::None; };
  PrintIndexLine(r.elementStory, "element", "a", "story", grouped(p.groupByStory));
  PrintIndexLine(r.elementClass, "element", "a", "class", grouped(p.groupByClass));
  PrintIndexLine(r.elementLayer, "element", "a", "layer", grouped(p.groupByLayer));
  PrintIndexLine(r.lightElement, "light", "an", "element", Effect::OwnNames);
}
