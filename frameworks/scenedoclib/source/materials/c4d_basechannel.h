// BaseChannel: one of the fourteen channels of a standard material. In this library a channel
// holds no data of its own: it writes an empty chunk and skips what older files stored in it.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_privatechunk.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Chunk ids of channels: the current (empty) chunk and the older layouts.
enum : Int32 {
  CHUNK_CHANNEL = 5899,
  CHUNK_CHANNEL_OLD = 5704,
  CHUNK_CHANNEL_OLD_B = 5705,
  CHUNK_CHANNEL_OLD_C = 5706,
  CHUNK_CHANNEL_OLD_D = 5707,
};

class BaseChannel : public PrivateChunk {
 public:
  BaseChannel() = default;
  ~BaseChannel() override = default;

  Bool IsInstanceOf(Int32 type) const override { return type == CHUNK_CHANNEL || type == 0; }
  // Chunk 5704 is read and dropped; 5705 to 5707 are skipped. Others: false.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetType() const override { return CHUNK_CHANNEL; }
  // Chunk start 5899 level 0, chunk end.
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk*, Int32, LinkTranslation*) const override { return true; }

  BaseContainer* GetDataInstance() { return &_data; }

 private:
  BaseContainer _data;
};

}  // namespace scenedoc
