// Gradient data in container form (the file form and parameter 1001) and the mode and knot
// access by data id.
#include "c4d_containerbrowser.h"
#include "c4d_gradient.h"

namespace scenedoc {

namespace {

constexpr Int32 kMaxIndex = 0x7FFFFFFF;

// Gives 1 for zero or negative input and 8 for 7; the largest Int32 is returned unchanged, since
// adding 1 would overflow.
Int32 NextIndexAfter(Int32 largest) { return largest < 1 ? 1 : (largest == kMaxIndex ? kMaxIndex : largest + 1); }

Bool IsExponential(Int32 kind) {
  return kind == GRADIENT_INTERPOLATION_EXP_UP || kind == GRADIENT_INTERPOLATION_EXP_DOWN;
}

}  // namespace

BaseContainer Gradient::ToContainer() const {
  BaseContainer form;
  BaseContainer list;
  Int32 kindCount[8] = {};
  // 2.0 lies beyond the 0..1 axis, so the first knot of a kind on that axis replaces it.
  Float64 kindLowest[8] = {2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    const GradientKnotData& k = _knots[i];
    BaseContainer knot;
    knot.SetVector(GRADIENTKNOT_COLOR, _alphaMode ? Vector(1.0, 1.0, 1.0) : k.col);
    knot.SetFloat(GRADIENTKNOT_BRIGHTNESS, k.brightness);
    knot.SetFloat(GRADIENTKNOT_POSITION, k.pos);
    knot.SetFloat(GRADIENTKNOT_BIAS, k.bias);
    knot.SetInt32(GRADIENTKNOT_ID, k.index);
    knot.SetInt32(GRADIENTKNOT_INTERPOLATION, k.interpolation);
    // Every knot under id 0: readers append entries of equal id one after another.
    list.InsertContainer(0, knot);
    // GRADIENT_INTERPOLATION_BLEND (8) has no slot in the arrays and is not counted. A gradient
    // made up of such knots alone, like an empty one, reports the smooth knot as dominant.
    if (k.interpolation >= 0 && k.interpolation < 8) {
      ++kindCount[k.interpolation];
      if (k.pos < kindLowest[k.interpolation]) kindLowest[k.interpolation] = k.pos;
    }
  }
  form.SetContainer(GRADIENT_KNOT, list);

  // The kind most knots use; on a tie the one that starts further left.
  Int32 dominant = GRADIENT_INTERPOLATION_SMOOTHKNOT, count = 0;
  Float64 lowest = 2.0;
  for (Int32 kind = 0; kind < 8; ++kind) {
    // With two knots each of kind 2 from 0.3 and kind 3 from 0.1, kind 3 wins. If both start at
    // the same position, the lower kind number stays, because the comparison is strict.
    if (kindCount[kind] > count || (kindCount[kind] > 0 && kindCount[kind] == count && kindLowest[kind] < lowest)) {
      dominant = kind;
      count = kindCount[kind];
      lowest = kindLowest[kind];
    }
  }
  form.SetInt32(GRADIENT_INTERPOLATION, dominant);
  return form;
}

Bool Gradient::FromContainer(const BaseContainer& container, Bool& exponential) {
  const BaseContainer* list = container.GetContainerInstance(GRADIENT_KNOT);
  // A form without a knot list counts as success: no knots are added and exponential keeps the
  // caller's value.
  if (!list) return true;
  const Int32 defaultKind = container.GetInt32(GRADIENT_INTERPOLATION, 0);
  exponential = false;
  ContainerBrowser browser(list);
  GeData* value = nullptr;
  while (browser.GetNext(nullptr, &value)) {
    const BaseContainer* kc = value->GetType() == GeDataType::Container ? value->GetContainer() : nullptr;
    if (!kc) continue;
    GradientKnotData k;
    // Entries absent from the container read as zero, not as the defaults of GradientKnotData, so
    // a knot without colour and brightness comes out black and dark.
    k.col = kc->GetVector(GRADIENTKNOT_COLOR, Vector(0.0, 0.0, 0.0));
    k.brightness = kc->GetFloat(GRADIENTKNOT_BRIGHTNESS, 0.0);
    k.pos = kc->GetFloat(GRADIENTKNOT_POSITION, 0.0);
    k.bias = kc->GetFloat(GRADIENTKNOT_BIAS, 0.0);
    k.index = kc->GetInt32(GRADIENTKNOT_ID, 0);
    k.interpolation = kc->GetInt32(GRADIENTKNOT_INTERPOLATION, defaultKind);
    // Kinds 1 and 4 were never rendered as such; they became the linear blend.
    if (k.interpolation == GRADIENT_INTERPOLATION_CUBICBIAS) {
      k.interpolation = GRADIENT_INTERPOLATION_LINEARKNOT;
    } else if (k.interpolation == GRADIENT_INTERPOLATION_LINEAR) {
      k.interpolation = GRADIENT_INTERPOLATION_LINEARKNOT;
      k.bias = 0.5;
    } else if (IsExponential(k.interpolation)) {
      exponential = true;
    }
    // Appended directly because InsertKnot would replace the stored index with a fresh one. Folded
    // depends on the current alpha mode, so the mode has to be set before the knots are loaded.
    // Knots appended before a failure remain.
    if (!_knots.Append(Folded(k))) return false;
  }
  return true;
}

Int32 Gradient::NextKnotIndex(const BaseContainer& knots) {
  // Starting at zero means negative ids have no influence on the result.
  Int32 largest = 0;
  ContainerBrowser browser(&knots);
  GeData* value = nullptr;
  while (browser.GetNext(nullptr, &value)) {
    const BaseContainer* kc = value->GetType() == GeDataType::Container ? value->GetContainer() : nullptr;
    if (kc && kc->GetInt32(GRADIENTKNOT_ID, 0) > largest) largest = kc->GetInt32(GRADIENTKNOT_ID, 0);
  }
  return NextIndexAfter(largest);
}

void Gradient::RepairKnotContainer(BaseContainer& container, Bool alpha, Bool oldFile) {
  BaseContainer* list = container.GetContainerInstance(GRADIENT_KNOT);
  if (!list) return;
  // The largest index is kept up to date while repairing instead of being searched per knot,
  // which stays linear for long knot lists.
  Int32 next = NextKnotIndex(*list);
  ContainerBrowser browser(list);
  GeData* value = nullptr;
  while (browser.GetNext(nullptr, &value)) {
    BaseContainer* kc = value->GetType() == GeDataType::Container ? value->GetContainer() : nullptr;
    if (!kc) continue;
    // Zero stands for a missing index, whether the entry is absent or stored as 0. In a list with
    // ids 4, none and none, next starts at 5 and the two gaps become 5 and 6.
    if (kc->GetInt32(GRADIENTKNOT_ID, 0) == 0) {
      kc->SetInt32(GRADIENTKNOT_ID, next);
      next = NextIndexAfter(next);
    }
    if (alpha && oldFile) {
      // Old files kept the transparency in the red channel.
      const Float64 red = kc->GetVector(GRADIENTKNOT_COLOR, Vector(0.0, 0.0, 0.0)).x;
      const Float64 brightness = kc->GetFloat(GRADIENTKNOT_BRIGHTNESS, 0.0);
      kc->SetVector(GRADIENTKNOT_COLOR, Vector(1.0, 1.0, 1.0));
      // Red 0.25 with brightness 0.8 becomes white with brightness 0.2. As red is then 1,
      // repairing the same container again leaves the brightness unchanged.
      kc->SetFloat(GRADIENTKNOT_BRIGHTNESS, brightness * red);
    }
  }
}

GeData Gradient::GetData(Int32 id) const {
  switch (id) {
    case GRADIENT_MODE:
      // The alpha gradient is tested first, so its presence decides the mode whatever the flag
      // says.
      return GeData(Int32(_alpha ? GRADIENTMODE_COLORALPHA : (_alphaMode ? GRADIENTMODE_ALPHA : GRADIENTMODE_COLOR)));
    case GRADIENT_KNOT: return ToContainer().GetData(GRADIENT_KNOT);
    case GRADIENT_UNCLAMPED: return GeData(Int32(0));
    default: return GeData();
  }
}

Bool Gradient::SetData(Int32 id, const GeData& value) {
  switch (id) {
    case GRADIENT_MODE: {
      const Int32 mode = value.GetInt32();
      if (mode == GRADIENTMODE_COLOR || mode == GRADIENTMODE_ALPHA) {
        ReleaseAlpha();
        // Just the flag changes and stored colours stay as they are. GetKnot and ToContainer
        // report white while it is set, and the colours show again after a switch back to colour
        // mode.
        _alphaMode = mode == GRADIENTMODE_ALPHA;
      } else if (mode == GRADIENTMODE_COLORALPHA) {
        _alphaMode = false;
        if (!_alpha) _alpha = Alloc();
        if (!_alpha) return false;
        // From here on, knots inserted into the alpha gradient are folded to white and brightness.
        _alpha->_alphaMode = true;
      }
      return true;
    }
    case GRADIENT_KNOT: {
      const BaseContainer* knots = value.GetType() == GeDataType::Container ? value.GetContainer() : nullptr;
      if (!knots) return false;
      // Flushed after the type check, so a value that is no container leaves the knots untouched.
      // FromContainer appends, so without the flush the old knots would remain in front of the new
      // ones.
      _knots.Flush();
      BaseContainer form;
      // The wrapper carries no dominant interpolation, so knots without a kind of their own fall
      // back to 0, the cubic knot.
      form.SetContainer(GRADIENT_KNOT, *knots);
      Bool exponential = false;
      if (!FromContainer(form, exponential)) return false;
      if (exponential) _exponential = true;
      return true;
    }
    case GRADIENT_UNCLAMPED: return true;
    default: return false;
  }
}

}  // namespace scenedoc
