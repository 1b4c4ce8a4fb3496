// The document's settings for new animation keys, and the settings a tangent preset keeps aside.
#include "c4d_basedocument.h"
#include "c4d_ckey.h"

namespace scenedoc {

namespace {

// Index in DocumentKeyDefaults::bits of the key bits, in the order they are applied.
struct DefaultBit {
  Int32 bit;
  Int32 index;
};
// The order is the order of application, and the second number is the slot in bits, so the two
// differ: KEYBIT_AUTO uses slot 3 but comes last. Slots 8 and 9 have no entry; keys neither fill
// nor receive them.
constexpr DefaultBit kFirstBits[] = {{KEYBIT_SKIP, 0}, {KEYBIT_CLAMP, 1}, {KEYBIT_BROKEN, 2}, {KEYBIT_44, 4},
                                     {KEYBIT_45, 5},   {KEYBIT_39, 6},    {KEYBIT_38, 7},     {KEYBIT_43, 10},
                                     {KEYBIT_AUTO, 3}};
constexpr DefaultBit kLateBits[] = {{KEYBIT_KEEPSLOPE, 11}, {KEYBIT_OVERSHOOT, 12}, {KEYBIT_AUTOLENGTH, 13}};
// StoredKeySettings::bits in their order.
constexpr Int32 kStoredBits[] = {KEYBIT_AUTO, KEYBIT_CLAMP, KEYBIT_OVERSHOOT, KEYBIT_AUTOLENGTH, KEYBIT_BROKEN,
                                 KEYBIT_KEEPSLOPE};

}  // namespace

// Both tables are read back into their slots; extra and the spare slots 8 and 9 keep their values.
void BaseDocument::SetDefaultKey(const CKey* key, Bool flag) {
  if (!key) return;
  _keyDefaults.interpolation = key->GetInterpolation();
  _keyDefaults.autoTangentMode = key->GetAutoTangentMode();
  _keyDefaults.flag = flag;
  for (const DefaultBit& b : kFirstBits) _keyDefaults.bits[b.index] = key->GetNodeBit(b.bit);
  for (const DefaultBit& b : kLateBits) _keyDefaults.bits[b.index] = key->GetNodeBit(b.bit);
}

Bool BaseDocument::GetDefaultKey(CKey* key, Bool& flag) const {
  if (!key) return false;
  flag = _keyDefaults.flag;
  key->SetInterpolation(key->GetCurve(), _keyDefaults.interpolation);
  for (const DefaultBit& b : kFirstBits) key->SetKeyBit(b.bit, _keyDefaults.bits[b.index]);
  key->SetAutoTangentMode(key->GetCurve(), _keyDefaults.autoTangentMode);
  // These three bits follow the tangent mode, so the stored values stand whatever setting the mode
  // did to them.
  for (const DefaultBit& b : kLateBits) key->SetKeyBit(b.bit, _keyDefaults.bits[b.index]);
  return true;
}

// There is one storage slot, so a second call replaces what the first one kept.
void BaseDocument::StoreKeyDefaults(const CKey* key) {
  if (!key) return;
  _storedKey.autoTangentMode = key->GetAutoTangentMode();
  _storedKey.interpolation = key->GetInterpolation();
  for (Int32 i = 0; i < 6; ++i) _storedKey.bits[i] = key->GetNodeBit(kStoredBits[i]);
}

// Puts back _storedKey, not the defaults for new keys. Before any StoreKeyDefaults call that means
// zeros and cleared bits.
void BaseDocument::ApplyKeyDefaults(CKey* key) const {
  if (!key) return;
  key->SetAutoTangentMode(key->GetCurve(), _storedKey.autoTangentMode);
  key->SetInterpolation(key->GetCurve(), _storedKey.interpolation);
  for (Int32 i = 0; i < 6; ++i) key->SetKeyBit(kStoredBits[i], _storedKey.bits[i]);
}

}  // namespace scenedoc
