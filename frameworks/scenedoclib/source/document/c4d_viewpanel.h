// ViewPanel: a panel of up to four views of a document. A new document holds one panel without
// views; views are made when the panel is asked for one by index or read from a file.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_viewpanel_basedraw.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  NODETYPE_VIEWPANEL_NODE = 110306,  // node type, list chunk and the panel's container chunk
  CHUNK_VIEWPANEL_VIEWS = 110124,
  VIEWPANEL_VIEW_COUNT = 4,
};

class ViewPanel : public BaseList2D {
 public:
  ViewPanel();
  ~ViewPanel() override = default;

  // Null when out of memory.
  static ViewPanel* Alloc();

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  // Views, panel container, then the named-node part.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;

  ViewPanel* GetNext() const { return static_cast<ViewPanel*>(GeListNode::GetNext()); }
  // -1: the first view or null, nothing made. Otherwise the index is clamped to 0 .. 3 and the
  // panel is first filled up to four views (new ones in front); null when a view cannot be made.
  BaseDraw* GetBaseDraw(Int32 index);
  RootBaseDraw* GetViewList() { return &_views; }
  BaseContainer* GetPanelContainer() { return &_panel; }
  const BaseContainer* GetPanelContainer() const { return &_panel; }

 private:
  Bool ReadViews(HyperFile* hf);
  Bool AddStandardView(Int32 step);

  BaseContainer _panel{-1};
  RootBaseDraw _views;
};

// Installs the view-panel maker with the node factory, so the document's list can make panels.
// Idempotent; also run when the library's objects are loaded.
void InstallViewPanelKind();

}  // namespace scenedoc
