/*
 * Makes up a scene in memory from a few options, with geometry, materials, lights and cameras that
 * refer to one another by index. Build fills the catalogue first, then lays out storeys of boxes,
 * a facade with a roof, or one level grid cut into elements, and ends with lamps, cameras and the
 * bounding box. It all goes into one SceneFile, where a new entry's index is the size of its list
 * just before the push, so reordering steps changes the numbers. Polygons, texture coordinates and
 * normals are appended together, one set per quad.
 */
#include "vemro_sample_building.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vemro_test {

namespace {

// Small deterministic generator: the same options always give the same bytes.
class Random {
 public:
  // Zero is replaced by 1, because shifts and exclusive ors of zero give zero again and the
  // sequence would never leave it.
  explicit Random(std::uint32_t seed) : _state(seed ? seed : 1) {}
  std::uint32_t Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
  }
  // Picks one of 10000 even steps and never reaches hi: Range(0.0, 0.2) runs from 0.0 to 0.19998.
  double Range(double lo, double hi) { return lo + (hi - lo) * (Next() % 10000) / 10000.0; }

 private:
  std::uint32_t _state;
};

// The values are positions in the lists Catalogue fills, so an entry must be added or moved in
// both places. A class's position is not its type: DOOR is 3 here and has type 6.
enum Shader { CONCRETE, BRICK, GLASS, WOOD, PLASTER, SHADER_COUNT };
enum Class { WALL, SLAB, WINDOW, DOOR, LAMP, ZONE, CLASS_COUNT };
enum Layer { STRUCTURE, OPENINGS, LIGHTING, ROOF };  // the roof layer only in the grid kind

// A tiny 2x2 24-bit BMP: a real image a texture loader can open.
Bytes BrickImage() {
  Bytes b = {'B', 'M'};
  // The whole size: 54 bytes of headers, which is also the offset where the pixels start, and 16
  // bytes of pixels.
  PutInt32(b, 70);
  PutInt32(b, 0);
  PutInt32(b, 54);
  PutInt32(b, 40);
  PutInt32(b, 2);
  PutInt32(b, 2);
  b.insert(b.end(), {1, 0, 24, 0});
  PutInt32(b, 0);
  PutInt32(b, 16);
  PutInt32(b, 2835);
  PutInt32(b, 2835);
  PutInt32(b, 0);
  PutInt32(b, 0);
  // BMP pixels are stored blue, green, red, the bottom row first, and each row is padded to a
  // multiple of four bytes: two pixels take 6 bytes, so two zeros follow.
  const std::uint8_t rows[2][8] = {{40, 60, 160, 60, 80, 180, 0, 0}, {60, 80, 180, 40, 60, 160, 0, 0}};
  for (const auto& r : rows) b.insert(b.end(), r, r + 8);
  return b;
}

class Builder {
 public:
  Builder(const SampleOptions& o) : _o(o), _random(o.seed) {
    _s.version = o.version;
    _s.float64 = o.float64;
    _s.utf8 = o.utf8;
    _s.textA = "Sample exporter";
    // The literal is split after \x9C because a hex escape takes in as many hex digits as follow
    // it, and the "be" of the next part would be read as two more.
    _s.textB = o.utf8 ? "Musterhaus \xC3\x9C" "berbauung" : "Sample house";
    _s.unitCode = 1;
    _s.headerValue = 7;
    _s.materialMode = 3;
  }

  SceneFile Build() {
    // Has to come before the layouts: it assigns the layer list as a whole, which would wipe out
    // the roof layer that BuildGrid appends.
    Catalogue();
    // The test for more than 0 also keeps BuildGridOfElements from taking a remainder by zero.
    if (_o.grid && _o.elementPolygons > 0) return BuildGridOfElements();
    if (_o.grid) return BuildGrid();
    // Boxes of six quads; a fifth of them are windows and doors, which repeat by name.
    const std::int64_t boxes = std::max<std::int64_t>(1, _o.polygons / 6);
    // One storey and another for every full 2000 boxes, at most 40, and no fewer than 3 when
    // furnished: 60000 polygons make 10000 boxes and so 6 storeys.
    const std::int32_t stories = std::max(_o.furnished ? 3 : 1, static_cast<std::int32_t>(std::clamp<std::int64_t>(boxes / 2000 + 1, 1, 40)));
    for (std::int32_t i = 0; i < stories; ++i) {
      SceneStory st;
      st.value = i;
      st.name = i == 0 ? "Ground floor" : "Floor " + std::to_string(i);
      // Floor level and storey height. The same 3.0 is written out again for z below, for the box
      // and in Lamps, so they must change together.
      st.values[0] = i * 3.0;
      st.values[1] = 3.0;
      _s.stories.push_back(st);
    }
    std::int64_t made = 0;
    std::int64_t index = 0;
    // index counts elements, made counts boxes. Ten elements in a row are six walls, two slabs, a
    // window and a door, up to 48 + 8 + 1 + 1 = 58 boxes; the min calls trim the last wall or slab
    // so that made ends exactly at boxes.
    while (made < boxes) {
      const std::int32_t story = static_cast<std::int32_t>(index % stories);
      const std::int64_t kind = index % 10;
      const double z = story * 3.0;
      // Elements go up through the storeys first, then along x, then to the next row in y. With 6
      // storeys, index 2405 is on storey 5, and 2405 / 6 = 400 gives x = 0 and y = 4.
      const double x = static_cast<double>(index / stories % 400) * 4.0;
      const double y = static_cast<double>(index / stories / 400) * 4.0;
      if (kind < 6) {
        // The only draw from the generator, so the seed changes wall heights, between 2.8 and 3.0,
        // and nothing else in the scene.
        made += Element(WALL, BRICK, STRUCTURE, story, "", x, y, z, 4.0, 0.3, 3.0 - _random.Range(0.0, 0.2), std::min<std::int64_t>(8, boxes - made));
      } else if (kind < 8) {
        made += Element(SLAB, CONCRETE, STRUCTURE, story, "", x, y, z, 4.0, 4.0, 0.25, std::min<std::int64_t>(4, boxes - made));
      } else if (kind == 8) {
        const char* names[] = {"Window 90x120", "Window 120x140", "Window 60x60"};
        // Windows fall on index 8, 18, 28 and so on, which picks names 2, 0, 1 in turn; the box
        // has the same size under each name.
        made += Element(WINDOW, GLASS, OPENINGS, story, names[index % 3], x + 1, y, z + 1, 1.2, 0.1, 1.4, 1);
      } else {
        made += Element(DOOR, WOOD, OPENINGS, story, "Door 90x210", x + 2, y, z, 0.9, 0.1, 2.1, 1);
      }
      ++index;
    }
    // These stand at negative x, clear of the rows above, and come on top of the polygons asked
    // for. The two equal windows make a name repeat even in a scene of a single box.
    if (_o.furnished) {
      for (int i = 0; i < 2; ++i)
        Element(WINDOW, GLASS, OPENINGS, 0, "Window 90x120", -4.0 + i * 2.0, 0.0, 1.0, 1.2, 0.1, 1.4, 1);
      Element(DOOR, WOOD, OPENINGS, 0, "Door 90x210", -6.0, 0.0, 0.0, 0.9, 0.1, 2.1, 1);
    }
    Lamps(stories);
    Cameras();
    // The nominal ground of 400 places, 4.0 apart, in both directions; it is not measured from the
    // points.
    const double extent = 400 * 4.0;
    const double box[6] = {0.0, 0.0, 0.0, extent, extent, stories * 3.0};
    SetBox(box);
    // A member is not moved by a plain return, hence the explicit move. It leaves the Builder
    // without its scene, so Build is good for one call.
    return std::move(_s);
  }

 private:
  // Half the polygons (at least one) on the facade, the rest on the roof above it.
  SceneFile BuildGrid() {
    // Becomes the fourth layer, at position 3, which is the value of ROOF.
    _s.layers.push_back("Roof");
    SceneStory st;
    st.name = "Ground floor";
    st.values[1] = 3.0;
    _s.stories.push_back(st);
    // At least 2, so that the facade gets a quad: with none, columns would be 0 and the division
    // for height would fail.
    const std::int64_t total = std::max<std::int64_t>(2, _o.polygons);
    const std::int64_t facade = total / 2;
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(facade))));
    const double cell = 0.5;
    // Rows are rounded up: 1001 polygons give a facade of 500 quads in 23 columns, so 22 rows and
    // a height of 11.0, where the roof is laid.
    const double height = static_cast<double>((facade + columns - 1) / columns) * cell;
    Grid(WALL, BRICK, STRUCTURE, facade, columns, cell, false, 0.0);
    Grid(SLAB, CONCRETE, ROOF, total - facade, columns, cell, true, height);
    Lamps(1);
    Cameras();
    const double box[6] = {0.0, 0.0, 0.0, columns * cell, columns * cell, height};
    SetBox(box);
    return std::move(_s);
  }

  // One level grid of quads at height 0, square as near as may be, its points shared by all its
  // elements: element e holds quads e * elementPolygons on, the brick and concrete shaders in turn.
  SceneFile BuildGridOfElements() {
    SceneStory st;
    st.name = "Ground floor";
    st.values[1] = 3.0;
    _s.stories.push_back(st);
    const std::int64_t total = std::max<std::int64_t>(1, _o.polygons);
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(total))));
    const std::int64_t rows = (total + columns - 1) / columns;
    const double cell = 0.5;
    const std::int32_t p = static_cast<std::int32_t>(_s.points.size());
    for (std::int64_t r = 0; r <= rows; ++r) {
      for (std::int32_t c = 0; c <= columns; ++c) {
        _s.points.push_back({c * cell, static_cast<double>(r) * cell, 0.0});
      }
    }
    const std::int32_t stride = columns + 1;
    // Never used as -1: quad 0 opens the first element before any polygon is added.
    std::int32_t e = -1;
    for (std::int64_t q = 0; q < total; ++q) {
      if (q % _o.elementPolygons == 0) {
        e = static_cast<std::int32_t>(_s.elements.size());
        SceneElement el;
        el.layer = STRUCTURE;
        el.cls = SLAB;
        el.id = "E" + std::to_string(e);
        _s.elements.push_back(el);
      }
      const std::int32_t r = static_cast<std::int32_t>(q / columns), c = static_cast<std::int32_t>(q % columns);
      // Lower left corner of the quad; the next row of points is stride further on. With 10 quads
      // there are 4 columns and a stride of 5, so quad 6, in row 1 and column 2, has corners 7, 8,
      // 13 and 12 counted from p.
      const std::int32_t at = p + r * stride + c;
      _s.polygons.Add(e % 2 ? CONCRETE : BRICK, e, {at, at + 1, at + 1 + stride, at + stride});
      // Texture coordinates count whole quads, so neighbours agree along their shared edge.
      const double u = c, v = r;
      _s.uvws.Add({u, v, u + 1, v, u + 1, v + 1, u, v + 1});
      _s.normals.push_back({0.0, 0.0, 1.0});
    }
    Lamps(1);
    Cameras();
    const double box[6] = {0.0, 0.0, 0.0, columns * cell, static_cast<double>(rows) * cell, 0.0};
    SetBox(box);
    return std::move(_s);
  }

  // The file keeps x, then the exchanged axes.
  void SetBox(const double (&box)[6]) {
    // A box up to x 1600, y 1600 and height 9 is stored as 1600, 9, 1600: height comes second.
    _s.box[0] = box[0];
    _s.box[1] = box[2];
    _s.box[2] = box[1];
    _s.box[3] = box[3];
    _s.box[4] = box[5];
    _s.box[5] = box[4];
  }

  // One element of count quads in rows of `columns` (the last row may be shorter): upright in x
  // and z, or level in x and y at height z.
  void Grid(std::int32_t cls, std::int32_t shader, std::int32_t layer, std::int64_t count,
            std::int32_t columns, double cell, bool level, double z) {
    const std::int32_t e = static_cast<std::int32_t>(_s.elements.size());
    SceneElement el;
    el.layer = layer;
    el.cls = cls;
    el.id = "E" + std::to_string(e);
    _s.elements.push_back(el);
    const std::int64_t rows = (count + columns - 1) / columns;
    const std::int32_t p = static_cast<std::int32_t>(_s.points.size());
    // One more row and column of points than of quads. When the last row of quads is short, some
    // of its points belong to no polygon.
    for (std::int64_t r = 0; r <= rows; ++r) {
      for (std::int32_t c = 0; c <= columns; ++c) {
        const double a = c * cell, b = static_cast<double>(r) * cell;
        // z is used only by a level grid; an upright one starts at height 0 on the plane y = 0.
        _s.points.push_back(level ? std::array<double, 3>{a, b, z} : std::array<double, 3>{a, 0.0, b});
      }
    }
    const std::int32_t stride = columns + 1;
    // Matches the corner order below, which goes along x first: then along z it turns about -y,
    // then along y about +z. Changing one without the other would make normal and winding
    // disagree.
    const double normal[3] = {0.0, level ? 0.0 : -1.0, level ? 1.0 : 0.0};
    for (std::int64_t q = 0; q < count; ++q) {
      const std::int32_t r = static_cast<std::int32_t>(q / columns), c = static_cast<std::int32_t>(q % columns);
      const std::int32_t at = p + r * stride + c;
      _s.polygons.Add(shader, e, {at, at + 1, at + 1 + stride, at + stride});
      const double u = c, v = r;
      _s.uvws.Add({u, v, u + 1, v, u + 1, v + 1, u, v + 1});
      _s.normals.push_back({normal[0], normal[1], normal[2]});
    }
  }

  void Catalogue() {
    const struct {
      const char* name;
      std::int32_t kind;
      double r, g, b;
    } shaders[SHADER_COUNT] = {{"Concrete", 0, 0.6, 0.6, 0.6},
                               {"Brick", 1, 0.7, 0.3, 0.2},
                               {"Glass", 2, 0.8, 0.9, 1.0},
                               {"Wood frame", 3, 0.5, 0.35, 0.2},
                               {"Plaster", 0, 0.95, 0.95, 0.9}};
    // Shader, internal shader and, where written, material list i describe the same surface, so
    // each pass adds to the lists in step.
    for (std::int32_t i = 0; i < SHADER_COUNT; ++i) {
      SceneShader sh;
      sh.name = shaders[i].name;
      sh.kind = shaders[i].kind;
      sh.internalIndex = i;
      sh.red = shaders[i].r;
      sh.green = shaders[i].g;
      sh.blue = shaders[i].b;
      _s.shaders.push_back(sh);

      SceneInternalShader in;
      // Furnished, the plaster has no description of its own: its material is made from this.
      const bool bare = _o.furnished && i == PLASTER;
      in.hasSurface = i == BRICK || bare;
      in.flag1 = in.flag2 = bare;
      if (in.hasSurface) {
        in.textureName = "brick";
        in.angleDegrees = 0.0;
        in.width = 0.24;
        in.height = 0.12;
      }
      in.hasMapping = i == BRICK || bare;
      _s.internalShaders.push_back(in);

      // Below this version no material lists are added at all, and the shaders stand alone.
      if (_o.version >= 20200) {
        SceneParamList m = {NumberParam("C4D_VER_MAIN", 1.0),
                            VectorParam("C4D_CHCOL_COLOR", shaders[i].r, shaders[i].g, shaders[i].b),
                            NumberParam("C4D_CHCOL_BRIGHTNESS", 1.0)};
        // The colour channel takes image shader 1, which names the embedded texture.
        if (i == BRICK) {
          m.push_back(TextParam("C4D_CHCOL_TEXTURE", "1"));
          m.push_back(TextParam("C4D_SHIMAGE_FILE_1", "brick.bmp"));
        }
        if (i == GLASS) m.push_back(NumberParam("C4D_CHTRANS_BRIGHTNESS", 0.9));
        // The emptied list is still pushed, so that later positions would keep matching their
        // shaders.
        if (bare) m.clear();
        _s.materials.push_back(m);
      }
    }
    // The texture is reached by two names: the internal shader's textureName is its id, and the
    // brick material's file parameter is its fileName. Both must stay equal to these.
    SceneTexture t;
    t.id = "brick";
    t.fileName = "brick.bmp";
    t.bytes = BrickImage();
    _s.textures.push_back(t);

    const struct {
      const char* name;
      std::int32_t type;
    } classes[CLASS_COUNT] = {{"Wall", 1}, {"Slab", 2}, {"Window", 3}, {"Door", 6}, {"Lamp", 7}, {"Zone", 4}};
    for (const auto& c : classes) _s.classes.push_back(SceneClass{c.type, c.name});
    _s.layers = {"Structure", "Openings", "Lighting"};
  }

  // One element of count boxes side by side; returns count.
  std::int64_t Element(std::int32_t cls, std::int32_t shader, std::int32_t layer, std::int32_t story,
                       const std::string& placement, double x, double y, double z, double dx,
                       double dy, double dz, std::int64_t count) {
    // Taken before the push, so it is this element's own index, which its polygons carry and its
    // id repeats.
    const std::int32_t e = static_cast<std::int32_t>(_s.elements.size());
    SceneElement el;
    el.layer = layer;
    el.cls = cls;
    el.story = story;
    el.id = "E" + std::to_string(e);
    // Walls and slabs pass an empty placement and get no placement data; windows, doors and lamps
    // are placed parts.
    el.placed = !placement.empty();
    if (el.placed) {
      el.placementName = placement;
      // Height goes second here, as in SetBox, while the sizes below keep the order of the points.
      el.first[0] = x;
      el.first[1] = z;
      el.first[2] = y;
      // Quarter turns by element number: element 5 gets 90 degrees. The angle is only recorded, as
      // Box lays the points along the axes regardless.
      el.angleDegrees = (e % 4) * 90.0;
      // Both size vectors are the element's size, x, y and height as the points have them: a
      // part placed at the size it was made, scaled by 1 on every axis.
      const double size[3] = {dx * static_cast<double>(count), dy, dz};
      std::copy(size, size + 3, el.second);
      std::copy(size, size + 3, el.third);
    }
    _s.elements.push_back(el);
    for (std::int64_t k = 0; k < count; ++k) Box(e, shader, x + k * dx, y, z, dx, dy, dz);
    return count;
  }

  void Box(std::int32_t element, std::int32_t shader, double x, double y, double z, double dx,
           double dy, double dz) {
    const std::int32_t p = static_cast<std::int32_t>(_s.points.size());
    // The bits of i choose the corner: 1 adds dx, 2 adds dy, 4 adds dz. Corner 5 is therefore at x
    // + dx, y, z + dz.
    for (int i = 0; i < 8; ++i) {
      _s.points.push_back({x + (i & 1 ? dx : 0.0), y + (i & 2 ? dy : 0.0), z + (i & 4 ? dz : 0.0)});
    }
    // Corners run counter-clockwise seen from outside, and row f of normals belongs to row f of
    // faces: {0, 2, 3, 1} goes along y, then x, which gives the bottom's -z.
    static const std::int32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    static const double normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
      _s.polygons.Add(shader, element, {p + faces[f][0], p + faces[f][1], p + faces[f][2], p + faces[f][3]});
      _s.uvws.Add({0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0});
      _s.normals.push_back({normals[f][0], normals[f][1], normals[f][2]});
    }
  }

  // One lamp per storey for the first 8; the box, 0.1 high from 2.8, ends just under the next
  // floor.
  void Lamps(std::int32_t stories) {
    for (std::int32_t i = 0; i < std::min(stories, 8); ++i) {
      const double z = i * 3.0 + 2.8;
      // Must be read before Element adds the lamp's body, so that the light points to that
      // element.
      const std::int32_t e = static_cast<std::int32_t>(_s.elements.size());
      Element(LAMP, PLASTER, LIGHTING, i, "Ceiling lamp", 6.0, 6.0, z, 0.3, 0.3, 0.1, 1);
      SceneLight l;
      l.element = e;
      l.kindCode = i % 3;
      l.name = "Lamp_" + std::to_string(i + 1);
      l.fileValue = 1;
      // Must be read after Element, which has just added the eight corners of the body. Of the
      // three points that follow, the middle one is a direction, not a place.
      const std::int32_t at = static_cast<std::int32_t>(_s.points.size());
      _s.points.push_back({6.0, 6.0, z});
      _s.points.push_back({0.0, 0.0, -1.0});
      _s.points.push_back({6.0, 6.0, z - 1.0});
      l.positionIndex = at;
      l.directionIndex = at + 1;
      l.secondIndex = at + 2;
      // The same places as the points above, written out by value; moving the lamp means changing
      // both.
      l.position[0] = 6.0;
      l.position[1] = 6.0;
      l.position[2] = z;
      l.secondPoint[0] = 6.0;
      l.secondPoint[1] = 6.0;
      l.secondPoint[2] = z - 1.0;
      l.value = 1;
      l.number = 100.0;
      const double values[7] = {5.0, 30.0, 45.0, 1.0, 8.0, 2.0, 1.0};
      // kindCode runs from 0 to 2, so the type table needs exactly these three entries, in this
      // order.
      std::copy(values, values + 7, l.values);
      // In the light tables' words: the type the kind code gives, colour, intensity, cone, range.
      static const char* const kTypes[3] = {"Parallel", "Omni", "Spot"};
      l.params = {NumberParam("C4D_VER_MAIN", 1.0),
                  TextParam("C4D_GEN_TYPE", kTypes[l.kindCode]),
                  VectorParam("C4D_GEN_COLOR", 1.0, 0.95, 0.8),
                  NumberParam("C4D_GEN_INTENSITY", 0.9),
                  NumberParam("C4D_DET_OUTERANGLE", 45.0),
                  NumberParam("C4D_VIS_OUTERDISTANCE", 8.0)};
      _s.lights.push_back(l);
    }
  }

  void Cameras() {
    _s.cameraSets = {"Walkthrough"};
    // Both cameras refer to this one pair of points, eye first and target second.
    const std::int32_t at = static_cast<std::int32_t>(_s.points.size());
    _s.points.push_back({-10.0, -10.0, 1.7});
    _s.points.push_back({20.0, 20.0, 1.5});
    for (int i = 0; i < 2; ++i) {
      SceneCamera c;
      c.name = i == 0 ? "Entrance" : "Garden";
      c.eyeIndex = at;
      c.targetIndex = at + 1;
      c.number = i + 1;
      // Repeats the one entry of cameraSets.
      c.text = "Walkthrough";
      c.eye[0] = -10.0 + i * 5;
      c.eye[1] = -10.0;
      c.eye[2] = 1.7;
      c.target[0] = 20.0;
      c.target[1] = 20.0;
      c.target[2] = 1.5;
      c.angleDegrees = 60.0;
      c.value = 0;
      _s.cameras.push_back(c);
    }
  }

  // Members are initialised in this order, whatever the constructor's list says.
  SampleOptions _o;
  Random _random;
  SceneFile _s;
};

}  // namespace

// A new Builder for each call, so the generator starts from the seed again and equal options give
// an equal scene.
SceneFile BuildSampleBuilding(const SampleOptions& options) { return Builder(options).Build(); }

}  // namespace vemro_test
