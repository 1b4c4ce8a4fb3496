// BindLink: a link with a state, an identity and an extra value, written as chunk 1022430. Mesh
// deformers, skins and weight entries use it for the nodes they are bound to.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class HyperFile;
class LinkTranslation;

enum : Int32 { CHUNK_BINDLINK = 1022430, BINDLINK_LEVEL = 2 };

class BindLink {
 public:
  BindLink() = default;
  ~BindLink();
  BindLink(const BindLink&) = delete;
  BindLink& operator=(const BindLink&) = delete;

  // Fails (error -7 in the file) without a link.
  Bool Write(HyperFile* hf) const;
  // A next item that is no chunk start leaves the record as it is (true).
  Bool Read(HyperFile* hf);
  Bool CopyFrom(const BindLink& source, LinkTranslation* translation);
  // The link, made when missing; null when memory fails.
  BaseLink* MakeLink();

  BaseLink* link = nullptr;
  UInt32 state = 0xFFFFFFFFu;
  Int64 identity = 0;
  UInt32 extra = 0;
};

}  // namespace scenedoc
