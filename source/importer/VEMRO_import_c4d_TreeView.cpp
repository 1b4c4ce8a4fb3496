/*
 * Answers the host's tree view for the instance dialog: which row comes next, how wide and high
 * the cells are, and how they and the column headers are drawn. The host passes rows back as
 * untyped pointers, which are cast to AcObjNode; structure, name, open state and sorting come from
 * that mirror object, while column states and selection are read from the host node it points to.
 * No state is kept in the callback table itself, so one shared instance can serve several dialogs.
 */
#include "VEMRO_import_c4d_TreeView.h"

#include "c4d_baselist2d.h"
#include "host_bitmap.h"
#include "host_resources.h"
#include "host_userarea.h"

using namespace host;

namespace {

// The tree draws in the host's interface font; this host has no text measuring, so the rows use
// the font's fixed metrics.
constexpr Int32 kFontHeight = 13;
// Text is measured as character count times this width, so "8888" counts as 4 * 7 = 28 pixels.
constexpr Int32 kDigitWidth = 7;
constexpr Int32 kIconSize = 16;

// Object and tag types whose icons mark the state columns.
constexpr Int32 kIconNullObject = 5140;
constexpr Int32 kIconInstanceObject = 5126;
constexpr Int32 kIconNoUpdateTag = 1028680;
constexpr Int32 kIconTypeSpecial = 1033710;
constexpr Int32 kIconTypeOther = 1033711;
constexpr Int32 kTypeWithSpecialIcon = 6;

// Draw modes of icons: with their own alpha or without, and the dimmed variant of each.
constexpr Int32 kDrawAlpha = 769;
constexpr Int32 kDrawPlain = 257;
// An offset added to either mode above, not a mode of its own: 769 becomes 772 and 257 becomes
// 260.
constexpr Int32 kDrawDimmed = 3;

// Interface colours (the count is drawn in the text colour of its row).
constexpr Int32 kColourSelectedText = 1157;
constexpr Int32 kColourHeaderLight = 1006;
constexpr Int32 kColourHeaderDark = 1007;

Int32 TextWidth(const String& text) { return text.GetLength() * kDigitWidth; }

// The cast is unchecked: root and obj must be AcObjNode pointers that were handed to the tree view
// as such.
AcObjNode* AsNode(void* obj) { return static_cast<AcObjNode*>(obj); }

// Draws an icon at no more than 16 by 16 pixels, centred in a larger cell. A cell 20 wide moves x
// by (20 - 16) / 2 = 2, while one only 13 high keeps its y and the icon is drawn 13 high. An
// unknown icon or one without a bitmap leaves the cell as it is.
void DrawIcon(GeUserArea* area, Int32 iconId, Bool on, const DrawCellInfo& cell, Int32 bgColor) {
  IconData icon;
  if (!GetIcon(iconId, &icon) || icon.bitmap == nullptr) return;
  Int32 x = cell.xpos;
  Int32 w = cell.width;
  if (w > kIconSize) {
    x += (w - kIconSize) / 2;
    w = kIconSize;
  }
  Int32 y = cell.ypos;
  Int32 h = cell.height;
  if (h > kIconSize) {
    y += (h - kIconSize) / 2;
    h = kIconSize;
  }
  // Bit 0 of the icon's flags selects drawing with alpha; the dimmed offset comes on top of
  // whichever mode was chosen.
  Int32 mode = (icon.flags & 1) != 0 ? kDrawAlpha : kDrawPlain;
  if (!on) mode += kDrawDimmed;
  area->DrawSetPen(bgColor);
  area->DrawBitmap(icon.bitmap, x, y, w, h, icon.x, icon.y, icon.w, icon.h, mode);
}

}  // namespace

FunctionObj& InstanceTreeFunctions() {
  static FunctionObj functions;
  return functions;
}

// The root is not shown as a row; its children are the top level of the tree.
void* FunctionObj::GetFirst(void* root, void*) {
  return root != nullptr ? AsNode(root)->FirstChild() : nullptr;
}

void* FunctionObj::GetDown(void*, void*, void* obj) {
  return obj != nullptr ? AsNode(obj)->FirstChild() : nullptr;
}

void* FunctionObj::GetNext(void*, void*, void* obj) {
  return obj != nullptr ? AsNode(obj)->Next() : nullptr;
}

void* FunctionObj::GetPred(void*, void*, void* obj) {
  return obj != nullptr ? AsNode(obj)->Prev() : nullptr;
}

// The name column gets the same small width as the count, and an unknown column gets 0.
Int32 FunctionObj::GetColumnWidth(void*, void*, void*, Int32 col, GeUserArea*) {
  switch (col) {
    case COLUMN_NAME:
    case COLUMN_COUNT:
      return TextWidth(String("8888"));
    case COLUMN_OBJECT:
    case COLUMN_INSTANCE:
    case COLUMN_NOUPDATE:
    case COLUMN_TYPE:
      return kFontHeight;
    default:
      return 0;
  }
}

Int32 FunctionObj::GetHeaderColumnWidth(void*, void*, Int32, GeUserArea* area) {
  // The extra 4 pixels match the indent at which DrawHeaderCell starts the title, giving 28 + 4 =
  // 32.
  return area != nullptr ? TextWidth(String("8888")) + 4 : 0;
}

Int32 FunctionObj::GetLineHeight(void*, void*, void*, Int32, GeUserArea*) { return kFontHeight; }

// Paints the state, type and count cells. The name column falls to the default branch and draws
// nothing here; its text is supplied by GetName.
void FunctionObj::DrawCell(void*, void*, void* obj, Int32 col, DrawCellInfo* drawinfo,
                           Int32 bgColor) {
  if (obj == nullptr || drawinfo == nullptr || drawinfo->area == nullptr) return;
  const scenedoc::BaseList2D* node = AsNode(obj)->node;
  if (node == nullptr) return;
  GeUserArea* area = drawinfo->area;
  switch (col) {
    case COLUMN_OBJECT:
      DrawIcon(area, kIconNullObject, GetRowValue(node, ROW_OBJECT) == ROW_ON, *drawinfo, bgColor);
      break;
    case COLUMN_INSTANCE:
      DrawIcon(area, kIconInstanceObject, GetRowValue(node, ROW_INSTANCE) == ROW_ON, *drawinfo,
               bgColor);
      break;
    // Lit only when the row is also an instance, so a leftover no-update value on another row
    // shows dimmed.
    case COLUMN_NOUPDATE:
      DrawIcon(area, kIconNoUpdateTag,
               GetRowValue(node, ROW_INSTANCE) == ROW_ON && GetRowValue(node, ROW_NOUPDATE) == ROW_ON,
               *drawinfo, bgColor);
      break;
    case COLUMN_TYPE:
      // The type picks between two icons and is not an on/off state, so it is never dimmed.
      DrawIcon(area,
               GetRowValue(node, ROW_TYPE) == kTypeWithSpecialIcon ? kIconTypeSpecial : kIconTypeOther,
               true, *drawinfo, bgColor);
      break;
    case COLUMN_COUNT:
      area->DrawSetPen(IsRowSelected(node) ? kColourSelectedText : COLOR_TEXT);
      area->DrawText(String::FromInt32(GetRowValue(node, ROW_COUNT)), drawinfo->xpos,
                     drawinfo->ypos);
      break;
    default:
      break;
  }
}

Bool FunctionObj::DrawHeaderCell(void*, void*, Int32 col, DrawCellInfo* drawinfo) {
  if (drawinfo == nullptr || drawinfo->area == nullptr) return true;
  GeUserArea* area = drawinfo->area;
  const Int32 x = drawinfo->xpos;
  const Int32 y = drawinfo->ypos;
  const Int32 w = drawinfo->width;
  const Int32 h = drawinfo->height;
  area->DrawSetPen(COLOR_BG);
  // The corners are inclusive, hence the - 1: x = 10 with a width of 32 covers 10 to 41.
  area->DrawRectangle(x, y, x + w - 1, y + h - 1);

  String title;
  switch (col) {
    case COLUMN_OBJECT: title = GeLoadString(IDS_COLUMN_OBJECT); break;
    case COLUMN_INSTANCE: title = GeLoadString(IDS_COLUMN_INSTANCE); break;
    case COLUMN_NOUPDATE: title = GeLoadString(IDS_COLUMN_NOUPDATE); break;
    case COLUMN_NAME: title = String(" ") + GeLoadString(IDS_COLUMN_NAME); break;
    case COLUMN_TYPE: title = GeLoadString(IDS_COLUMN_TYPE); break;
    case COLUMN_COUNT: title = GeLoadString(IDS_COLUMN_COUNT); break;
    default: break;
  }
  if (title.Content()) area->DrawText(title, x + 4, y);

  // Light lines at the top and left and dark ones at the right and bottom give a raised edge. The
  // dark pair is drawn second and covers the corners both pairs share.
  area->DrawSetPen(kColourHeaderLight);
  area->DrawLine(x, y, x + w - 1, y);
  area->DrawLine(x, y, x, y + h - 1);
  area->DrawSetPen(kColourHeaderDark);
  area->DrawLine(x + w - 1, y, x + w - 1, y + h - 1);
  area->DrawLine(x, y + h - 1, x + w - 1, y + h - 1);
  return true;
}

Bool FunctionObj::IsSelected(void*, void*, void* obj) {
  return obj != nullptr && IsRowSelected(AsNode(obj)->node);
}

Bool FunctionObj::IsOpened(void*, void*, void* obj) { return obj != nullptr && AsNode(obj)->opened; }

void FunctionObj::Open(void*, void*, void* obj, Bool onoff) {
  if (obj != nullptr) AsNode(obj)->opened = onoff;
}

String FunctionObj::GetName(void*, void*, void* obj) {
  return obj != nullptr ? AsNode(obj)->name : String();
}

// The address serves as the row's id, so it is unique among living rows, but a mirror object built
// anew for the same host node may get another one.
Int64 FunctionObj::GetId(void*, void*, void* obj) { return reinterpret_cast<Int64>(obj); }

// Takes the expand and collapse entries out of the menu the host prepared and leaves the others.
void FunctionObj::CreateContextMenu(void*, void*, void*, Int32, BaseContainer* menu) {
  if (menu == nullptr) return;
  menu->RemoveData(TREEVIEW_MENU_EXPAND);
  menu->RemoveData(TREEVIEW_MENU_COLLAPSE);
}

// Only the column held in the root as sort column reports a direction; the others report 0,
// unsorted.
Int32 FunctionObj::GetColumnSortDirection(void* root, void*, Int32 col) {
  if (root == nullptr) return 0;
  const AcObjNode* r = AsNode(root);
  return col == r->sortColumn ? r->sortDirection : 0;
}
