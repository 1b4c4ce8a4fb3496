// The value and document types a plug-in sees. They are the scene document library's own classes,
// brought into the host namespace, so a plug-in and the library share one document model.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_gedata.h"
#include "c4d_gelistnode.h"
#include "c4d_hyperfile.h"
#include "c4d_matrix.h"
#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {
class BaseDocument;
class BaseList2D;
class BaseObject;
class BaseTag;
}  // namespace scenedoc

namespace host {

using scenedoc::Bool;
using scenedoc::Char;
using scenedoc::Float;
using scenedoc::Float32;
using scenedoc::Float64;
using scenedoc::Int;
using scenedoc::Int16;
using scenedoc::Int32;
using scenedoc::Int64;
using scenedoc::UChar;
using scenedoc::UInt;
using scenedoc::UInt16;
using scenedoc::UInt32;
using scenedoc::UInt64;

using scenedoc::BaseContainer;
using scenedoc::BaseDocument;
using scenedoc::BaseFile;
using scenedoc::BaseList2D;
using scenedoc::BaseObject;
using scenedoc::BaseTag;
using scenedoc::Filename;
using scenedoc::GeData;
using scenedoc::GeListNode;
using scenedoc::HyperFile;
using scenedoc::Matrix;
using scenedoc::NodeData;
using scenedoc::String;
using scenedoc::Vector;

}  // namespace host
