// UserDataList: operations on a node's user-data container. Each entry is one parameter a user
// added: its id is the parameter id (1, 2, 3 ...), its value a description container whose id
// is the parameter's data type. User-data parameters are addressed as (700, 5), (id, data type).
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_parameterpath.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseList2D;
class ContainerBrowser;
class String;

constexpr Int32 USERDATA_ID = 700;

class UserDataList {
 public:
  explicit UserDataList(BaseContainer* container) : _container(container) {}

  // Stores a copy under the smallest free id of 1 or more; the new parameter's path, empty when
  // storing fails.
  ParameterPath Add(const BaseContainer& description);
  // Stores a copy under the path's second level; tracks of node under the path take its name.
  Bool Set(const ParameterPath& path, const BaseContainer& description, BaseList2D* node);
  BaseContainer* Find(const ParameterPath& path) const;
  Bool Remove(const ParameterPath& path);
  Bool CopyTo(BaseContainer* dest) const;

  // The container becomes the default description of the data type, named name.
  static void MakeDescription(BaseContainer& description, Int32 dataType, const String& name);

  // Walk over the parameters: each step answers a description and its path.
  ContainerBrowser* BrowseInit() const;
  static Bool BrowseNext(ContainerBrowser* browser, ParameterPath& path, BaseContainer*& description);
  static void BrowseFree(ContainerBrowser*& browser);

  // User-data block of chunk 110050: Int32 0 for an empty container, else Int32 1 and the container.
  static Bool WriteBlock(const BaseContainer& container, HyperFile* hf);
  static Bool ReadBlock(BaseContainer& container, HyperFile* hf);

 private:
  BaseContainer* _container;
};

}  // namespace scenedoc
