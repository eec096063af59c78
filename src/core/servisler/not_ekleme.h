#pragma once
// The rule of the add-note pop-up: what it stores for a case file from the text and the reminder fields.

#include "core/sozluk/saat.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mirvelta {

class DBManager;

struct NotFormu {
    QString metin;
    bool hatirlatma_aktif = false;
    QDate hatirlatma_tarihi;
};

enum class NotEklemeSonucu { Eklendi, BosNot };

// The reminder to store: the picked date as dd.mm.yyyy when the box is ticked and the date reads; no
// value otherwise.
std::optional<QString> hatirlatma_metni(const NotFormu& form);

// Refuses a text that is empty after trimming (nothing is stored); otherwise stores the trimmed text
// with not_ekle under `bugun` (dd.mm.yyyy) and the reminder (empty text for none). A store failure
// reaches the caller as VeritabaniHatasi.
NotEklemeSonucu not_formunu_kaydet(DBManager& depo, qint64 dosya_id, const NotFormu& form,
                                   const QDate& bugun = saat().bugun());

} // namespace mirvelta
