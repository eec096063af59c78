#pragma once
// The sequences of the case detail pages that write: saving the card, closing the file into the archive,
// saving the deadline-and-fee dialog and adding an expense. Each states its outcome; the page shows it.

#include "dosya_detay_kurallari.h"

#include <QDate>
#include <QString>

namespace mirvelta {

class DBManager;

struct DetaySonucu {
    bool basarili = false;
    QString mesaj; // the reason of a failure, or the message to show on success
};

// Saves the card of file `dosya_id` with dosya_guncelle (the record of kayit_olustur).
DetaySonucu dosya_kaydet(DBManager& depo, const DetayTanimi& t, qint64 dosya_id, const DetayKarti& kart);

struct KapatmaSonucu {
    enum class Durum {
        KayitHatasi,  // the card could not be stored: nothing changed, nothing moved
        TasimaHatasi, // stored as closed, the folder could not be moved
        Tamam,
    };
    Durum durum = Durum::KayitHatasi;
    QString mesaj;
    // The closing date entered into the card when it was empty (today).
    QString kapanma_tarihi;
};

// Closes file `dosya_id`: the card is stored with its closing date (today when the field is empty) and the
// status "Kapalı", all or nothing; only then is the archive folder of the file's stored number (as stored
// before this save) moved among the closed files. A folder that another case file of the mode would also
// find stays where it is and the message says so.
KapatmaSonucu dosya_kapat(DBManager& depo, const DetayTanimi& t, qint64 dosya_id, DetayKarti kart,
                          const QDate& bugun);

// The deadline-and-fee dialog's save for file `dosya_id`. Conciliation stores the two flags as given;
// mediation keeps the flags stored on the file. Fails (nothing stored) when the file is missing or the
// store reports failure.
DetaySonucu sure_ucret_kaydet(DBManager& depo, const DetayTanimi& t, qint64 dosya_id, qint64 ek1, qint64 ek2,
                              const QString& ucret, const QString& durum);

// The expense dialog's "EKLE": the amount read by tutar_oku; "Tutar sayı olmalı." for an amount that does
// not read and for a store failure.
DetaySonucu masraf_ekle_metinden(DBManager& depo, qint64 dosya_id, const QString& aciklama,
                                 const QString& tutar);

} // namespace mirvelta
