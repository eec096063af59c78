/*
 * Keeps the parties table of one file and carries out the form's add, update and delete on the
 * store. dosya_yukle sets the active file and fills the table, and sec remembers a party and hands
 * its values to the form. guncelle and sil then act on that remembered party, so they need a file
 * loaded and a row selected first. After each successful change the table is read again from the
 * store. Store calls run through depoda, which turns exceptions into a false result and an error
 * text.
 */
#include "taraf_paneli_modeli.h"

#include "core/veritabani/dbmanager.h"
#include "core/veritabani/satir_sutunlari.h"

#include <stdexcept>

namespace mirvelta {

namespace {

// Runs a store call; a failure gives false with its text in `hata`.
template <typename F> bool depoda(F&& is, QString* hata) {
    // Only exceptions derived from std::exception are caught; others pass on to the caller. On
    // success hata is not touched, so an older text in it stays.
    try {
        return is();
    } catch (const std::exception& e) {
        if (hata != nullptr) {
            *hata = QString::fromUtf8(e.what());
        }
        return false;
    }
}

} // namespace

// Keeps a pointer to the definition, not a copy, so `t` must outlive the model.
TarafTabloModeli::TarafTabloModeli(const DetayTanimi& t, QObject* parent)
    : QAbstractTableModel(parent), t_(&t) {}

void TarafTabloModeli::satirlari_ayarla(QList<TarafSatiri> satirlar) {
    beginResetModel();
    satirlar_ = std::move(satirlar);
    endResetModel();
}

qint64 TarafTabloModeli::taraf_id(int satir) const {
    // Callers test for a negative value: sec takes -1 as "no row selected".
    return satir >= 0 && satir < satirlar_.size() ? satirlar_.at(satir).id : -1;
}

int TarafTabloModeli::satir_bul(qint64 taraf_id) const {
    for (int i = 0; i < satirlar_.size(); ++i) {
        if (satirlar_.at(i).id == taraf_id) {
            return i;
        }
    }
    return -1;
}

QStringList TarafTabloModeli::degerler(int satir) const {
    QStringList d;
    for (int c = 0; c < columnCount(); ++c) {
        // Reads through data so that the texts equal the cells shown. For a row out of range index
        // gives an invalid index, and the list holds one empty text per column.
        d << data(index(satir, c)).toString();
    }
    return d;
}

int TarafTabloModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(satirlar_.size());
}

int TarafTabloModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(t_->taraf_sutunlari.size());
}

QVariant TarafTabloModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= satirlar_.size() || index.column() >= columnCount()) {
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    const QString& alan = t_->taraf_sutunlari.at(index.column()).alan;
    // A column without a field name is the running number, counted from 1: row 0 shows "1". It
    // follows the position in the table, not the party id.
    if (alan.isEmpty()) {
        return QString::number(index.row() + 1);
    }
    const QVariant v = sutun_tablosu<TarafSatiri>().deger(satirlar_.at(index.row()), alan);
    return v.isValid() ? v.toString() : QString();
}

QVariant TarafTabloModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) {
        return {};
    }
    return t_->taraf_sutunlari.at(section).baslik;
}

// The store is kept as a function and asked for at each operation, so no DBManager reference is
// held between calls.
TarafPaneliModeli::TarafPaneliModeli(const DetayTanimi& t, std::function<DBManager&()> depo)
    : t_(&t), depo_(std::move(depo)), tablo_(t) {}

bool TarafPaneliModeli::dosya_yukle(std::optional<qint64> dosya_id, QString* hata) {
    // Reloading the same file keeps the remembered party; guncelle relies on this so that the
    // edited party stays selected after its save.
    if (dosya_id != aktif_dosya_id_) {
        secili_taraf_id_.reset();
    }
    aktif_dosya_id_ = dosya_id;
    if (!dosya_id) {
        tablo_.satirlari_ayarla({});
        return true;
    }
    return depoda(
        [&] {
            // The store is read before satirlari_ayarla starts its reset, so an exception leaves
            // the old rows in place.
            tablo_.satirlari_ayarla(depo_().dosya_detay_getir(*dosya_id).second);
            return true;
        },
        hata);
}

void TarafPaneliModeli::bosalt() {
    aktif_dosya_id_.reset();
    secili_taraf_id_.reset();
    tablo_.satirlari_ayarla({});
}

std::optional<TarafFormu> TarafPaneliModeli::sec(int ilk_secili_satir) {
    const qint64 id = tablo_.taraf_id(ilk_secili_satir);
    // Without a valid row the party remembered earlier stays remembered; temizle is the call that
    // forgets it.
    if (id < 0) {
        return std::nullopt;
    }
    secili_taraf_id_ = id;
    TarafFormu form;
    const QStringList d = tablo_.degerler(ilk_secili_satir);
    // Matches form fields to table columns by the stored field name and files each text under the
    // form's own key. A form field with no matching column gets no entry, which kayit later reads
    // as an empty text.
    for (const auto* satir : {&t_->taraf_form_ust, &t_->taraf_form_alt}) {
        for (const TarafFormAlani& a : *satir) {
            for (int c = 0; c < t_->taraf_sutunlari.size(); ++c) {
                if (t_->taraf_sutunlari.at(c).alan == a.alan) {
                    form[a.anahtar] = d.value(c);
                }
            }
        }
    }
    return form;
}

// A key missing from the form gives an empty text. vekil_mail is not set here; guncelle fills it
// from the stored row.
TarafKaydi TarafPaneliModeli::kayit(const TarafFormu& form) const {
    const auto f = [&](const char* k) { return form.value(QString::fromLatin1(k)); };
    TarafKaydi k;
    k.tur = f("tur");
    k.ad_soyad = f("ad_soyad");
    k.tckn = f("tckn");
    const bool arb = t_->mod == CalismaModu::Arabuluculuk;
    k.baba = arb ? QString() : f("baba");
    k.anne = arb ? QString() : f("anne");
    k.dogum = arb ? QString() : f("dogum");
    k.adres = f("adres");
    k.telefon = f("telefon");
    k.vekil = f("vekil");
    k.vekil_telefon = f("vekil_telefon");
    return k;
}

bool TarafPaneliModeli::ekle(const TarafFormu& form, QString* hata) {
    if (!aktif_dosya_id_ || !depoda(
                                [&] {
                                    depo_().taraf_ekle(*aktif_dosya_id_, kayit(form));
                                    return true;
                                },
                                hata)) {
        return false;
    }
    // The result tells of the insert alone: if the reload below fails, ekle still returns true and
    // hata carries the reload's error.
    secili_taraf_id_.reset();
    dosya_yukle(aktif_dosya_id_, hata);
    return true;
}

bool TarafPaneliModeli::guncelle(const TarafFormu& form, QString* hata) {
    if (!secili_taraf_id_ || !aktif_dosya_id_) {
        return false;
    }
    const bool tamam = depoda(
        [&] {
            // Columns the form has no field for keep their stored values.
            const auto taraflar = depo_().dosya_detay_getir(*aktif_dosya_id_).second;
            const TarafSatiri* saklanan = nullptr;
            for (const TarafSatiri& t : taraflar) {
                if (t.id == *secili_taraf_id_) {
                    saklanan = &t;
                }
            }
            if (saklanan == nullptr) {
                // Thrown inside depoda, so a party no longer in the file ends as a false result
                // with this text in hata, and nothing is written.
                throw std::runtime_error("Kişi bulunamadı.");
            }
            TarafKaydi k = kayit(form);
            // In mediation kayit blanks these three fields, so without this step the update would
            // be given empty texts in place of the stored ones.
            if (t_->mod == CalismaModu::Arabuluculuk) {
                k.baba = saklanan->baba_adi.value_or(QString());
                k.anne = saklanan->anne_adi.value_or(QString());
                k.dogum = saklanan->dogum_tarihi.value_or(QString());
            }
            k.vekil_mail = saklanan->vekil_mail.value_or(QString());
            depo_().taraf_guncelle_db(*secili_taraf_id_, k);
            return true;
        },
        hata);
    if (tamam) {
        dosya_yukle(aktif_dosya_id_, hata);
    }
    return tamam;
}

bool TarafPaneliModeli::sil(QString* hata) {
    if (!secili_taraf_id_ || !depoda(
                                 [&] {
                                     depo_().taraf_sil_db(*secili_taraf_id_);
                                     return true;
                                 },
                                 hata)) {
        return false;
    }
    // Must be cleared here, since reloading the same file would keep the id of the deleted party.
    secili_taraf_id_.reset();
    dosya_yukle(aktif_dosya_id_, hata);
    return true;
}

} // namespace mirvelta
