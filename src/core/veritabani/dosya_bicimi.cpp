// The database file: loading, conversion of older files, export and saving.
#include "dbmanager.h"

#include "core/araclar/sifre.h"

namespace mirvelta {

void DBManager::dosya_tasi() {}

bool DBManager::_load_encrypted_database() {
    return false;
}

bool DBManager::_migrate_old_sqlite_to_blob() {
    return false;
}

// Not yet written: the store keeps its data in memory only.
bool DBManager::_save_encrypted_database() {
    return false;
}

std::optional<std::string> DBManager::_export_to_json() {
    return std::nullopt;
}

void DBManager::_restore_from_json(const std::string&) {}

const Fernet* DBManager::dosya_sifresi() {
    return nullptr;
}

} // namespace mirvelta
