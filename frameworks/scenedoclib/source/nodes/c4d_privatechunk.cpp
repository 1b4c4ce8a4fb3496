/*
 * Gives a node the neutral answers: it reads no chunk, knows no parameter and answers type 0,
 * while Write and CopyTo report success because there is nothing here to store, so a kind need
 * override only what it changes.
 */
#include "c4d_privatechunk.h"

namespace scenedoc {

Bool PrivateChunk::IsInstanceOf(Int32 type) const { return type == 0; }
Bool PrivateChunk::Read(HyperFile*, Int32, Int32) { return false; }
Bool PrivateChunk::IsListHead() const { return false; }
Int32 PrivateChunk::GetType() const { return 0; }
Int32 PrivateChunk::GetBaseType() const { return 0; }
Bool PrivateChunk::Write(HyperFile*) const { return true; }
Bool PrivateChunk::CopyTo(PrivateChunk*, Int32, LinkTranslation*) const { return true; }
Bool PrivateChunk::GetParameter(const ParameterPath&, GeData&, Int32) const { return false; }
Bool PrivateChunk::SetParameter(const ParameterPath&, const GeData&, Int32) { return false; }
Int32 PrivateChunk::GetChunkLevel() const { return 0; }

}  // namespace scenedoc
