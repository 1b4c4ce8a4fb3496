/*
 * Creates a tag of a registered plug-in, attaches its node data, lets it initialise and only then
 * inserts it into the object.
 */
#include "host_tags.h"

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_runtime_internal.h"

namespace host {

BaseTag* MakePluginTag(BaseObject* op, Int32 id, BaseTag* pred) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || op == nullptr) return nullptr;
  auto it = rt->Registry().find(id);
  if (it == rt->Registry().end() || it->second->type != PLUGINTYPE_TAG ||
      it->second->allocator == nullptr)
    return nullptr;
  RegisteredPlugin* reg = it->second.get();

  BaseTag* tag = BaseTag::Alloc(id);
  if (tag == nullptr) return nullptr;
  // Stays in force to the end of the function, so the allocator and InitTag both run under the
  // owning plug-in.
  PluginScope scope(reg->owner);
  NodeData* payload = reg->allocator();
  if (payload == nullptr) {
    BaseTag::Free(tag);
    return nullptr;
  }
  tag->SetNodeData(payload);
  if (!static_cast<TagData*>(payload)->InitTag(tag, tag->GetDataInstance())) {
    BaseTag::Free(tag);  // frees the payload with it
    return nullptr;
  }
  // Inserted last, so a tag whose InitTag failed never reaches the object.
  op->InsertTag(tag, pred);
  return tag;
}

}  // namespace host
