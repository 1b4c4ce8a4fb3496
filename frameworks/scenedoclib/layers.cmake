# The library's layers, bottom to top: the folders of source/. A file may include headers of its own
# layer and of the layers below it (and the private headers in includes/), never of one above.
# README.md says what each layer holds; check_layers.cmake enforces the order.
set(SCENEDOC_LAYERS
  system
  hyperfile
  data
  images
  nodes
  customdata
  graphs
  animation
  tags
  objects
  materials
  document
  takes
  registry)

# The few includes that reach up, as "file:header", each with its reason. A node that reads its
# document's settings includes the document; listing it here keeps the map true. The check fails on
# any other upward include and on an entry here that no longer occurs.
set(SCENEDOC_LAYER_EXCEPTIONS
  # A tag read from an object's tag list is given that object.
  "c4d_basetag_file.cpp:c4d_baseobject.h"
  # A camera's render aspect comes from its document's active render data.
  "c4d_camera_params.cpp:c4d_basedocument.h"
  # A sky object adds the sky video post to its document's render data.
  "c4d_skyobject.cpp:c4d_basedocument.h"
  "c4d_skyobject.cpp:c4d_renderdata.h"
  "c4d_skyobject.cpp:c4d_videopost.h"
  # An IES profile is scaled by its document's unit.
  "c4d_ieslight.cpp:c4d_basedocument.h"
  # Tracks and keys mark their document changed and take and store its default key settings.
  "c4d_ctrack.cpp:c4d_basedocument.h"
  "c4d_ckey_params.cpp:c4d_basedocument.h"
  "c4d_ccurve_tangents.cpp:c4d_basedocument.h")
