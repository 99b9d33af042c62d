#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Variant.h"
#include "range/FieldRef.h"

namespace qz {

// One selectable field of the range engine: what the Select-By combos show, the field the
// range is on, its defaults and its finder.
class RangeField : public platform::Object {
  public:
    std::string Description;
    std::string ViewID;
    std::string defvalue;
    bool functional = false;
    std::string Filter;
    std::int32_t optidx = -1;
    std::int16_t order = -1;
    platform::Variant minvalue = platform::Variant(std::string());
    platform::Variant maxvalue = platform::Variant(std::string());
    bool showto = true;
    FieldRef dsField;
    bool bFinder = true;
    std::int16_t Length = 0;
    std::string sTableAlias;
    bool defaultrange = true;

    // Binds the field: name, description, the data source's view id and the default range
    // (text: empty to the size in "Z"; a list: its lowest to highest list value; other types:
    // the type's lowest to highest value).
    void Initialize(FieldRef field);

    // An optional field's name is stored with "O." and read without it.
    std::string Name() const;
    void SetName(std::string name) { name_ = std::move(name); }
    bool optfield() const { return optfield_; }
    void Setoptfield(bool value);
    // allowall True also makes minvalue -1; both setters make showto the opposite of the value.
    bool allowall() const { return allowall_; }
    void Setallowall(bool value);
    bool sellist() const { return sellist_; }
    void Setsellist(bool value);

  private:
    std::string name_;
    bool optfield_ = false;
    bool allowall_ = false;
    bool sellist_ = false;
};

}  // namespace qz
