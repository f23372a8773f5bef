// Menu-bar titles that form one array.
#include "forms/menu_titles.h"

#include <string>

#include "platform/control.h"

// Adds the form's menu item at this index and records it for operator(); adding the same index
// again replaces the recorded item.
platform::MenuItem& MenuTitles::add(int index, const std::string& caption) {
  platform::MenuItem& item = form_->addMenu(name_, caption, index);
  item.onClick = [this, index] {
    // onClick is read when the item is clicked, so it may be set after add.
    if (onClick) onClick(index);
  };
  items_[index] = &item;
  return item;
}

platform::MenuItem& MenuTitles::operator()(int index) const {
  auto it = items_.find(index);
  if (it == items_.end())
    throw platform::IndexError(name_ + "(" + std::to_string(index) + ") n'existe pas");
  return *it->second;
}
