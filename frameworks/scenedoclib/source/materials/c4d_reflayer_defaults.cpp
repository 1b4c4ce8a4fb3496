// Default settings of a new reflectance layer. The order in which they are written is the order
// in which a material saves them, so it is kept exactly.
#include "c4d_basecontainer.h"
#include "c4d_reflayer.h"
#include "c4d_reflayer_settings.h"

namespace scenedoc {

namespace {

// Preset 1's colours before encoding; the cloth preset applied right after replaces them.
const Vector kPresetOneColors[4] = {Vector(0.0076877, 0.0096096, 0.014735), Vector(0.13774, 0.13133, 0.16336),
                                    Vector(0.020799, 0.026346, 0.031893), Vector(0.35359, 0.35359, 0.35359)};

// Half of pi, ninety degrees in radians; written at offset 105.
constexpr Float kQuarterTurn = 1.5707963267948966;

// Turns offsets within a layer's block into container ids by adding the base. It keeps a reference
// to the container, so it must not outlive it.
class DefaultWriter {
 public:
  DefaultWriter(BaseContainer& container, Int32 base) : _c(container), _base(base) {}
  void Int(Int32 offset, Int32 v) { _c.SetInt32(_base + offset, v); }
  void Bool_(Int32 offset, Bool v) { _c.SetBool(_base + offset, v); }
  void Real(Int32 offset, Float v) { _c.SetFloat(_base + offset, v); }
  void Vec(Int32 offset, const Vector& v) { _c.SetVector(_base + offset, v); }
  // Both ends are included: Links(40, 45) writes six null links and Links(67, 67) writes one.
  // Reals counts the same way.
  void Links(Int32 first, Int32 last) {
    for (Int32 o = first; o <= last; ++o) _c.SetLink(_base + o, nullptr);
  }
  void Reals(Int32 first, Int32 last, Float v) {
    for (Int32 o = first; o <= last; ++o) Real(o, v);
  }

 private:
  BaseContainer& _c;
  Int32 _base;
};

}  // namespace

// Resets the spare values and counters, then writes the block entry by entry. Name, id and flags
// are not touched. Without a container only the reset happens, which is how the list copy makes
// layers whose settings are not wanted.
Bool XReflectionLayer::InitDefaults(BaseDocument* document, BaseContainer* container) {
  _spare[0] = _spare[1] = -1;
  for (Int32& counter : _counters) counter = 0;
  if (!container) return true;

  // The base is taken once from the current id, so the id must be set before this call; otherwise
  // the defaults land in another layer's block.
  DefaultWriter w(*container, GetBaseId());
  w.Int(16, 2);
  w.Int(17, 0);
  w.Int(20, 0);
  w.Bool_(18, false);
  w.Bool_(19, false);
  w.Reals(32, 35, 0.0);
  w.Real(36, 1.0);
  w.Real(37, 0.2);
  w.Links(40, 45);
  w.Real(48, 1.0);
  w.Int(49, 0);
  w.Int(50, 0);
  w.Real(51, 0.2);
  w.Real(52, 1.0);
  w.Bool_(53, true);
  for (Int32 o = 54; o <= 57; ++o) w.Bool_(o, false);
  w.Links(58, 59);
  w.Vec(65, Vector(1.0, 1.0, 1.0));
  w.Real(66, 1.0);
  w.Int(68, 0);
  w.Real(69, 1.0);
  // Offset 67 follows 69 here, just as 111 comes before 99 and 157 before 149 further down.
  // Sorting these calls by number would change the order in which the material saves them.
  w.Links(67, 67);
  w.Vec(81, Vector(1.0, 1.0, 1.0));
  w.Real(82, 1.0);
  w.Int(84, 0);
  w.Real(85, 1.0);
  w.Links(83, 83);
  w.Int(97, 2);
  w.Real(98, 1.0);
  w.Real(111, 0.0);
  w.Real(99, 0.0);
  w.Real(100, 0.0);
  w.Int(101, 6);
  w.Int(102, 0);
  w.Int(103, 0);
  w.Int(104, 0);
  w.Real(105, kQuarterTurn);
  w.Real(106, 0.25);
  w.Real(107, 0.0);
  w.Links(108, 110);
  w.Reals(112, 115, 1.0);
  w.Links(120, 123);
  w.Reals(128, 131, 1.0);
  w.Links(136, 139);
  w.Int(193, 0);
  w.Int(194, 0);
  w.Int(195, 1);
  w.Real(196, 0.5);
  w.Real(197, 0.01);
  w.Real(198, 4.0);
  w.Real(208, 0.0);
  w.Real(209, 1.0);
  w.Real(210, 1.0);
  w.Real(211, 0.5);
  w.Links(216, 219);
  w.Real(224, 0.0);
  w.Real(225, 0.3);
  w.Real(226, 0.0);
  w.Real(227, 0.0);
  w.Real(228, 0.5);
  // Fills offsets 232 to 235, one for each of the four colours.
  for (Int32 i = 0; i < 4; ++i) w.Vec(232 + i, kPresetOneColors[i]);
  w.Links(236, 239);

  // The position matters in both directions: any earlier than the colours above, and the plain
  // defaults would overwrite the preset's; any later, and entries the preset adds would move
  // behind those below in the saved order.
  ApplyClothPreset(container, document, 1);

  w.Int(145, 0);
  w.Int(146, 0);
  w.Int(147, 0);
  w.Bool_(148, false);
  w.Bool_(157, false);
  w.Real(149, 1.0);
  w.Real(150, 1.35);
  w.Real(151, 1.35);
  w.Real(152, 2.0);
  w.Links(153, 156);
  w.Bool_(177, false);
  w.Real(178, 100.0);
  w.Real(179, 0.0);
  w.Vec(185, Vector(0.0, 0.0, 0.0));
  w.Real(180, 8.0);
  w.Real(181, 0.001);
  w.Vec(182, Vector(0.0, 0.0, 0.0));
  w.Bool_(183, false);
  w.Real(186, 4.0);
  w.Int(241, 0);
  w.Int(242, 0);
  w.Int(244, 0);
  return true;
}

}  // namespace scenedoc
