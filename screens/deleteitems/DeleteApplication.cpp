#include "screens/deleteitems/DeleteApplication.h"

namespace qz {

const DeleteRecordTables* DeleteRecordApplication::Version(const std::string& key) const {
    for (const auto& [versionKey, tables] : versions_) {
        if (versionKey == key) return &tables;
    }
    return nullptr;
}

bool DeleteRecordApplication::AddVersion(const std::string& key, DeleteRecordTables tables) {
    if (Version(key) != nullptr) return false;
    versions_.emplace_back(key, std::move(tables));
    return true;
}

void DeleteApplication::LoadXML(const std::string& /*sDirectory*/) {}

const DeleteRecordApplication* DeleteApplication::Find(const std::string& applicationId) const {
    if (!applications_) return nullptr;
    for (const DeleteRecordApplication& application : *applications_) {
        if (application.sSelector == applicationId) return &application;
    }
    return nullptr;
}

const DeleteRecordTables* DeleteApplication::CoveredTables(const std::string& /*applicationId*/,
                                                           const std::string& /*version*/) const {
    return nullptr;
}

std::string DeleteApplication::TableKey(std::size_t count) {
    std::string key = "00000" + std::to_string(count);
    return key.substr(key.size() - 5);
}

bool DeleteApplication::ParseBoolean(const std::string& /*text*/) { return false; }

bool DeleteApplication::IsVersionFileName(const std::string& /*fileName*/,
                                          const std::string& /*selector*/) {
    return false;
}

}  // namespace qz
