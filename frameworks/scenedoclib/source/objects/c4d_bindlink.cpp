// Bind link records.
#include "c4d_bindlink.h"

#include "c4d_hyperfile.h"
#include "c4d_link.h"

namespace scenedoc {

// The record owns its link, which is why copying is deleted: two records would free the same link.
BindLink::~BindLink() { BaseLink::Free(link); }

BaseLink* BindLink::MakeLink() {
  if (!link) link = BaseLink::Alloc();
  return link;
}

// The order of state, identity, link and extra is the one Read expects.
Bool BindLink::Write(HyperFile* hf) const {
  if (!link || !hf->WriteChunkStart(CHUNK_BINDLINK, BINDLINK_LEVEL) || !hf->WriteUInt32(state) ||
      !hf->WriteInt64(identity) || !link->Write(hf) || !hf->WriteUInt32(extra) || !hf->WriteChunkEnd()) {
    hf->SetError(HYPERFILE_ERROR_MEMORY);
    return false;
  }
  return true;
}

Bool BindLink::Read(HyperFile* hf) {
  Int32 tag = 0;
  if (!hf->ReadTag(tag) || tag != HyperFileTag::ChunkStart) return true;
  Int32 id = 0, level = 0;
  if (!hf->ReadChunkHeader(id, level) || id != CHUNK_BINDLINK) return false;
  if (!MakeLink()) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (!hf->ReadUInt32(state) || !hf->ReadInt64(identity) || !link->Read(hf)) return false;
  // A level 1 chunk has no extra value, and the member keeps what it held.
  if (level >= 2 && !hf->ReadUInt32(extra)) return false;
  return hf->SkipToChunkEnd();
}

Bool BindLink::CopyFrom(const BindLink& source, LinkTranslation* translation) {
  if (&source == this) return true;
  if (source.link) {
    if (!MakeLink()) {
      // Back to the class defaults, so no old identity remains without a link.
      state = 0xFFFFFFFFu;
      identity = 0;
      extra = 0;
      return false;
    }
    source.link->CopyTo(link, translation);
  } else if (link) {
    // Emptied rather than freed, so a pointer obtained from MakeLink stays valid.
    link->Clear();
  }
  state = source.state;
  identity = source.identity;
  extra = source.extra;
  return true;
}

}  // namespace scenedoc
