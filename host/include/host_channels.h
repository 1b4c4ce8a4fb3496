// A standard material's channels as the host hands them to plug-ins. A channel's data is a
// container of its colour, brightness and texture; storing the data back sets the material's own
// parameters of that channel (host_channel_table.h), which is what a saved document keeps. The
// library's BaseChannel holds nothing, so a plug-in goes through these calls, never through it.
#pragma once

#include "host_channel_table.h"
#include "host_types.h"

namespace scenedoc {
class BaseMaterial;
class Material;
}  // namespace scenedoc

namespace host {

// Entries of a channel's data.
enum : Int32 {
  CHANNEL_COLOR = 1000,         // Vector
  CHANNEL_BRIGHTNESS = 1001,    // Float
  CHANNEL_TEXTURE = 1002,       // String: the texture file's name as given
  CHANNEL_TEXTURE_FILE = 1017,  // Filename: the texture file; wins over CHANNEL_TEXTURE
};

class MaterialChannel {
 public:
  MaterialChannel() = default;
  // False for the channel of no material (null, or not a standard material).
  explicit operator bool() const { return _material != nullptr; }
  Int32 GetIndex() const { return _parameters != nullptr ? _parameters->index : -1; }

  // The channel's colour and brightness where it has them, and the file of its bitmap shader
  // (as CHANNEL_TEXTURE and CHANNEL_TEXTURE_FILE) when its shader is one.
  BaseContainer GetData() const;
  // Stores data back: colour and brightness where the channel has them; a texture name (file
  // first, else text) puts a bitmap shader of that file into the channel's shader parameter,
  // replacing the shader that was there. Entries the data lacks, and an empty texture name,
  // leave the material as it is. False when the shader cannot be made.
  Bool SetData(const BaseContainer& data);

 private:
  friend MaterialChannel GetMaterialChannel(scenedoc::BaseMaterial* material, Int32 id);
  scenedoc::Material* _material = nullptr;
  const ChannelParameters* _parameters = nullptr;
};

// The channel of a standard material by the host's channel id: 1 to 12 give channels 1 to 12,
// -1 gives channel 13, any other id channel 0. An empty channel for null or another material kind.
MaterialChannel GetMaterialChannel(scenedoc::BaseMaterial* material, Int32 id);

}  // namespace host
