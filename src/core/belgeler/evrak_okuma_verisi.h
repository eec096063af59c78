#pragma once
// What a document builder reads of the shown case file: a snapshot the detail page takes on the interface
// thread when a document is asked for, so a builder on a worker never touches the page.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta {

struct SeciliTaraf {
    qint64 id = 0;
    QStringList degerler; // the row's values as the table shows them: [1] role, [2] name, [3] identity no
};

struct EvrakOkumaVerisi {
    qint64 aktif_dosya_id = 0;
    QMap<QString, QString> detay_entries;
    QString cmb_sonuc;
    QString txt_detay_konu;
    std::optional<QString> cmb_arb_turu_detay; // mediation only
    QList<SeciliTaraf> secili_taraflar;
};

} // namespace mirvelta
