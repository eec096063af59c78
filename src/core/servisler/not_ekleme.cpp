/*
 * Turns the add-note form into one not_ekle call, with the note's day and the optional reminder
 * both written as dd.MM.yyyy text.
 */
#include "not_ekleme.h"

#include "core/veritabani/dbmanager.h"

namespace mirvelta {

namespace {
const QString TARIH_BICIMI = QStringLiteral("dd.MM.yyyy");
}

std::optional<QString> hatirlatma_metni(const NotFormu& form) {
    if (!form.hatirlatma_aktif || !form.hatirlatma_tarihi.isValid()) {
        return std::nullopt;
    }
    return form.hatirlatma_tarihi.toString(TARIH_BICIMI);
}

NotEklemeSonucu not_formunu_kaydet(DBManager& depo, qint64 dosya_id, const NotFormu& form,
                                   const QDate& bugun) {
    // Trimmed before the check, so a note of blanks or line breaks returns BosNot without touching
    // the store.
    const QString metin = form.metin.trimmed();
    if (metin.isEmpty()) {
        return NotEklemeSonucu::BosNot;
    }
    depo.not_ekle(dosya_id, bugun.toString(TARIH_BICIMI), metin, hatirlatma_metni(form));
    return NotEklemeSonucu::Eklendi;
}

} // namespace mirvelta
