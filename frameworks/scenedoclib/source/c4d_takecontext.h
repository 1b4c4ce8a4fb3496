// TakeContext: the document's handle through which take and override code reaches the take
// system. It holds nothing but the document.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class PluginNode;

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

 private:
  BaseDocument* _document = nullptr;
};

}  // namespace scenedoc
