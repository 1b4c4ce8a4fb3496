// TakeContext: the document's handle through which take and override code reaches the take
// system. It holds nothing but the document.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseList2D;
class PluginNode;
struct OverrideRequest;

class TakeContext {
 public:
  TakeContext() = default;
  explicit TakeContext(BaseDocument* document) : _document(document) {}

  // True when the document is not null.
  Bool SetDocument(BaseDocument* document);
  BaseDocument* GetDocument() const { return _document; }
  // Through the document's take system; null without document or take system.
  PluginNode* GetMainTake() const;
  PluginNode* GetCurrentTake() const;
  // A null take means the main take; false without document or take system.
  Bool SetCurrentTake(PluginNode* take);

  // The take's override in the scene node's override list; null when none, or without
  // document, take or node. An override without take link ends the search.
  PluginNode* FindOverride(const PluginNode* take, const BaseList2D* node) const;
  // The known override, the take's override of the node or a new one, given the parameter.
  PluginNode* FindOrCreateOverride(const OverrideRequest& request) const;
  // Takes the parameter out of the take's override (and the main take's backup when no take
  // still overrides it); empty overrides go.
  void RemoveOverride(const OverrideRequest& request) const;

 private:
  BaseDocument* _document = nullptr;
};

}  // namespace scenedoc
