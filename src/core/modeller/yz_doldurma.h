#pragma once
// The AI fill of the new-case pages, without widgets: the checks of a press of "📝 AI ÖZET" and of the
// data button ("🤖 AI İLE AYRIŞTIR" / "🤖 AYRIŞTIR"), the status texts of the load button, the
// internet test's outcome, and how a summary or a case record from the AI client goes into the form. The page
// runs the requests on worker threads and hands every result back here on the interface thread, with the
// press's number: a result of an older press, or one that comes after a reset or a change of the loaded
// documents, is dropped (with a console line), so an old answer never fills the form of a newer case.

#include "core/yapay_zeka/ai_manager.h"
#include "yeni_dosya_formu.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvelta::yeni_dosya {

// What a press does.
struct YzBaslangic {
    // A warning to show instead of a request; no request then.
    std::optional<DoldurmaMesaji> mesaj;
    bool baslar = false;           // a worker is started
    bool internet_sinanir = false; // conciliation: the worker tests the connection first
    quint64 no = 0;                // the press's number
    QString metin;                 // the worker's own copy of the trimmed combined text
};

// What a result did to the form.
struct YzAdim {
    bool uygulandi = false; // false: dropped, nothing changed
    bool devam = false;     // after the internet test: go on and ask the service
    QList<DoldurmaMesaji> mesajlar;
};

// ai_ile_analiz_et and ai_ile_tum_verileri_cek: the checks (text length, conciliation also the key) and,
// when the request goes ahead, its number and (mediation) the waiting status. `anahtar` is the configured
// API key.
YzBaslangic ai_ozet_baslat(YeniDosyaFormu& form, const QString& anahtar);
YzBaslangic ai_veri_baslat(YeniDosyaFormu& form, const QString& anahtar);

// Conciliation: the internet test of press `no` came back.
YzAdim internet_sonucu(YeniDosyaFormu& form, YzIslem islem, quint64 no, bool var);
// A summary came back (_ozet_sonucunu_islee).
YzAdim ozet_sonucu(YeniDosyaFormu& form, quint64 no, const YzOzetSonucu& ozet);
// A case record came back, or no value (_ai_sonuc_islee / _ai_sonucunu_islee).
YzAdim veri_sonucu(YeniDosyaFormu& form, quint64 no, const std::optional<YzDosyaVerisi>& veri);

// The record's value of `anahtar` as text: empty when absent or null, a text as it is, any other JSON
// value as its written form.
QString yz_degeri(const YzDosyaVerisi& kayit, const char* anahtar);
// One party entry of the mode from an element of `taraflar` (an object).
TarafGirdisi yz_tarafi(CalismaModu mod, const YzDosyaVerisi& oge);
// Puts a record into the form (reset keeping the documents, fields, subject, parties); the number of
// parties listed. Elements of `taraflar` that are no object are skipped.
int yz_verisi_uygula(YeniDosyaFormu& form, const YzDosyaVerisi& kayit);

} // namespace mirvelta::yeni_dosya
