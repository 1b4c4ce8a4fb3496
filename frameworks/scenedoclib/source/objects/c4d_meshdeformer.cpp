// Mesh deformer payload: defaults, size report, file form and copy. Counts from files are checked
// against what is left of the file before anything is made for them.
#include "c4d_meshdeformer.h"

#include <cstring>
#include <new>

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_parameterpath.h"
#include "c4d_string.h"

namespace scenedoc {

namespace {

// Least bytes a file spends per element: an item tag and four bytes.
constexpr Int64 kMinItemBytes = 5;

// Tests a count read from a file before memory is spent on it. The product is formed in 64 bits,
// so a large 32-bit count cannot wrap: 10 links of 2 items need at least 10 * 2 * 5 = 100 bytes
// left. Negative counts fail at once. Passing is only a lower bound, so the reads that follow
// still need their own checks.
Bool ElementsFit(HyperFile* hf, Int64 count, Int64 itemsPerElement) {
  return count >= 0 && count * itemsPerElement * kMinItemBytes <= hf->GetBytesLeft();
}

// The list owns the new element and the returned pointer only borrows it. Elements are allocated
// one by one, so the pointer stays good when the vector grows later. Null means the element could
// not be allocated and the list is unchanged.
template <typename T>
T* AppendNew(std::vector<std::unique_ptr<T>>& list) {
  std::unique_ptr<T> item(new (std::nothrow) T());
  if (!item) return nullptr;
  list.push_back(std::move(item));
  return list.back().get();
}

// The item order is a, b, f, c, d, e, g, which differs from the member order of the struct.
// ReadSample has to follow the same order, and the seven items are the 7 passed to ElementsFit for
// samples.
Bool WriteSample(HyperFile* hf, const MeshDeformerSample& s) {
  return hf->WriteInt32(s.a) && hf->WriteInt32(s.b) && hf->WriteReal(s.f) && hf->WriteFloat32(s.c) &&
         hf->WriteFloat32(s.d) && hf->WriteFloat32(s.e) && hf->WriteVector(s.g);
}

Bool ReadSample(HyperFile* hf, MeshDeformerSample& s) {
  return hf->ReadInt32(s.a) && hf->ReadInt32(s.b) && hf->ReadReal(s.f) && hf->ReadFloat32(s.c) &&
         hf->ReadFloat32(s.d) && hf->ReadFloat32(s.e) && hf->ReadVector(s.g);
}

// The smaller of the recorded count and the lists present, which keeps indexing within
// weightLists. A recorded 2 with 5 lists gives 2; a recorded 5 with 3 lists gives 3. Write and
// GetBindingSize both use it, so the reported size covers the same lists that go to the file.
Int32 ListsWritten(const MeshDeformerBindSet& set) {
  const Int64 n = Int64(set.weightLists.size());
  return set.writtenListCount < n ? set.writtenListCount : Int32(n);
}

}  // namespace

MeshDeformerObjectData* MeshDeformerObjectData::Alloc() { return NewObj<MeshDeformerObjectData>(); }

Bool MeshDeformerObjectData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetBool(1009, false);
  data->SetFloat(1004, 1.0);
  data->SetFloat(1005, 0.1);
  data->SetInt32(1006, 0);
  flags = 0;
  return true;
}

// Counts 24 bytes per rest vector, 8 per weight pair and 56 per sample; links and the structs
// themselves are left out. A binding with 10 rest vectors and one set holding a written list of 4
// pairs and 2 samples gives 240 + 32 + 112 = 384.
Int64 MeshDeformerObjectData::GetBindingSize() const {
  Int64 size = 0;
  for (const auto& binding : bindings) {
    size += 24 * binding->rest.Count();
    for (const auto& set : binding->sets) {
      for (Int32 i = 0; i < ListsWritten(*set); ++i) size += 8 * set->weightLists[i]->Count();
      if (set->samples.Data()) size += 56 * set->samples.Count();
    }
  }
  return size;
}

// The size is worked out anew on each request and handed out as text, not as a number.
Bool MeshDeformerObjectData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  if (path.GetLevel(0).id != MESHDEFORMER_MEMORY_SIZE) return false;
  out = GeData(String::FromInt64(GetBindingSize()));
  return true;
}

// Each group is preceded by its count, and ReadData depends on exactly this order: flags, links,
// then per binding its link, rest vectors and sets. Within a set come strength, weight lists and
// samples. The value32 members are left out, so they keep their default of 0 after loading.
Bool MeshDeformerObjectData::Write(HyperFile* hf) const {
  if (!hf->WriteUInt32(flags) || !hf->WriteInt32(Int32(links.size()))) return false;
  for (const auto& link : links)
    if (!hf->WriteInt64(link->value) || !link->bind.Write(hf)) return false;
  if (!hf->WriteInt32(Int32(bindings.size()))) return false;
  for (const auto& binding : bindings) {
    if (!binding->bind.Write(hf) || !hf->WriteVectorArray(binding->rest.Data(), Int32(binding->rest.Count())) ||
        !hf->WriteInt32(Int32(binding->sets.size())))
      return false;
    for (const auto& set : binding->sets) {
      const Int32 lists = ListsWritten(*set);
      if (!hf->WriteReal(set->strength) || !hf->WriteInt32(lists)) return false;
      for (Int32 i = 0; i < lists; ++i) {
        const MeshDeformerWeightList& pairs = *set->weightLists[i];
        if (!hf->WriteInt32(Int32(pairs.Count()))) return false;
        for (Int64 j = 0; j < pairs.Count(); ++j)
          if (!hf->WriteInt32(pairs[j].index) || !hf->WriteFloat32(pairs[j].weight)) return false;
      }
      if (!hf->WriteInt32(Int32(set->samples.Count()))) return false;
      for (Int64 j = 0; j < set->samples.Count(); ++j)
        if (!WriteSample(hf, set->samples[j])) return false;
    }
  }
  return true;
}

// Mirrors Write item by item. The last argument of each ElementsFit call is the least number of
// items one element takes: 2 for a link (value and bind), 3 for a binding (bind, rest, set count),
// 3 for a set (strength, list count, sample count). Adding an item to the file form means
// adjusting these too. A failure part way leaves what was read so far in the object.
Bool MeshDeformerObjectData::ReadData(HyperFile* hf, Int32, Int32) {
  Int32 n = 0;
  if (!hf->ReadUInt32(flags) || !hf->ReadInt32(n)) return false;
  if (!ElementsFit(hf, n, 2)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 i = 0; i < n; ++i) {
    MeshDeformerLink* link = AppendNew(links);
    if (!link) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    if (!hf->ReadInt64(link->value) || !link->bind.Read(hf)) return false;
  }
  if (!hf->ReadInt32(n)) return false;
  if (!ElementsFit(hf, n, 3)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 i = 0; i < n; ++i) {
    MeshDeformerBinding* binding = AppendNew(bindings);
    if (!binding) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    Vector* rest = nullptr;
    Int32 restCount = 0;
    if (!binding->bind.Read(hf) || !hf->ReadVectorArrayComponents(rest, restCount)) return false;
    if (rest && restCount > 0) {
      const Bool ok = binding->rest.Resize(restCount);
      if (ok) std::memcpy(static_cast<void*>(binding->rest.Data()), rest, std::size_t(restCount) * sizeof(Vector));
      // The block from the file is released before the resize result is looked at, so the failing
      // path frees it as well.
      MemFree(rest);
      if (!ok) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    }
    Int32 k = 0;
    if (!hf->ReadInt32(k)) return false;
    if (!ElementsFit(hf, k, 3)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    for (Int32 s = 0; s < k; ++s) {
      MeshDeformerBindSet* set = AppendNew(binding->sets);
      if (!set) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      Int32 w = 0;
      if (!hf->ReadReal(set->strength) || !hf->ReadInt32(w)) return false;
      if (!ElementsFit(hf, w, 1)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
      // Recording the file's count makes a later Write put out all the lists read here; left at
      // its default of 0, none would be written.
      set->writtenListCount = w;
      for (Int32 l = 0; l < w; ++l) {
        MeshDeformerWeightList* pairs = AppendNew(set->weightLists);
        Int32 count = 0;
        if (!pairs) return hf->Fail(HYPERFILE_ERROR_MEMORY);
        if (!hf->ReadInt32(count)) return false;
        if (!ElementsFit(hf, count, 2)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
        if (!pairs->Resize(count, MeshDeformerWeightPair{0, 0.0f})) return hf->Fail(HYPERFILE_ERROR_MEMORY);
        for (Int32 j = 0; j < count; ++j)
          if (!hf->ReadInt32((*pairs)[j].index) || !hf->ReadFloat32((*pairs)[j].weight)) return false;
      }
      Int32 samples = 0;
      if (!hf->ReadInt32(samples)) return false;
      if (!ElementsFit(hf, samples, 7)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
      if (!set->samples.Resize(samples, MeshDeformerSample{0, 0, 0, 0, 0, 0, Vector()}))
        return hf->Fail(HYPERFILE_ERROR_MEMORY);
      for (Int32 j = 0; j < samples; ++j)
        if (!ReadSample(hf, set->samples[j])) return false;
    }
  }
  return true;
}

// Makes a deep copy, with the bind links going through the translation. The destination is checked
// for class, node and object type before anything in it is cleared, so a rejected one stays as it
// was. A failure after that leaves it partly filled.
Bool MeshDeformerObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  MeshDeformerObjectData* target = dynamic_cast<MeshDeformerObjectData*>(dest);
  // Without this test, copying onto itself would clear the links and bindings it is about to read.
  if (target == this) return true;
  if (!target || !target->GetNode() || target->GetNode()->GetType() != OBJECT_MESHDEFORMER) return false;
  // The copy has bit 0 set whatever the source holds: flags 4 become 5.
  target->flags = flags | 1;
  target->links.clear();
  target->bindings.clear();
  for (const auto& link : links) {
    MeshDeformerLink* copy = AppendNew(target->links);
    if (!copy) return false;
    copy->value32 = link->value32;
    copy->value = link->value;
    if (!copy->bind.CopyFrom(link->bind, translation)) return false;
  }
  for (const auto& binding : bindings) {
    MeshDeformerBinding* copy = AppendNew(target->bindings);
    if (!copy || !copy->bind.CopyFrom(binding->bind, translation) || !copy->rest.CopyFrom(binding->rest)) return false;
    copy->value32 = binding->value32;
    for (const auto& set : binding->sets) {
      MeshDeformerBindSet* s = AppendNew(copy->sets);
      if (!s || !s->samples.CopyFrom(set->samples)) return false;
      s->strength = set->strength;
      // The recorded count is copied as it stands while the loop below copies all the weight
      // lists, including those beyond the count that Write would leave out.
      s->writtenListCount = set->writtenListCount;
      for (const auto& list : set->weightLists) {
        MeshDeformerWeightList* pairs = AppendNew(s->weightLists);
        if (!pairs || !pairs->CopyFrom(*list)) return false;
      }
    }
  }
  return true;
}

}  // namespace scenedoc
