/*
 * Default answers for a shell that overrides neither method: the program-wide store and an empty
 * script path.
 */
#include "kabuk_arayuzu.h"

#include "core/veritabani/dbmanager.h"

#include <QString>

namespace mirvelta::ui {

DBManager& KabukArayuzu::depo() {
    return db();
}

QString KabukArayuzu::bekleyen_guncelleme_betigi() const {
    return {};
}

DBManager& kabuk_deposu(KabukArayuzu* kabuk) {
    return kabuk != nullptr ? kabuk->depo() : db();
}

} // namespace mirvelta::ui
