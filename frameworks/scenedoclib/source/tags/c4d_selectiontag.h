// SelectionTag: a selection of element indices of an object: polygons (5673), points (5674) or
// edges (5701). DisplayTag (5613): display settings of an object, kept in the data container.
#pragma once

#include "c4d_baseselect.h"
#include "c4d_basetag.h"

namespace scenedoc {

class SelectionTag : public BaseTag {
 public:
  explicit SelectionTag(Int32 type);
  static SelectionTag* Alloc(Int32 type);

  BaseSelect* GetBaseSelect() { return &_select; }
  const BaseSelect* GetBaseSelect() const { return &_select; }

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const override;
  // 3 for the three selection kinds (several per object), 16 for 1016641, else 0.
  Int32 GetKindFlags() const override;

 private:
  BaseSelect _select;
};

// Kept with its defaults; the library has no use for it.
struct DisplayTagRecord {
  Int64 value = 192;
  Float32 a = 1.0f;
  Float32 b = 1.0f;
};

class DisplayTag : public BaseTag {
 public:
  DisplayTag();
  static DisplayTag* Alloc();

  // Sets ids a and b from the table of legacy display modes.
  static void ConvertLegacyMode(Int32 mode, Int32 idA, Int32 idB, BaseTag* tag);

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetKindFlags() const override { return 5; }

 private:
  Bool ReadLegacyChunk(HyperFile* hf, Int32 level);

  DisplayTagRecord _record;
};

}  // namespace scenedoc
