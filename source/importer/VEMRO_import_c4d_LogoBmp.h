// LogoBmp: the user area the plug-in's dialogs use to show one image of the plug-in's resource
// folder centred on the dialog's background.
#pragma once

#include "host_userarea.h"

class LogoBmp : public host::GeUserArea {
 public:
  LogoBmp();
  ~LogoBmp() override;
  LogoBmp(const LogoBmp&) = delete;
  LogoBmp& operator=(const LogoBmp&) = delete;

  // Loads res/fileName of the plug-in's folder; false without a bitmap or when the image does not
  // load (the area then stays empty, its minimum size 0 by 0).
  host::Bool LoadBitmap(const host::String& fileName);

  host::Bool GetMinSize(host::Int32& w, host::Int32& h) override;
  void Sized(host::Int32 w, host::Int32 h) override;
  void DrawMsg(host::Int32 x1, host::Int32 y1, host::Int32 x2, host::Int32 y2,
               const host::BaseContainer& msg) override;

 private:
  host::HostBitmap* _bitmap = nullptr;
  host::Int32 _areaWidth = 0;
  host::Int32 _areaHeight = 0;
  host::Int32 _bitmapWidth = 0;
  host::Int32 _bitmapHeight = 0;
  host::Bool _loaded = false;
};
